#include "core/birth_chart.h"

namespace numerology::internal {

std::array<std::int8_t, 3> arrow_digits(std::int32_t index) {
  constexpr std::array<std::array<std::int8_t, 3>, arrow_count> arrows = {{
      {1, 2, 3},
      {4, 5, 6},
      {7, 8, 9},  // columns
      {3, 6, 9},
      {2, 5, 8},
      {1, 4, 7},  // rows
      {1, 5, 9},
      {3, 5, 7},  // diagonals
  }};
  return arrows[index];
}

birth_chart birth_chart_of(const birth_date& date) {
  birth_chart chart{};
  for (std::int32_t part : {date.day, date.month, date.year}) {
    for (; part > 0; part /= 10) {
      if (part % 10 != 0) ++chart.digits[part % 10];
    }
  }
  for (std::int32_t arrow = 0; arrow < arrow_count; ++arrow) {
    std::int32_t present = 0;
    for (const std::int8_t digit : arrow_digits(arrow)) {
      present += chart.digits[digit] > 0 ? 1 : 0;
    }
    if (present == 3) chart.full_arrows |= 1u << arrow;
    if (present == 0) chart.empty_arrows |= 1u << arrow;
  }
  return chart;
}

}  // namespace numerology::internal
