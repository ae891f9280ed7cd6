#pragma once

#include <cstdint>
#include <cstdio>

// The one string a run evaluates: at most 127 bytes and a terminating zero.
inline constexpr std::int32_t entered_string_size = 128;
inline constexpr std::int32_t longest_string = entered_string_size - 1;
using entered_string_buffer = char[entered_string_size];

// How getting the string ended.
enum class read_outcome : std::uint8_t { stored, too_long, read_error };

// Fills a zeroed `entered_string` with the first word of argv[1] or, with no
// argument, prints the prompt to `out` and reads one line of `in`. On
// read_error, errno tells why.
read_outcome read_entered_string(int argc, char** argv, std::FILE* in,
                                 std::FILE* out,
                                 entered_string_buffer& entered_string);

// How reading one typed line ended.
enum class line_outcome : std::uint8_t {
  stored,        // the line, perhaps empty, is in the buffer
  too_long,      // its 128th byte was read and does not fit
  end_of_input,  // the input ended before the line began
  read_error,    // errno tells why
};

// Reads one line of `in` into `line`, without its line end ("\n" or "\r\n"),
// and ends it with a zero; a NUL byte in the line ends the string early. A
// line that does not fit is read no further than its first byte too many.
line_outcome read_typed_line(std::FILE* in, entered_string_buffer& line);

// Reads and drops the rest of a line, its line end included. Returns false
// on a read error.
bool skip_rest_of_line(std::FILE* in);

// Lower-cases A to Z in place and leaves every other byte as it is.
void lower_case_string(char* string);

// Zeroes the first `length` bytes of `entered_string`.
void wipe_entered_string(entered_string_buffer& entered_string,
                         std::int32_t length);
