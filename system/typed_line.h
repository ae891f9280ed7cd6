#pragma once

#include <cstdint>
#include <cstdio>

#include "core/name_tally.h"

namespace numerology::internal {

// A line as both programs take it: at most 127 bytes and a terminating zero.
inline constexpr std::int32_t entered_string_size = longest_name + 1;
inline constexpr std::int32_t longest_string = entered_string_size - 1;
using entered_string_buffer = char[entered_string_size];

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

// Reads and drops what read_typed_line left of a line too long, up to and
// with its line end: `stored` once that is read, `end_of_input` if the input
// ends first, or `read_error`.
line_outcome skip_rest_of_typed_line(std::FILE* in);

// Reads the first line of `in` as read_typed_line does, but a UTF-16
// byte-order mark at its start makes it read the line as UTF-16 and store
// it as UTF-8, and a UTF-8 byte-order mark there is dropped. No unit past
// the line's end is read.
line_outcome read_marked_line(std::FILE* in, entered_string_buffer& line);

}  // namespace numerology::internal
