#include "core/period_cycles.h"

namespace numerology::internal {

std::array<period_cycle, 3> period_cycles_of(const profile& person) {
  // Decoz's chart: the last age of the first cycle by the life path reduced
  // to 1 to 9 (11 as 2, 22 as 4, 33 as 6). Each is the age before the
  // first personal year 1 from 26 on: the personal year of the age a is
  // the life path's plus a.
  constexpr std::array<std::int8_t, 10> first_cycle_last_age = {
      0, 26, 25, 33, 32, 31, 30, 29, 28, 27};
  const std::int32_t life_path =
      reduce_to_single(person.life_path.number).number;
  const std::int32_t first_end = first_cycle_last_age[life_path];
  return {period_cycle{person.month, 0, first_end},
          period_cycle{person.day, first_end + 1, first_end + 27},
          period_cycle{person.year, first_end + 28, -1}};
}

std::int32_t period_cycle_at(const std::array<period_cycle, 3>& cycles,
                             std::int32_t age) {
  if (age <= cycles[0].to_age) return 0;
  return age <= cycles[1].to_age ? 1 : 2;
}

}  // namespace numerology::internal
