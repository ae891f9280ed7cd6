#pragma once

#include <array>
#include <cstdint>

#include "core/period_cycles.h"
#include "core/profile.h"
#include "core/transits.h"

namespace numerology::internal {

// A year's forecast: what a person's numbers give for one calendar year.

struct year_forecast {
  std::int32_t year;
  std::int32_t age;         // reached at the birthday in `year`
  reduction personal_year;  // that begins in `year`
  // Of the first day of each month, by the school's personal_year_rule.
  std::array<reduction, 12> personal_months;
  bool has_essence;            // the name has transits
  essence_year essence;        // of `age`
  std::int32_t pinnacle;       // which (0 to 3) covers `age`
  std::int32_t challenge;      // the challenge of that pinnacle's span
  std::int32_t current_cycle;  // which period cycle (0 to 2) covers `age`
  std::array<period_cycle, 3> period_cycles;
};

// The forecast of `year`, from the birth year on, for the profile of a
// birth date (profile_detail::numbers or more) and the transit names of
// its name (a fault gives no essence).
year_forecast forecast_of(const profile& person, const transit_names& names,
                          std::int32_t year);

}  // namespace numerology::internal
