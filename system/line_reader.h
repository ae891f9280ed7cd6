#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "system/typed_line.h"

// Reads the lines of a file descriptor a large block at a time and hands
// each one over where it lies in the block. Input that begins with a UTF-16
// byte-order mark, or without one with an ASCII character and a zero byte
// (little-endian) or a zero byte and an ASCII character (big-endian), is read
// as UTF-16 and handed over as UTF-8; a UTF-8 byte-order mark is dropped.
// All readers share one block: read one input at a time.

// The most bytes one read asks for.
inline constexpr std::size_t largest_read = 256 * 1024;

enum class text_encoding : std::uint8_t { unknown, bytes, utf16le, utf16be };

struct line_reader {
  int file = -1;
  std::size_t read_size = largest_read;  // smaller in tests
  text_encoding encoding = text_encoding::unknown;
  bool ended = false;     // the input has ended
  std::string_view text;  // what is left of the last block, as UTF-8
  long long line_number = 0;
  // The start of a line that the last block did not end: room for 127 bytes
  // and a carriage return.
  char carried[entered_string_size];
  std::size_t carried_size = 0;
  bool carrying = false;
  bool carried_too_long = false;
  // UTF-16 that the last block ended inside of.
  bool has_odd_byte = false;
  unsigned char odd_byte = 0;
  char16_t high_surrogate = 0;  // 0 when none waits for its low half
};

// What next_line found.
enum class line_step : std::uint8_t {
  line,         // a line that fits, without its line end
  too_long,     // a line of more than 127 bytes, line_number tells which
  needs_input,  // call fill_line_reader, then next_line again
  end,          // the input has ended
};

// Finds the next line of `reader`'s text. On line_step::line, `line` holds
// it until the next call; a NUL byte is part of it.
line_step next_line(line_reader& reader, std::string_view& line);

// Turns UTF-16 `bytes`, in the order `reader.encoding` gives, into UTF-8 at
// `to`, keeping a unit or surrogate that they end inside of for the next
// call; once `reader.ended`, what is left becomes U+FFFD, as does an
// unpaired surrogate. Returns how many bytes it wrote: at most 3 for every 2
// bytes, and 9 more.
std::size_t utf16_to_utf8(line_reader& reader, std::string_view bytes,
                          char* to);

// Reads the next block of `reader`'s file. Returns false on a read error,
// with errno telling why.
bool fill_line_reader(line_reader& reader);
