#include "core/name_script.h"

#include <array>

#include "core/byte_words.h"
#include "core/utf8.h"

namespace numerology::internal {

namespace {

struct script_block {
  char32_t first;
  char32_t last;
  std::string_view script;
};

// The blocks of Unicode whose letters have no worth here, in order. Latin
// is not among them: its letters with diacritics fold to a to z. The
// blocks are whole, so a digit or a mark of such a script counts as one of
// its letters: it has no worth either.
constexpr std::array<script_block, 55> blocks_without_table = {{
    {0x0370, 0x03FF, "Greek"},
    {0x0400, 0x052F, "Cyrillic"},
    {0x0530, 0x058F, "Armenian"},
    {0x0590, 0x05FF, "Hebrew"},
    {0x0600, 0x06FF, "Arabic"},
    {0x0700, 0x074F, "Syriac"},
    {0x0750, 0x077F, "Arabic"},
    {0x0780, 0x07BF, "Thaana"},
    {0x07C0, 0x07FF, "N'Ko"},
    {0x08A0, 0x08FF, "Arabic"},
    {0x0900, 0x097F, "Devanagari"},
    {0x0980, 0x09FF, "Bengali"},
    {0x0A00, 0x0A7F, "Gurmukhi"},
    {0x0A80, 0x0AFF, "Gujarati"},
    {0x0B00, 0x0B7F, "Oriya"},
    {0x0B80, 0x0BFF, "Tamil"},
    {0x0C00, 0x0C7F, "Telugu"},
    {0x0C80, 0x0CFF, "Kannada"},
    {0x0D00, 0x0D7F, "Malayalam"},
    {0x0D80, 0x0DFF, "Sinhala"},
    {0x0E00, 0x0E7F, "Thai"},
    {0x0E80, 0x0EFF, "Lao"},
    {0x0F00, 0x0FFF, "Tibetan"},
    {0x1000, 0x109F, "Myanmar"},
    {0x10A0, 0x10FF, "Georgian"},
    {0x1100, 0x11FF, "Hangul"},
    {0x1200, 0x139F, "Ethiopic"},
    {0x13A0, 0x13FF, "Cherokee"},
    {0x1400, 0x167F, "Canadian syllabic"},
    {0x1780, 0x17FF, "Khmer"},
    {0x1800, 0x18AF, "Mongolian"},
    {0x1C80, 0x1C8F, "Cyrillic"},
    {0x1C90, 0x1CBF, "Georgian"},
    {0x1F00, 0x1FFF, "Greek"},
    {0x2D00, 0x2D2F, "Georgian"},
    {0x2DE0, 0x2DFF, "Cyrillic"},
    {0x3040, 0x309F, "Hiragana"},
    {0x30A0, 0x30FF, "Katakana"},
    {0x3100, 0x312F, "Bopomofo"},
    {0x3130, 0x318F, "Hangul"},
    {0x31F0, 0x31FF, "Katakana"},
    {0x3400, 0x4DBF, "Han"},
    {0x4E00, 0x9FFF, "Han"},
    {0xA000, 0xA4CF, "Yi"},
    {0xA640, 0xA69F, "Cyrillic"},
    {0xAC00, 0xD7AF, "Hangul"},
    {0xF900, 0xFAFF, "Han"},
    {0xFB1D, 0xFB4F, "Hebrew"},
    {0xFB50, 0xFDFF, "Arabic"},
    {0xFE70, 0xFEFF, "Arabic"},
    {0xFF66, 0xFF9F, "Katakana"},
    {0xFFA0, 0xFFDC, "Hangul"},
    {0x20000, 0x2A6DF, "Han"},
    {0x2A700, 0x2EBEF, "Han"},
    {0x2F800, 0x2FA1F, "Han"},
}};

constexpr bool blocks_in_order = [] {
  for (std::size_t at = 0; at < blocks_without_table.size(); ++at) {
    const script_block& block = blocks_without_table[at];
    if (block.first > block.last) return false;
    if (at > 0 && blocks_without_table[at - 1].last >= block.first) {
      return false;
    }
  }
  return true;
}();
static_assert(blocks_in_order);

static_assert(blocks_without_table.size() < 255);

// 1 + the index of `character`'s block, or 0 for a character in none.
std::uint8_t block_of(char32_t character) {
  if (character < blocks_without_table.front().first) return 0;
  std::size_t low = 0;
  std::size_t high = blocks_without_table.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const script_block& block = blocks_without_table[middle];
    if (character < block.first) {
      high = middle;
    } else if (character > block.last) {
      low = middle + 1;
    } else {
      return static_cast<std::uint8_t>(middle + 1);
    }
  }
  return 0;
}

// The first block starts with a character of two bytes in UTF-8, whose lead
// byte is lowest_block_lead; every later character's lead byte is as high.
static_assert(blocks_without_table.front().first < 0x800 &&
              lowest_block_lead ==
                  (0xC0 | blocks_without_table.front().first >> 6));

}  // namespace

std::uint8_t first_block(std::string_view name) {
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = utf8_length(name, at);
    if (length < 2) {
      at += 1;
      continue;
    }
    const std::uint8_t block = block_of(utf8_character(name, at, length));
    if (block != 0) return block;
    at += length;
  }
  return 0;
}

std::string_view script_name(std::uint8_t block) {
  if (block == 0 || block > blocks_without_table.size()) return {};
  return blocks_without_table[block - 1u].script;
}

name_bytes bytes_of(std::string_view name) {
  // A byte's low seven bits plus 0x33 reach 0x80 from 0x4D on, and no byte
  // carries into the next: with its top bit, the byte is 0xCD or above. The
  // words may overlap, as a byte seen twice tells nothing new.
  const auto high_leads = [](std::uint64_t word) {
    return ((word & ~top_bits) + every_byte * (0x100u - lowest_block_lead)) &
           word;
  };
  std::uint64_t high = 0;
  std::uint64_t leads = 0;
  if (name.size() < 8) {
    high = load_short_word(name.data(), name.size());
    leads = high_leads(high);
  } else {
    high = load_word(name.data() + name.size() - 8);
    leads = high_leads(high);
    for (std::size_t at = 0; at + 8 < name.size(); at += 8) {
      const std::uint64_t word = load_word(name.data() + at);
      high |= word;
      leads |= high_leads(word);
    }
  }
  return {(high & top_bits) != 0, (leads & top_bits) != 0};
}

std::string_view script_without_table(std::string_view name) {
  return bytes_of(name).may_hold_block ? script_name(first_block(name))
                                       : std::string_view();
}

}  // namespace numerology::internal
