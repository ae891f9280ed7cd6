#pragma once

#include <array>
#include <cstdint>

#include "core/birth_date.h"

namespace numerology::internal {

// The Pythagorean birth chart, as David A. Phillips draws it: the digits
// of the birth date (its zeros left out) in a grid of three rows, 3 6 9 at
// the top, 2 5 8 in the middle and 1 4 7 at the bottom, whose eight lines
// (three rows, three columns, two diagonals) are arrows of strength where
// every digit of the line is there, and of weakness where none is.

inline constexpr std::int32_t arrow_count = 8;

// The three digits of arrow `index`, 0 to arrow_count - 1: the columns
// 1-2-3, 4-5-6, 7-8-9, the rows 3-6-9, 2-5-8, 1-4-7, the diagonals 1-5-9
// and 3-5-7.
std::array<std::int8_t, 3> arrow_digits(std::int32_t index);

struct birth_chart {
  std::array<std::int32_t, 10>
      digits;                  // [d]: how often digit d is there; [0] is 0
  std::uint32_t full_arrows;   // bit i for arrow i whose digits are all there
  std::uint32_t empty_arrows;  // bit i for arrow i whose digits are none
};

// The birth chart of a real date.
birth_chart birth_chart_of(const birth_date& date);

}  // namespace numerology::internal
