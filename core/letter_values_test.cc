#include "core/letter_values.h"

#include <gtest/gtest.h>

namespace numerology::internal {

namespace {

TEST(LetterValues, LettersWhereTheSystemsDiffer) {
  struct row {
    char letter;
    std::int32_t chaldean;
    std::int32_t pythagoras;
  };
  for (const row& r :
       {row{'f', 8, 6}, row{'g', 3, 7}, row{'h', 5, 8}, row{'i', 1, 9},
        row{'o', 7, 6}, row{'q', 1, 8}, row{'r', 2, 9}, row{'s', 3, 1},
        row{'u', 6, 3}, row{'x', 5, 6}, row{'y', 1, 7}, row{'z', 7, 8}}) {
    EXPECT_EQ(chaldean_value(r.letter), r.chaldean) << r.letter;
    EXPECT_EQ(pythagoras_value(r.letter), r.pythagoras) << r.letter;
  }
}

TEST(LetterValues, LettersWorthTheSameInBothSystems) {
  for (const char letter : {'a', 'b', 'c', 'd', 'e', 'j', 'k', 'l', 'm', 'n'}) {
    const std::int32_t place = (letter - 'a') % 9 + 1;
    EXPECT_EQ(chaldean_value(letter), place) << letter;
    EXPECT_EQ(pythagoras_value(letter), place) << letter;
  }
}

TEST(LetterValues, NoLetterIsWorthNineInTheChaldeanSystem) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    EXPECT_GE(chaldean_value(letter), 1) << letter;
    EXPECT_LE(chaldean_value(letter), 8) << letter;
  }
}

TEST(LetterValues, DigitsAreWorthTheirFace) {
  for (char digit = '1'; digit <= '9'; ++digit) {
    EXPECT_EQ(digit_value(digit), digit - '0');
  }
}

}  // namespace

}  // namespace numerology::internal
