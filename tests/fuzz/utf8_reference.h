#pragma once

// UTF-8 decoded by the fuzzers' own path, to check the programs' against.

#include <cstddef>
#include <string>
#include <utility>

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
