#include "core/forecast.h"

namespace numerology::internal {

year_forecast forecast_of(const profile& person, const transit_names& names,
                          std::int32_t year) {
  year_forecast forecast{};
  forecast.year = year;
  forecast.age = year - person.date.year;
  // The personal year that begins in `year`, on 1 January or on the
  // birthday: a birthday of 29 February counts on its day all the same.
  forecast.personal_year =
      personal_numbers_on(person, {year, person.date.month, person.date.day})
          .year;
  for (std::int32_t month = 1; month <= 12; ++month) {
    forecast.personal_months[month - 1] =
        personal_numbers_on(person, {year, month, 1}).month;
  }
  forecast.has_essence = names.fault == transit_fault::none;
  if (forecast.has_essence) {
    forecast.essence = essence_at(names, forecast.age, person.rules.masters);
  }
  forecast.pinnacle = 3;
  for (std::int32_t at = 0; at < 3; ++at) {
    if (forecast.age <= person.pinnacles[at].to_age) {
      forecast.pinnacle = at;
      break;
    }
  }
  forecast.challenge = person.challenges[forecast.pinnacle];
  forecast.period_cycles = period_cycles_of(person);
  forecast.current_cycle =
      period_cycle_at(forecast.period_cycles, forecast.age);
  return forecast;
}

}  // namespace numerology::internal
