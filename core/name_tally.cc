#include "core/name_tally.h"

#include <algorithm>
#include <numeric>

#include "core/letter_values.h"

void tally_string(name_tally& tally, const char* string, std::int32_t length) {
  // Counting the bytes first and pricing each symbol once keeps the walk
  // over the string free of branches on its text. Only '0' to 'z' are
  // counted one by one; every other byte lands in the last slot. A string
  // is at most 127 bytes: 16 bits hold any count.
  constexpr unsigned first = '0';
  constexpr unsigned others = 'z' - first + 1;
  std::array<std::uint16_t, others + 1> occurrences{};
  for (std::int32_t position = 0; position < length; ++position) {
    const unsigned slot = static_cast<unsigned char>(string[position]) - first;
    ++occurrences[std::min(slot, others)];
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::int32_t count = occurrences[letter - first];
    tally.chaldean_tally[letter - 'a'] += count * chaldean_value(letter);
    tally.pythagoras_tally[letter - 'a'] += count * pythagoras_value(letter);
  }
  for (char digit = '1'; digit <= '9'; ++digit) {
    const std::int32_t count = occurrences[digit - first];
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
  name_numbers numbers{tally.chaldean_number, tally.pythagoras_number, 0, 0};
  reduce_number(tally.chaldean_number);
  reduce_number(tally.pythagoras_number);
  numbers.chaldean_number = tally.chaldean_number;
  numbers.pythagoras_number = tally.pythagoras_number;
  return numbers;
}
