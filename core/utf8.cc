#include "core/utf8.h"

#include <cstdint>
#include <cstring>

#include "core/byte_words.h"

namespace numerology::internal {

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

namespace {

// True if `text` from `at` on is UTF-8: a character at a time.
bool is_utf8_from(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const std::size_t length = utf8_length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

bool is_utf8(std::string_view text) {
  // Eight bytes a step. ASCII and letters of two bytes, as accents mostly
  // are, are checked word by word: every lead byte from 0xC2 to 0xDF is
  // followed by a continuation byte (0x80 to 0xBF), and every continuation
  // byte follows one. A word with a longer character, or an ill-formed
  // one, is looked at a character at a time from its start.
  std::uint64_t carried = 0;  // the mark of a continuation due at byte 0
  for (std::size_t at = 0; at < text.size(); at += 8) {
    const std::uint64_t word = word_at(text, at);
    const std::uint64_t highs = word & top_bits;
    if ((highs | carried) == 0) continue;
    const std::uint64_t leads = highs & word << 1;
    const std::uint64_t continuations = highs & ~leads;
    // A lead byte of 0xE0 or above, or 0xC0 or 0xC1 (0x1E clear).
    const std::uint64_t other_leads =
        leads & (word << 2 | zero_bytes(word & every_byte * 0x1E));
    if (other_leads != 0 || continuations != ((leads << 8) | carried)) {
      return is_utf8_from(text, carried != 0 ? at - 1 : at);
    }
    carried = leads >> 56;
  }
  return carried == 0;
}

bool is_damaged_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_length(text, at);
    if (length > 1) return true;
    at += length == 0 ? 1 : length;
  }
  return false;
}

std::size_t first_ill_formed(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = utf8_length(text, at);
    if (length == 0) break;
    at += length;
  }
  return at;
}

bool has_byte_above_ascii(std::string_view text) {
  if (text.size() < 8) {
    return (load_short_word(text.data(), text.size()) & top_bits) != 0;
  }
  // The last eight bytes, and each eight before them.
  std::uint64_t highs = load_word(text.data() + text.size() - 8);
  for (std::size_t at = 0; at + 8 < text.size(); at += 8) {
    highs |= load_word(text.data() + at);
  }
  return (highs & top_bits) != 0;
}

}  // namespace numerology::internal
