#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/name_tally.h"

namespace numerology::internal {

// Splits the bytes of a list into lines, one block after another, and hands
// each line over where it lies in the block. Input that begins with a UTF-16
// byte-order mark, or without one with an ASCII character and a zero byte
// (little-endian) or a zero byte and an ASCII character (big-endian), is read
// as UTF-16 and handed over as UTF-8; a UTF-8 byte-order mark is dropped.

enum class text_encoding : std::uint8_t { unknown, bytes, utf16le, utf16be };

struct line_splitter {
  text_encoding encoding = text_encoding::unknown;
  // The encoding the user named, if any: nothing is guessed then, and only
  // its own byte-order mark is dropped (bytes: the UTF-8 one).
  text_encoding named = text_encoding::unknown;
  bool ended = false;     // the input has ended
  bool had_mark = false;  // a byte-order mark began it, and was dropped
  std::string_view text;  // what is left of the last block, as UTF-8
  long long line_number = 0;
  // The start of a line that the last block did not end: room for 127 bytes
  // and a carriage return.
  char carried[longest_name + 1];
  std::size_t carried_size = 0;
  bool carrying = false;
  bool carried_too_long = false;
  // A carriage return ended the last line: a line feed right after it, in
  // the next block, is part of that line end.
  bool after_return = false;
  // UTF-16 that the last block ended inside of.
  bool has_odd_byte = false;
  unsigned char odd_byte = 0;
  char16_t high_surrogate = 0;  // 0 when none waits for its low half
};

// What next_line found.
enum class line_step : std::uint8_t {
  line,         // a line that fits, without its line end
  too_long,     // a line of more than 127 bytes, line_number tells which
  needs_input,  // hand over the next block, then call next_line again
  end,          // the input has ended
};

// Finds the next line of `splitter`'s text, which a line feed, a carriage
// return and line feed, or a carriage return alone ends. On line_step::line,
// `line` holds it until the next call; a NUL byte is part of it.
line_step next_line(line_splitter& splitter, std::string_view& line);

// Where the first line end of `text` is, a line feed or a carriage return,
// or the first `stop` byte before it (a sheet's quote), or null.
const char* find_line_end(std::string_view text, char stop = '\n');

// True while the first bytes of an input, `start`, do not yet tell its
// encoding: a byte-order mark, or the zero byte of UTF-16, may still come.
bool could_be_mark(std::string_view start);

// The most bytes of UTF-8 that a block of `size` bytes may become.
constexpr std::size_t utf8_room(std::size_t size) {
  return (size + 8) / 2 * 3 + 16;
}

// Hands over the next block of the input, `bytes`, with `ended` set when no
// block follows; the first block tells the encoding (hand it over once
// could_be_mark is false, or the input ended). UTF-16 is written as UTF-8 to
// `utf8_text`, utf8_room(bytes.size()) bytes, which must live while the
// lines of this block are taken.
void take_block(line_splitter& splitter, std::string_view bytes, bool ended,
                char* utf8_text);

// Turns UTF-16 `bytes`, in the order `splitter.encoding` gives, into UTF-8 at
// `to`, keeping a unit or surrogate that they end inside of for the next
// call; once `splitter.ended`, what is left becomes U+FFFD, as does an
// unpaired surrogate. Returns how many bytes it wrote: at most 3 for every 2
// bytes, and 9 more.
std::size_t utf16_to_utf8(line_splitter& splitter, std::string_view bytes,
                          char* to);

}  // namespace numerology::internal
