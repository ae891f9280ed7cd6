#include "core/name_tally.h"

#include <numeric>

#include "core/letter_values.h"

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
  // Subtracting 9 while above 9 leaves the remainder by 9, with 9 for 0.
  if (number > 9) number = (number - 1) % 9 + 1;
}

name_numbers number_string(const char* string, std::int32_t length) {
  name_tally tally{};
  tally_string(tally, string, length);
  sum_tallies(tally);
  name_numbers numbers{tally.chaldean_number, tally.pythagoras_number,
                       tally.chaldean_number, tally.pythagoras_number};
  reduce_number(numbers.chaldean_number);
  reduce_number(numbers.pythagoras_number);
  return numbers;
}
