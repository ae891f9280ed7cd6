#include "text/line_splitter.h"

#include <cstring>

#include "core/byte_words.h"
#include "core/utf8.h"

namespace numerology::internal {

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_mark = "\xFF\xFE";
constexpr std::string_view utf16be_mark = "\xFE\xFF";

// True if `byte` is 0x01 to 0x7F: an ASCII character other than NUL.
bool is_ascii_character(unsigned char byte) { return byte >= 1 && byte < 0x80; }

// Sets the splitter's encoding from the byte-order mark that `bytes` begins
// with, or from its first two bytes; returns what follows the mark.
std::string_view take_mark(line_splitter& splitter, std::string_view bytes) {
  splitter.encoding = text_encoding::bytes;
  if (bytes.starts_with(utf8_mark)) return bytes.substr(utf8_mark.size());
  if (bytes.starts_with(utf16le_mark)) {
    splitter.encoding = text_encoding::utf16le;
  } else if (bytes.starts_with(utf16be_mark)) {
    splitter.encoding = text_encoding::utf16be;
  } else {
    // No mark: an ASCII character and a zero byte, in either order, are
    // how UTF-16 begins that iconv and some editors write without one.
    if (bytes.size() >= 2) {
      const auto first = static_cast<unsigned char>(bytes[0]);
      const auto second = static_cast<unsigned char>(bytes[1]);
      if (is_ascii_character(first) && second == 0) {
        splitter.encoding = text_encoding::utf16le;
      } else if (first == 0 && is_ascii_character(second)) {
        splitter.encoding = text_encoding::utf16be;
      }
    }
    return bytes;
  }
  return bytes.substr(2);
}

// Sets the encoding the user named, and drops its byte-order mark if
// `bytes` begins with it; returns what follows.
std::string_view take_named_mark(line_splitter& splitter,
                                 std::string_view bytes) {
  splitter.encoding = splitter.named;
  const std::string_view mark =
      splitter.named == text_encoding::utf16le   ? utf16le_mark
      : splitter.named == text_encoding::utf16be ? utf16be_mark
                                                 : utf8_mark;
  if (bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
  return bytes;
}

bool is_high_surrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t replacement_character = 0xFFFD;

// Writes the character of one UTF-16 unit at `to`, pairing surrogates
// across calls; returns how many bytes it wrote.
std::size_t take_unit(line_splitter& splitter, char16_t unit, char* to) {
  std::size_t size = 0;
  if (splitter.high_surrogate != 0) {
    const char16_t high = splitter.high_surrogate;
    splitter.high_surrogate = 0;
    if (is_low_surrogate(unit)) {
      return write_utf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00),
                        to);
    }
    size = write_utf8(replacement_character, to);
  }
  if (is_high_surrogate(unit)) {
    splitter.high_surrogate = unit;
    return size;
  }
  const char32_t character =
      is_low_surrogate(unit) ? replacement_character : unit;
  return size + write_utf8(character, to + size);
}

char16_t unit_of(const line_splitter& splitter, unsigned char first,
                 unsigned char second) {
  return static_cast<char16_t>(splitter.encoding == text_encoding::utf16le
                                   ? first | second << 8
                                   : first << 8 | second);
}

// Adds `piece` to the carried start of a line, or marks the line too long
// if it does not fit.
void carry(line_splitter& splitter, std::string_view piece) {
  splitter.carrying = true;
  if (piece.size() > sizeof splitter.carried - splitter.carried_size) {
    splitter.carried_too_long = true;
    return;
  }
  std::memcpy(splitter.carried + splitter.carried_size, piece.data(),
              piece.size());
  splitter.carried_size += piece.size();
}

// Counts `line`, which holds no line end.
line_step finish(line_splitter& splitter, std::string_view& line) {
  ++splitter.line_number;
  bool too_long = line.size() > longest_name;
  if (splitter.carrying) [[unlikely]] {  // most lines lie in one block
    too_long |= splitter.carried_too_long;
    splitter.carrying = false;
    splitter.carried_too_long = false;
    splitter.carried_size = 0;
  }
  return too_long ? line_step::too_long : line_step::line;
}

// Where the first line end of `text` is, or the first `stop` before it: as
// find_line_end, built into each caller, as next_line's `stop` is known.
// Eight bytes a step: a name is a few bytes long, and a call to memchr
// costs more than the search where the C library (musl) has no vector
// version of it. One test of a word marks each byte below 0x0E, the line
// ends among them, and `stop`; a marked byte is then looked at.
[[gnu::always_inline]] inline const char* line_end_in(std::string_view text,
                                                      char stop) {
  const auto ends = [stop](char byte) {
    return byte == '\n' || byte == '\r' || byte == stop;
  };
  const char* at = text.data();
  for (std::size_t words = text.size() / 8; words != 0; --words, at += 8) {
    const std::uint64_t word = load_word(at);
    // A borrow may mark a byte after a marked one, one not below 0x0E (a
    // tab's next): it is looked at and passed. A byte below 0x0E, or
    // `stop`, is always marked.
    std::uint64_t marks = (word - every_byte * 0x0E) & ~word;
    if (stop != '\n') {
      const std::uint64_t stops =
          word ^ every_byte * static_cast<unsigned char>(stop);
      marks |= (stops - every_byte) & ~stops;
    }
    for (marks &= top_bits; marks != 0; marks &= marks - 1) {
      const char* const byte = at + first_marked(marks);
      if (ends(*byte)) return byte;
    }
  }
  for (const char* const end = text.data() + text.size(); at < end; ++at) {
    if (ends(*at)) return at;
  }
  return nullptr;
}

}  // namespace

const char* find_line_end(std::string_view text, char stop) {
  return line_end_in(text, stop);
}

std::size_t utf16_to_utf8(line_splitter& splitter, std::string_view bytes,
                          char* to) {
  const auto byte = [&](std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
  };
  std::size_t size = 0;
  std::size_t at = 0;
  if (splitter.has_odd_byte && !bytes.empty()) {
    size +=
        take_unit(splitter, unit_of(splitter, splitter.odd_byte, byte(0)), to);
    splitter.has_odd_byte = false;
    at = 1;
  }
  for (; at + 1 < bytes.size(); at += 2) {
    size += take_unit(splitter, unit_of(splitter, byte(at), byte(at + 1)),
                      to + size);
  }
  if (at < bytes.size()) {
    splitter.has_odd_byte = true;
    splitter.odd_byte = byte(at);
  }
  if (!splitter.ended) return size;
  // What the input ended inside of: an unpaired surrogate, a lone byte.
  if (splitter.high_surrogate != 0) {
    size += write_utf8(replacement_character, to + size);
    splitter.high_surrogate = 0;
  }
  if (splitter.has_odd_byte) {
    size += write_utf8(replacement_character, to + size);
    splitter.has_odd_byte = false;
  }
  return size;
}

line_step next_line(line_splitter& splitter, std::string_view& line) {
  std::string_view& text = splitter.text;
  if (splitter.after_return && !text.empty()) {
    splitter.after_return = false;
    if (text.front() == '\n') text.remove_prefix(1);
  }
  const char* const line_end = line_end_in(text, '\n');
  if (!line_end) {
    if (!text.empty()) carry(splitter, text);
    text = {};
    if (!splitter.ended) return line_step::needs_input;
    if (!splitter.carrying) return line_step::end;
    line = {splitter.carried, splitter.carried_size};
    return finish(splitter, line);
  }
  const auto size = static_cast<std::size_t>(line_end - text.data());
  line = text.substr(0, size);
  std::size_t end_size = 1;
  if (*line_end == '\r') {
    if (size + 1 == text.size()) {
      splitter.after_return = true;  // its line feed may open the next block
    } else if (text[size + 1] == '\n') {
      end_size = 2;
    }
  }
  text.remove_prefix(size + end_size);
  if (splitter.carrying) {
    carry(splitter, line);
    line = {splitter.carried, splitter.carried_size};
  }
  return finish(splitter, line);
}

bool could_be_mark(std::string_view start) {
  if (start.size() < 2) return true;
  return start.size() < 3 && utf8_mark.starts_with(start);
}

void take_block(line_splitter& splitter, std::string_view bytes, bool ended,
                char* utf8_text) {
  splitter.ended = ended;
  if (splitter.encoding == text_encoding::unknown) {
    const std::size_t size = bytes.size();
    bytes = splitter.named == text_encoding::unknown
                ? take_mark(splitter, bytes)
                : take_named_mark(splitter, bytes);
    splitter.had_mark = bytes.size() < size;
  }
  if (splitter.encoding == text_encoding::bytes) {
    splitter.text = bytes;
  } else {
    splitter.text = {utf8_text, utf16_to_utf8(splitter, bytes, utf8_text)};
  }
}

}  // namespace numerology::internal
