#include "table/json_string.h"

#include <cstdint>
#include <cstring>

namespace {

// How many bytes from `at` form one well-formed UTF-8 character (1 to 4),
// or 0 if the sequence there is ill-formed.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t offset) -> std::uint8_t {
    return at + offset < text.size()
               ? static_cast<std::uint8_t>(text[at + offset])
               : 0;
  };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  // The lead byte fixes the length and the range of the second byte, which
  // rules out overlong forms, surrogates and values past U+10FFFF.
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t offset = 2; offset < length; ++offset) {
    if (byte(offset) < 0x80 || byte(offset) > 0xBF) return 0;
  }
  return length;
}

// Writes the escape for a byte that JSON does not take as it is, or returns
// 0 for one that it does.
std::size_t write_escape(char byte, char* to) {
  // The bytes with a short escape, and the letter that follows the '\\'.
  constexpr std::string_view short_escaped = "\"\\\n\r\t";
  constexpr std::string_view short_letter = "\"\\nrt";
  const std::size_t which = short_escaped.find(byte);
  if (which != std::string_view::npos) {
    to[0] = '\\';
    to[1] = short_letter[which];
    return 2;
  }
  if (static_cast<std::uint8_t>(byte) >= 0x20) return 0;
  constexpr char hex[] = "0123456789abcdef";
  std::memcpy(to, "\\u00", 4);
  to[4] = hex[(byte >> 4) & 0xF];
  to[5] = hex[byte & 0xF];
  return 6;
}

}  // namespace

std::size_t write_json_string(std::string_view text, char* to) {
  char* const start = to;
  *to++ = '"';
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_length(text, at);
    if (length == 0) {
      std::memcpy(to, "\xEF\xBF\xBD", 3);  // U+FFFD for one bad byte
      to += 3;
      ++at;
    } else if (length > 1) {
      std::memcpy(to, text.data() + at, length);
      to += length;
      at += length;
    } else {
      const std::size_t escape = write_escape(text[at], to);
      if (escape == 0) *to = text[at];
      to += escape == 0 ? 1 : escape;
      ++at;
    }
  }
  *to++ = '"';
  return static_cast<std::size_t>(to - start);
}
