#include "system/line_reader.h"

#include <bit>
#include <cstring>

#include "core/utf8.h"
#include "system/platform.h"

namespace {

// One read, and the few bytes of a byte-order mark read before it.
char block[largest_read + 4];

// A block of UTF-16 as UTF-8: a unit of two bytes gives at most three, an
// unpaired surrogate at most six with the unit after it, and what the last
// block ended inside of adds a unit and two replacement characters.
char utf8_text[(largest_read + 8) / 2 * 3 + 16];

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_mark = "\xFF\xFE";
constexpr std::string_view utf16be_mark = "\xFE\xFF";

// True while the bytes read so far do not yet tell the encoding: a
// byte-order mark, or the zero byte of UTF-16 without one, may still come.
bool could_be_mark(std::string_view start) {
  if (start.size() < 2) return true;
  return start.size() < 3 && utf8_mark.starts_with(start);
}

// True if `byte` is 0x01 to 0x7F: an ASCII character other than NUL.
bool is_ascii_character(unsigned char byte) { return byte >= 1 && byte < 0x80; }

// Sets the reader's encoding from the byte-order mark that `bytes` begins
// with, or from its first two bytes; returns what follows the mark.
std::string_view take_mark(line_reader& reader, std::string_view bytes) {
  reader.encoding = text_encoding::bytes;
  if (bytes.starts_with(utf8_mark)) return bytes.substr(utf8_mark.size());
  if (bytes.starts_with(utf16le_mark)) {
    reader.encoding = text_encoding::utf16le;
  } else if (bytes.starts_with(utf16be_mark)) {
    reader.encoding = text_encoding::utf16be;
  } else {
    // No mark: an ASCII character and a zero byte, in either order, are
    // how UTF-16 begins that iconv and some editors write without one.
    if (bytes.size() >= 2) {
      const auto first = static_cast<unsigned char>(bytes[0]);
      const auto second = static_cast<unsigned char>(bytes[1]);
      if (is_ascii_character(first) && second == 0) {
        reader.encoding = text_encoding::utf16le;
      } else if (first == 0 && is_ascii_character(second)) {
        reader.encoding = text_encoding::utf16be;
      }
    }
    return bytes;
  }
  return bytes.substr(2);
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
std::size_t take_unit(line_reader& reader, char16_t unit, char* to) {
  std::size_t size = 0;
  if (reader.high_surrogate != 0) {
    const char16_t high = reader.high_surrogate;
    reader.high_surrogate = 0;
    if (is_low_surrogate(unit)) {
      return write_utf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00),
                        to);
    }
    size = write_utf8(replacement_character, to);
  }
  if (is_high_surrogate(unit)) {
    reader.high_surrogate = unit;
    return size;
  }
  const char32_t character =
      is_low_surrogate(unit) ? replacement_character : unit;
  return size + write_utf8(character, to + size);
}

char16_t unit_of(const line_reader& reader, unsigned char first,
                 unsigned char second) {
  return static_cast<char16_t>(reader.encoding == text_encoding::utf16le
                                   ? first | second << 8
                                   : first << 8 | second);
}

// Where the first line feed of `text` is, or null: eight bytes a step. A
// name is a few bytes long, and a call to memchr costs more than the search
// where the C library (musl) has no vector version of it.
const char* find_line_feed(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  const char* at = text.data();
  const char* const end = at + text.size();
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      word ^= ones * '\n';  // a line feed becomes a zero byte
      // The lowest high bit set marks the first zero byte.
      const std::uint64_t zeros = (word - ones) & ~word & highs;
      if (zeros != 0) return at + std::countr_zero(zeros) / 8;
    }
  }
  for (; at < end; ++at) {
    if (*at == '\n') return at;
  }
  return nullptr;
}

// Adds `piece` to the carried start of a line, or marks the line too long
// if it does not fit.
void carry(line_reader& reader, std::string_view piece) {
  reader.carrying = true;
  if (piece.size() > sizeof reader.carried - reader.carried_size) {
    reader.carried_too_long = true;
    return;
  }
  std::memcpy(reader.carried + reader.carried_size, piece.data(), piece.size());
  reader.carried_size += piece.size();
}

// Counts `line` and drops its "\r" if a line feed ended it (`terminated`).
line_step finish(line_reader& reader, std::string_view& line, bool terminated) {
  ++reader.line_number;
  const bool too_long = reader.carried_too_long;
  reader.carrying = false;
  reader.carried_too_long = false;
  reader.carried_size = 0;
  if (terminated && line.ends_with('\r')) line.remove_suffix(1);
  if (too_long || line.size() > longest_string) return line_step::too_long;
  return line_step::line;
}

}  // namespace

std::size_t utf16_to_utf8(line_reader& reader, std::string_view bytes,
                          char* to) {
  const auto byte = [&](std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
  };
  std::size_t size = 0;
  std::size_t at = 0;
  if (reader.has_odd_byte && !bytes.empty()) {
    size += take_unit(reader, unit_of(reader, reader.odd_byte, byte(0)), to);
    reader.has_odd_byte = false;
    at = 1;
  }
  for (; at + 1 < bytes.size(); at += 2) {
    size +=
        take_unit(reader, unit_of(reader, byte(at), byte(at + 1)), to + size);
  }
  if (at < bytes.size()) {
    reader.has_odd_byte = true;
    reader.odd_byte = byte(at);
  }
  if (!reader.ended) return size;
  // What the input ended inside of: an unpaired surrogate, a lone byte.
  if (reader.high_surrogate != 0) {
    size += write_utf8(replacement_character, to + size);
    reader.high_surrogate = 0;
  }
  if (reader.has_odd_byte) {
    size += write_utf8(replacement_character, to + size);
    reader.has_odd_byte = false;
  }
  return size;
}

line_step next_line(line_reader& reader, std::string_view& line) {
  const char* const line_feed = find_line_feed(reader.text);
  if (!line_feed) {
    if (!reader.text.empty()) carry(reader, reader.text);
    reader.text = {};
    if (!reader.ended) return line_step::needs_input;
    if (!reader.carrying) return line_step::end;
    line = {reader.carried, reader.carried_size};
    return finish(reader, line, false);
  }
  const auto size = static_cast<std::size_t>(line_feed - reader.text.data());
  line = reader.text.substr(0, size);
  reader.text.remove_prefix(size + 1);
  if (reader.carrying) {
    carry(reader, line);
    line = {reader.carried, reader.carried_size};
  }
  return finish(reader, line, true);
}

bool fill_line_reader(line_reader& reader) {
  std::size_t size = 0;
  do {
    const std::ptrdiff_t got =
        read_bytes(reader.file, block + size, reader.read_size);
    if (got < 0) return false;
    if (got == 0) reader.ended = true;
    size += static_cast<std::size_t>(got);
  } while (reader.encoding == text_encoding::unknown && !reader.ended &&
           could_be_mark({block, size}));
  std::string_view bytes(block, size);
  if (reader.encoding == text_encoding::unknown) {
    bytes = take_mark(reader, bytes);
  }
  if (reader.encoding == text_encoding::bytes) {
    reader.text = bytes;
  } else {
    reader.text = {utf8_text, utf16_to_utf8(reader, bytes, utf8_text)};
  }
  return true;
}
