#include "core/period_cycles.h"

#include <gtest/gtest.h>

#include "core/profile_test_support.h"

namespace numerology::internal {

namespace {

// Decoz's Tom Cruise (1962-07-03) has the period cycles 7, 3 and 9; the
// worked example of 1939-11-11 (life path 8) has 11, 11 and 22, changing
// at 29 and 56.
TEST(PeriodCycles, PublishedExamples) {
  struct row {
    const char* born;
    masters_rule masters;
    std::array<std::int32_t, 3> numbers;
    std::int32_t second_from;
  };
  for (const row& r : {row{"1962-07-03", masters_rule::to_33, {7, 3, 9}, 27},
                       row{"1939-11-11", masters_rule::to_33, {11, 11, 22}, 29},
                       row{"1939-11-11", masters_rule::none, {2, 2, 4}, 29}}) {
    const birth_date born = date_of(r.born);
    school_rules rules;
    rules.masters = r.masters;
    const profile person = make_profile("Fog", true, &born, nullptr,
                                        profile_detail::numbers, rules);
    const auto cycles = period_cycles_of(person);
    for (int at = 0; at < 3; ++at) {
      EXPECT_EQ(cycles[at].number.number, r.numbers[at]) << r.born;
    }
    EXPECT_EQ(cycles[0].from_age, 0);
    EXPECT_EQ(cycles[0].to_age, r.second_from - 1) << r.born;
    EXPECT_EQ(cycles[1].from_age, r.second_from) << r.born;
    EXPECT_EQ(cycles[1].to_age, r.second_from + 26) << r.born;
    EXPECT_EQ(cycles[2].from_age, r.second_from + 27) << r.born;
    EXPECT_EQ(cycles[2].to_age, -1);
    EXPECT_EQ(period_cycle_at(cycles, r.second_from - 1), 0);
    EXPECT_EQ(period_cycle_at(cycles, r.second_from), 1);
    EXPECT_EQ(period_cycle_at(cycles, r.second_from + 27), 2);
    EXPECT_EQ(period_cycle_at(cycles, 120), 2);
  }
}

// The second cycle begins with the first personal year 1 from age 26 on,
// and the third 27 years later: checked by the personal years themselves.
TEST(PeriodCycles, ChangeAtThePersonalYearOne) {
  for (const char* text :
       {"1940-10-09", "1964-01-24", "1949-05-15", "1978-03-20", "2000-02-29",
        "1911-11-29", "1955-12-31", "1901-01-01", "1987-01-10"}) {
    const birth_date born = date_of(text);
    const profile person =
        make_profile("Fog", true, &born, nullptr, profile_detail::numbers);
    const auto cycles = period_cycles_of(person);
    const auto personal_year = [&](std::int32_t age) {
      return personal_numbers_on(person, {born.year + age, 1, 1}).year.number;
    };
    EXPECT_EQ(personal_year(cycles[1].from_age), 1) << text;
    EXPECT_EQ(personal_year(cycles[2].from_age), 1) << text;
    for (std::int32_t age = 26; age < cycles[1].from_age; ++age) {
      EXPECT_NE(personal_year(age), 1) << text << " " << age;
    }
    EXPECT_EQ(cycles[2].from_age - cycles[1].from_age, 27) << text;
  }
}

}  // namespace

}  // namespace numerology::internal
