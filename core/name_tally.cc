#include "core/name_tally.h"

#include <numeric>

#include "core/letter_values.h"

void tally_string(name_tally& tally, const char* string, std::int32_t length) {
  for (std::int32_t position = 0; position < length; ++position) {
    const char byte = string[position];
    switch (classify_byte(byte)) {
      case symbol_class::letter:
        tally.chaldean_tally[byte - 'a'] += chaldean_value(byte);
        tally.pythagoras_tally[byte - 'a'] += pythagoras_value(byte);
        break;
      case symbol_class::digit:
        tally.digit_tally[byte - '1'] += digit_value(byte);
        break;
      case symbol_class::zero:  // worth nothing: their tallies stay 0
      case symbol_class::space:
      case symbol_class::other:
        break;
    }
  }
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
