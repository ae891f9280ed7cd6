#include "text/json_string.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/utf8.h"

namespace numerology::internal {

namespace {

// How JSON takes each byte: as it is, with an escape of two characters (the
// letter after the '\\'), as \u00XX, or, past ASCII, as part of a UTF-8
// character that must be checked.
constexpr char as_it_is = 0;
constexpr char six_byte_escape = 1;
constexpr char past_ascii = 2;
constexpr std::array<char, 256> json_byte = [] {
  std::array<char, 256> kinds{};
  for (int byte = 0; byte < 0x20; ++byte) kinds[byte] = six_byte_escape;
  kinds['"'] = '"';
  kinds['\\'] = '\\';
  kinds['\n'] = 'n';
  kinds['\r'] = 'r';
  kinds['\t'] = 't';
  for (int byte = 0x80; byte < 0x100; ++byte) kinds[byte] = past_ascii;
  return kinds;
}();

// Writes the escape of an ASCII byte of `kind`; returns its size.
std::size_t write_escape(char byte, char kind, char* to) {
  if (kind != six_byte_escape) {
    to[0] = '\\';
    to[1] = kind;
    return 2;
  }
  constexpr char hex[] = "0123456789abcdef";
  std::memcpy(to, "\\u00", 4);
  to[4] = hex[(byte >> 4) & 0xF];
  to[5] = hex[byte & 0xF];
  return 6;
}

// True for the characters past ASCII that some readers of JSON Lines take
// for line breaks (NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR): escaped, a
// record stays on its one line for every such reader. Their lead bytes,
// 0xC2 and 0xE2, are looked at first: most characters have others.
bool breaks_a_line(std::string_view text, std::size_t at, std::size_t length) {
  const char lead = text[at];
  if (lead != '\xC2' && lead != '\xE2') return false;
  const char32_t character = utf8_character(text, at, length);
  return character == 0x85 || character == 0x2028 || character == 0x2029;
}

// Writes the UTF-8 character at `at`, or U+FFFD for one bad byte; returns
// how many bytes of `text` it took.
std::size_t copy_character(std::string_view text, std::size_t at, char*& to) {
  const std::size_t length = utf8_length(text, at);
  if (length == 0) {
    std::memcpy(to, "\xEF\xBF\xBD", 3);
    to += 3;
    return 1;
  }
  if (breaks_a_line(text, at, length)) {
    const char32_t character = utf8_character(text, at, length);
    constexpr char hex[] = "0123456789abcdef";
    std::memcpy(to, "\\u", 2);
    for (int shift = 12; shift >= 0; shift -= 4) {
      to[2 + (12 - shift) / 4] = hex[(character >> shift) & 0xF];
    }
    to += 6;
    return length;
  }
  std::memcpy(to, text.data() + at, length);
  to += length;
  return length;
}

// True if JSON takes each of eight bytes as it is: none is below a space, a
// quote, a backslash or past ASCII. Names are mostly such bytes.
bool all_as_they_are(std::uint64_t eight) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = ones * 0x80;
  // A zero byte of v sets its high bit here; no other byte does in a word
  // that has none.
  const auto zero_bytes = [](std::uint64_t v) {
    return (v - ones) & ~v & highs;
  };
  const std::uint64_t below_space = (eight - ones * 0x20) & ~eight & highs;
  return ((eight & highs) | below_space | zero_bytes(eight ^ ones * '"') |
          zero_bytes(eight ^ ones * '\\')) == 0;
}

}  // namespace

std::size_t write_json_string(std::string_view text, char* to) {
  char* const start = to;
  *to++ = '"';
  for (std::size_t at = 0; at < text.size();) {
    if (text.size() - at >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if (all_as_they_are(eight)) {
        std::memcpy(to, &eight, sizeof eight);
        to += sizeof eight;
        at += sizeof eight;
        continue;
      }
    }
    const char byte = text[at];
    const char kind = json_byte[static_cast<unsigned char>(byte)];
    if (kind == as_it_is) {
      *to++ = byte;
      ++at;
    } else if (kind == past_ascii) {
      at += copy_character(text, at, to);
    } else {
      to += write_escape(byte, kind, to);
      ++at;
    }
  }
  *to++ = '"';
  return static_cast<std::size_t>(to - start);
}

}  // namespace numerology::internal
