#include "core/name_tally.h"

#include <bit>
#include <cstring>
#include <numeric>

#include "core/accent_folds.h"
#include "core/byte_words.h"
#include "core/letter_values.h"
#include "core/utf8.h"

namespace numerology::internal {

namespace {

constexpr std::size_t first_digit_slot = 26;
constexpr std::size_t worthless_slot = first_digit_slot + 9;

// Maps each byte to its slot in tally_string's count: a to z to 0 to 25, the
// digits 1 to 9 to 26 to 34, every other byte to 35.
constexpr std::array<std::uint8_t, 256> symbol_slot = [] {
  std::array<std::uint8_t, 256> slots{};
  slots.fill(worthless_slot);
  for (int letter = 'a'; letter <= 'z'; ++letter) slots[letter] = letter - 'a';
  for (int digit = '1'; digit <= '9'; ++digit) {
    slots[digit] = first_digit_slot + (digit - '1');
  }
  return slots;
}();

}  // namespace

void tally_string(name_tally& tally, const char* string, std::int32_t length) {
  // Counting the symbols first and pricing each once keeps the walk over
  // the string free of branches on its text.
  std::array<std::uint16_t, 40> occurrences{};  // 35 slots, rounded up
  for (std::int32_t position = 0; position < length; ++position) {
    ++occurrences[symbol_slot[static_cast<unsigned char>(string[position])]];
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::int32_t count = occurrences[letter - 'a'];
    tally.chaldean_tally[letter - 'a'] += count * chaldean_value(letter);
    tally.pythagoras_tally[letter - 'a'] += count * pythagoras_value(letter);
  }
  for (char digit = '1'; digit <= '9'; ++digit) {
    const std::int32_t count = occurrences[first_digit_slot + (digit - '1')];
    tally.digit_tally[digit - '1'] += count * digit_value(digit);
  }
  // The zero, the space and every other byte are worth nothing: their
  // tallies keep the value 0.
}

namespace {

// A digit, the zero and the space are worth the same in both systems.
std::int32_t shared_total(const name_tally& tally) {
  return std::accumulate(tally.digit_tally.begin(), tally.digit_tally.end(),
                         tally.zero_tally + tally.space_tally);
}

}  // namespace

void sum_tallies(name_tally& tally) {
  const std::int32_t shared = shared_total(tally);
  tally.chaldean_number = std::accumulate(tally.chaldean_tally.begin(),
                                          tally.chaldean_tally.end(), shared);
  tally.pythagoras_number = std::accumulate(
      tally.pythagoras_tally.begin(), tally.pythagoras_tally.end(), shared);
}

void reduce_number(std::int32_t& number) {
  number = reduced_name_total(number);
}

name_numbers number_string(const char* string, std::int32_t length) {
  name_tally tally{};
  tally_string(tally, string, length);
  sum_tallies(tally);
  return numbers_of_totals(tally.chaldean_number, tally.pythagoras_number);
}

namespace {

// A byte's worth in both systems at once, and what it is past ASCII, in one
// number: the Chaldean worth in bits 0 to 10, a count of lead bytes in bits
// 11 to 17, the Pythagorean worth in bits 18 to 28, a count of continuation
// bytes (0x80 to 0xBF) in bits 32 to 38, added by the fold, the bytes of
// the well-formed characters from bit 40, and a count of the bytes from
// lowest_block_lead up from bit 48. The total of 127 bytes (at most 1143 in
// each system) never carries over.
constexpr int lead_shift = 11;
constexpr int pythagoras_shift = 18;
constexpr int continuation_shift = 32;
constexpr int character_shift = 40;
constexpr int block_lead_shift = 48;
constexpr std::uint64_t field_mask = (1u << lead_shift) - 1;
constexpr std::uint64_t count_mask = 0x7F;

// Maps each byte to its packed worth: a capital is worth its small letter.
constexpr std::array<std::uint64_t, 256> packed_worth = [] {
  std::array<std::uint64_t, 256> worth{};
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto both = static_cast<std::uint64_t>(
        chaldean_value(letter) | pythagoras_value(letter) << pythagoras_shift);
    worth[static_cast<unsigned char>(letter)] = both;
    worth[static_cast<unsigned char>(letter - 'a' + 'A')] = both;
  }
  for (char digit = '1'; digit <= '9'; ++digit) {
    const auto face = static_cast<std::uint64_t>(digit_value(digit));
    worth[static_cast<unsigned char>(digit)] = face | face << pythagoras_shift;
  }
  for (int byte = 0x80; byte <= 0xBF; ++byte) {
    worth[byte] = std::uint64_t{1} << continuation_shift;
  }
  for (int lead = 0xC0; lead <= 0xFF; ++lead) {
    worth[lead] = std::uint64_t{1} << lead_shift |
                  std::uint64_t{lead >= lowest_block_lead} << block_lead_shift;
  }
  return worth;
}();

std::uint64_t packed_total(std::string_view text) {
  const auto worth = [&](std::size_t at) {
    return packed_worth[static_cast<unsigned char>(text[at])];
  };
  // Four bytes a step: a plain loop invites a vectorizer that gathers the
  // table a byte at a time, and names are short.
  std::uint64_t total = 0;
  std::size_t at = 0;
  for (; at + 4 <= text.size(); at += 4) {
    total += worth(at) + worth(at + 1) + worth(at + 2) + worth(at + 3);
  }
  if (text.size() < 4) {
    for (; at < text.size(); ++at) total += worth(at);
    return total;
  }
  // The last 0 to 3 bytes, from the last four with those counted shifted
  // out: a zero byte is worth nothing, and a loop of a few steps would
  // rarely know when it ends.
  const std::uint64_t rest =
      load_short_word(text.data() + text.size() - 4, 4) >>
      8 * (4 - (text.size() - at));
  return total + packed_worth[rest & 0xFF] + packed_worth[rest >> 8 & 0xFF] +
         packed_worth[rest >> 16 & 0xFF];
}

// The packed worth of the character of three or four bytes that starts at
// `at`, with its bytes: what it folds to, or nothing if it folds to nothing,
// and nothing at all if it is ill-formed. Rare in names, and kept out of
// the loop over lead bytes, whose registers its calls would take.
[[gnu::noinline]] std::uint64_t long_character_worth(std::string_view text,
                                                     std::size_t at) {
  const std::size_t length = utf8_length(text, at);
  if (length < 3) return 0;
  return packed_total(ascii_fold(utf8_character(text, at, length))) |
         std::uint64_t{length} << character_shift;
}

// The packed worth of what the character whose lead byte (0xC0 or above)
// stands at `at` folds to, with its bytes; nothing if it is ill-formed.
std::uint64_t lead_worth(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xE0) return long_character_worth(text, at);
  const auto next =
      at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0u;
  // Looked up either way, and kept only for a well-formed character: where
  // accents fall is no pattern that a branch predictor learns.
  const char* const letters =
      short_folds[(lead & 0x1Fu) << 6 | (next & 0x3Fu)].letters;
  const std::uint64_t worth =
      packed_worth[static_cast<unsigned char>(letters[0])] +
      packed_worth[static_cast<unsigned char>(letters[1])] +
      (std::uint64_t{2} << character_shift);
  return lead >= 0xC2 && (next & 0xC0u) == 0x80u ? worth : 0;
}

// Adds to `total`, the packed_total of `text`, which holds a lead byte, what
// each character past ASCII folds to. Out of folded_packed_total: a name of
// ASCII alone needs none of its registers.
[[gnu::noinline]] std::uint64_t add_folds(std::string_view text,
                                          std::uint64_t total) {
  // The lead bytes first, a bit for each byte of the name, found eight
  // bytes a step; then one loop over them all, whose end a branch predictor
  // misses once a name, not once a word. A byte whose two top bits are set
  // leads a character.
  std::array<std::uint64_t, (longest_name + 64) / 64> leads{};
  const auto mark_leads = [&](std::uint64_t eight, std::size_t at,
                              std::uint64_t wanted) {
    const std::uint64_t marks = eight & eight << 1 & wanted;
    // The top bit of each byte to a bit each, byte i's as bit i.
    const std::uint64_t bits = (marks >> 7) * 0x0102040810204080u >> 56;
    leads[at / 64] |= bits << at % 64;
    if (at % 64 > 56) leads[at / 64 + 1] |= bits >> (64 - at % 64);
  };
  text = text.substr(0, longest_name);
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    mark_leads(load_word(text.data() + at), at, top_bits);
  }
  if (at < text.size()) {
    if (text.size() < 8) {
      mark_leads(load_short_word(text.data(), text.size()), 0, top_bits);
    } else {
      // The last eight bytes, but for those looked at already.
      const std::size_t last = text.size() - 8;
      mark_leads(load_word(text.data() + last), last,
                 top_bits & ~first_bytes(at - last));
    }
  }
  for (std::size_t part = 0; part < leads.size(); ++part) {
    for (std::uint64_t bits = leads[part]; bits != 0; bits &= bits - 1) {
      total += lead_worth(text, 64 * part + std::countr_zero(bits));
    }
  }
  return total;
}

// As packed_total, but a well-formed character past ASCII counts as the
// letters it folds to.
std::uint64_t folded_packed_total(std::string_view text) {
  // Every byte adds its ASCII worth, nothing past ASCII; then, in a name
  // that has any, each lead byte adds what its character folds to. A
  // continuation byte adds nothing, alone or not.
  const std::uint64_t total = packed_total(text);
  if ((total >> lead_shift & count_mask) == 0) [[likely]] {
    return total;
  }
  return add_folds(text, total);
}

name_numbers numbers_of_packed(std::uint64_t total) {
  return numbers_of_totals(
      static_cast<std::int32_t>(total & field_mask),
      static_cast<std::int32_t>(total >> pythagoras_shift & field_mask));
}

}  // namespace

name_numbers number_name(std::string_view name, bool fold_accents) {
  return numbers_of_packed(fold_accents ? folded_packed_total(name)
                                        : packed_total(name));
}

name_numbers number_folded_name(std::string_view name, folded_bytes& found) {
  const std::uint64_t total = folded_packed_total(name);
  const std::uint64_t beyond_ascii = (total >> lead_shift & count_mask) +
                                     (total >> continuation_shift & count_mask);
  // Each well-formed character adds its bytes: the name is UTF-8 when
  // they are all the bytes past ASCII that it has.
  found = {(total >> character_shift & count_mask) == beyond_ascii,
           {beyond_ascii != 0, (total >> block_lead_shift & count_mask) != 0}};
  return numbers_of_packed(total);
}

}  // namespace numerology::internal
