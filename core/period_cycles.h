#pragma once

#include <array>
#include <cstdint>

#include "core/profile.h"

namespace numerology::internal {

// The three period cycles of a life, as Hans Decoz gives them: ruled by
// the birth month, the birth day and the birth year, each reduced as the
// school keeps masters. The first ends where his chart by life path says,
// which is the age before the first personal year 1 from age 26 on; the
// second lasts 27 years, and the third the rest of life.

struct period_cycle {
  reduction number;       // of the month, the day or the year
  std::int32_t from_age;  // the age at the birthday it begins on
  std::int32_t to_age;    // the last age it covers; -1 for the rest of life
};

// The period cycles of the profile of a birth date (profile_detail::numbers
// or more).
std::array<period_cycle, 3> period_cycles_of(const profile& person);

// Which of `cycles` (0 to 2) covers `age`, 0 or more.
std::int32_t period_cycle_at(const std::array<period_cycle, 3>& cycles,
                             std::int32_t age);

}  // namespace numerology::internal
