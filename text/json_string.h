#pragma once

#include <cstddef>
#include <string_view>

namespace numerology::internal {

// The most bytes that write_json_string writes for `size` bytes of text:
// each byte may become "\u001f", and the quotes go around.
constexpr std::size_t json_string_room(std::size_t size) {
  return 6 * size + 2;
}

// Writes `text` to `to` as a JSON string, quotes included: '"', '\\',
// control characters and U+0085, U+2028 and U+2029 are escaped, and every byte
// that is not part of a well-formed UTF-8 character becomes U+FFFD. Returns how
// many bytes it wrote.
std::size_t write_json_string(std::string_view text, char* to);

}  // namespace numerology::internal
