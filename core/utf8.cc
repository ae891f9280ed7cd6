#include "core/utf8.h"

#include <cstdint>
#include <cstring>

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

char32_t utf8_character(std::string_view text, std::size_t at,
                        std::size_t length) {
  constexpr std::uint8_t lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t character = static_cast<std::uint8_t>(text[at]) & lead_bits[length];
  for (std::size_t offset = 1; offset < length; ++offset) {
    character =
        character << 6 | (static_cast<std::uint8_t>(text[at + offset]) & 0x3F);
  }
  return character;
}

std::size_t write_utf8(char32_t character, char* to) {
  if (character < 0x80) {
    to[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    to[0] = static_cast<char>(0xC0 | character >> 6);
    to[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  if (character < 0x10000) {
    to[0] = static_cast<char>(0xE0 | character >> 12);
    to[1] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
    to[2] = static_cast<char>(0x80 | (character & 0x3F));
    return 3;
  }
  to[0] = static_cast<char>(0xF0 | character >> 18);
  to[1] = static_cast<char>(0x80 | (character >> 12 & 0x3F));
  to[2] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
  to[3] = static_cast<char>(0x80 | (character & 0x3F));
  return 4;
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // ASCII, as most of a name is, eight bytes a step.
    if (text.size() - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, sizeof word);
      if ((word & 0x8080808080808080) == 0) {
        at += 8;
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // A letter with an accent is two bytes: checked here, in short.
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() &&
        (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
      at += 2;
      continue;
    }
    const std::size_t length = utf8_length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool has_byte_above_ascii(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  std::uint64_t highs = 0;
  for (; end - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    highs |= word;
  }
  for (; at < end; ++at) highs |= static_cast<unsigned char>(*at);
  return (highs & 0x8080808080808080) != 0;
}
