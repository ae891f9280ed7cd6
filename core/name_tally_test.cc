#include "core/name_tally.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct case_row {
  std::string string;
  std::int32_t chaldean_total;
  std::int32_t pythagoras_total;
  std::int32_t chaldean_number;
  std::int32_t pythagoras_number;
};

TEST(NameTally, TotalsAndNumbersOfLowerCasedStrings) {
  const std::string punctuation = "!?.,;:-'\"()[]{}/\\@#$%^&*_+=~`|<>\t";
  for (const case_row& row : {
           case_row{"", 0, 0, 0, 0},
           case_row{"abc", 6, 6, 6, 6},
           case_row{"fog", 18, 19, 9, 1},
           case_row{"john", 18, 20, 9, 2},
           case_row{"john smith", 35, 44, 8, 8},
           case_row{"i", 1, 9, 1, 9},
           case_row{"r", 2, 9, 2, 9},
           case_row{"9", 9, 9, 9, 9},
           case_row{"999", 27, 27, 9, 9},
           case_row{"0000", 0, 0, 0, 0},
           case_row{"a1b2c3", 12, 12, 3, 3},
           case_row{"zzzz", 28, 32, 1, 5},
           case_row{punctuation, 0, 0, 0, 0},
           case_row{"JOHN", 0, 0, 0, 0},
           case_row{"\xE9t\xE9", 4, 2, 4, 2},
           case_row{std::string(127, 'z'), 889, 1016, 7, 8},
           case_row{std::string(127, '9'), 1143, 1143, 9, 9},
       }) {
    const name_numbers numbers = number_string(
        row.string.data(), static_cast<std::int32_t>(row.string.size()));
    EXPECT_EQ(numbers.chaldean_total, row.chaldean_total) << row.string;
    EXPECT_EQ(numbers.pythagoras_total, row.pythagoras_total) << row.string;
    EXPECT_EQ(numbers.chaldean_number, row.chaldean_number) << row.string;
    EXPECT_EQ(numbers.pythagoras_number, row.pythagoras_number) << row.string;
  }
}

TEST(NameTally, KeepsOneTallyPerSymbol) {
  name_tally tally{};
  tally_string(tally, "ii 0 77", 7);
  EXPECT_EQ(tally.chaldean_tally['i' - 'a'], 2);
  EXPECT_EQ(tally.pythagoras_tally['i' - 'a'], 18);
  EXPECT_EQ(tally.digit_tally[7 - 1], 14);
  EXPECT_EQ(tally.zero_tally, 0);
  EXPECT_EQ(tally.space_tally, 0);
}

TEST(NameTally, CountsOnlyTheGivenLength) {
  name_tally tally{};
  tally_string(tally, "abzzz", 2);
  sum_tallies(tally);
  EXPECT_EQ(tally.chaldean_number, 3);
  EXPECT_EQ(tally.pythagoras_number, 3);
}

TEST(ReduceNumber, SubtractsNineWhileAboveNine) {
  for (std::int32_t total = 0; total <= 127 * 9; ++total) {
    std::int32_t expected = total;
    while (expected > 9) expected -= 9;
    std::int32_t number = total;
    reduce_number(number);
    EXPECT_EQ(number, expected) << total;
  }
}

}  // namespace
