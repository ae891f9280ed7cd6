#include "text/json_string.h"

#include <cstdint>
#include <cstring>

#include "core/utf8.h"

namespace {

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
