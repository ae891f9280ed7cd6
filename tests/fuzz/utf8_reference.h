#pragma once

// UTF-8 and UTF-16 decoded by the fuzzers' own path, to check the
// programs' against.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The well-formed UTF-8 character at `at` and its length in bytes, or a
// length of 0 where the bytes there are not one.
inline std::pair<char32_t, std::size_t> utf8_at(const std::string& text,
                                                std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t length = byte < 0x80   ? 1
                             : byte < 0xC0 ? 0
                             : byte < 0xE0 ? 2
                             : byte < 0xF0 ? 3
                             : byte < 0xF8 ? 4
                                           : 0;
  if (length == 0 || at + length > text.size()) return {0, 0};
  char32_t code = byte & (0xFF >> (length + 1));
  for (std::size_t next = 1; next < length; ++next) {
    const auto tail = static_cast<unsigned char>(text[at + next]);
    if ((tail & 0xC0) != 0x80) return {0, 0};
    code = code << 6 | (tail & 0x3F);
  }
  constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (length > 1 && (code < smallest[length] || code > 0x10FFFF ||
                     (code >= 0xD800 && code < 0xE000))) {
    return {0, 0};
  }
  return {code, length};
}

// Appends `code` (no surrogate, at most U+10FFFF) to `text` as UTF-8.
inline void append_utf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | code >> 18);
    text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 bytes as UTF-8: an unpaired surrogate and a lone last byte become
// U+FFFD.
inline std::string utf16_as_utf8(const std::string& bytes, bool little_endian) {
  std::vector<char32_t> units;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    units.push_back(little_endian ? first | second << 8 : first << 8 | second);
  }
  std::string text;
  for (std::size_t at = 0; at < units.size(); ++at) {
    const char32_t unit = units[at];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    const bool low_follows = at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
                             units[at + 1] < 0xE000;
    if (high && low_follows) {
      append_utf8(text,
                  0x10000 + ((unit - 0xD800) << 10) + (units[at + 1] - 0xDC00));
      ++at;
    } else {
      append_utf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
  }
  if (bytes.size() % 2 == 1) append_utf8(text, 0xFFFD);
  return text;
}
