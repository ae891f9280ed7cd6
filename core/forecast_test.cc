#include "core/forecast.h"

#include <gtest/gtest.h>

#include "core/profile_test_support.h"

namespace numerology::internal {

namespace {

TEST(Forecast, GathersTheNumbersOfAYear) {
  const birth_date born = date_of("1949-05-15");
  const profile fog =
      make_profile("Fog Smith", true, &born, nullptr, profile_detail::numbers);
  const year_forecast year =
      forecast_of(fog, read_transit_names("Fog Smith", true), 1992);
  EXPECT_EQ(year.age, 43);
  EXPECT_EQ(year.personal_year.number, 5);
  EXPECT_EQ(year.personal_months[6].number, 3);  // July
  EXPECT_EQ(year.pinnacle, 2);                   // ages 39 to 47
  EXPECT_EQ(year.challenge, fog.challenges[2]);
  ASSERT_TRUE(year.has_essence);
  EXPECT_EQ(year.essence.age, 43);
  EXPECT_EQ(year.essence.essence.total, year.essence.transits[0].value +
                                            year.essence.transits[1].value +
                                            year.essence.transits[2].value);
  EXPECT_EQ(year.current_cycle,
            period_cycle_at(period_cycles_of(fog), year.age));

  EXPECT_FALSE(
      forecast_of(fog, read_transit_names("Fog", true), 1992).has_essence);
  EXPECT_EQ(forecast_of(fog, read_transit_names("Fog", true), 2050).pinnacle,
            3);
}

// By the birthday rule, the months before the birthday are in the personal
// year of the year before.
TEST(Forecast, PersonalMonthsByTheSchoolsRule) {
  const birth_date born = date_of("1949-05-15");
  school_rules rules;
  rules.personal_year = personal_year_rule::birthday;
  const profile by_birthday =
      make_profile("Fog", true, &born, nullptr, profile_detail::numbers, rules);
  const profile by_calendar =
      make_profile("Fog", true, &born, nullptr, profile_detail::numbers);
  const year_forecast birthday =
      forecast_of(by_birthday, read_transit_names("Fog", true), 2027);
  const year_forecast calendar =
      forecast_of(by_calendar, read_transit_names("Fog", true), 2027);
  EXPECT_EQ(birthday.personal_year.number, 4);
  EXPECT_EQ(calendar.personal_year.number, 4);
  EXPECT_EQ(calendar.personal_months[0].number, 5);
  EXPECT_EQ(birthday.personal_months[0].number, 4);  // 3 of 2026, + 1
  EXPECT_EQ(birthday.personal_months[5].number,
            calendar.personal_months[5].number);
}

}  // namespace

}  // namespace numerology::internal
