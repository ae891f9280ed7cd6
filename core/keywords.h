#pragma once

#include <cstdint>
#include <string_view>

namespace numerology::internal {

// What a number is commonly said to mean, in a few words. Authors differ:
// these are the usual keywords, not a reading.

enum class keyword_kind : std::uint8_t {
  number,         // 0 to 9, 11, 22 and 33
  karmic_debt,    // 13, 14, 16 and 19
  karmic_lesson,  // a worth 1 to 9 that no letter of the name holds
  chaldean,       // a Chaldean number 1 to 9, by the planet that rules it
  grid_missing,   // a digit 1 to 9 that the Lo Shu grid lacks
};

// The keywords of `number` as `kind`, such as "independence, leadership,
// beginnings" for the number 1; empty for a number that has none.
std::string_view keywords_of(keyword_kind kind, std::int32_t number);

}  // namespace numerology::internal
