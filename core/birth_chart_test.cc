#include "core/birth_chart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/profile_test_support.h"

namespace numerology::internal {

namespace {

std::set<std::string> arrows_in(std::uint32_t bits) {
  std::set<std::string> arrows;
  for (std::int32_t arrow = 0; arrow < arrow_count; ++arrow) {
    if ((bits >> arrow & 1) == 0) continue;
    const auto digits = arrow_digits(arrow);
    arrows.insert(std::to_string(digits[0]) + "-" + std::to_string(digits[1]) +
                  "-" + std::to_string(digits[2]));
  }
  return arrows;
}

// The published example: 20 March 1978 has the 1-2-3 and 7-8-9 arrows
// full; and 10 January 1987, read with three 1s.
TEST(BirthChart, PublishedExamples) {
  const birth_chart chart = birth_chart_of(date_of("1978-03-20"));
  EXPECT_EQ(chart.digits,
            (std::array<std::int32_t, 10>{0, 1, 1, 1, 0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(arrows_in(chart.full_arrows),
            (std::set<std::string>{"1-2-3", "7-8-9"}));
  EXPECT_EQ(arrows_in(chart.empty_arrows), (std::set<std::string>{"4-5-6"}));

  const birth_chart ones = birth_chart_of(date_of("1987-01-10"));
  EXPECT_EQ(ones.digits[1], 3);
  EXPECT_EQ(arrows_in(ones.full_arrows), (std::set<std::string>{"7-8-9"}));
}

TEST(BirthChart, EveryLineOnce) {
  std::array<std::int32_t, 10> lines_of_digit{};
  std::set<std::string> lines;
  for (std::int32_t arrow = 0; arrow < arrow_count; ++arrow) {
    for (const std::int8_t digit : arrow_digits(arrow)) ++lines_of_digit[digit];
  }
  // In a 3 by 3 grid the centre is on four lines, a corner on three and
  // an edge on two.
  EXPECT_EQ(lines_of_digit,
            (std::array<std::int32_t, 10>{0, 3, 2, 3, 2, 4, 2, 3, 2, 3}));
  const birth_chart full = birth_chart_of(date_of("1954-12-31"));
  EXPECT_EQ(arrows_in(full.full_arrows),
            (std::set<std::string>{"1-2-3", "1-5-9"}));
  const birth_chart many = birth_chart_of(date_of("2222-02-22"));
  EXPECT_EQ(many.digits[2], 7);
  EXPECT_EQ(arrows_in(many.empty_arrows),
            (std::set<std::string>{"4-5-6", "7-8-9", "3-6-9", "1-4-7", "1-5-9",
                                   "3-5-7"}));
}

}  // namespace

}  // namespace numerology::internal
