#include "core/letter_values.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(classify_byte(digit), symbol_class::digit);
    EXPECT_EQ(digit_value(digit), digit - '0');
  }
}

TEST(LetterValues, ClassOfEachKindOfByte) {
  struct row {
    char byte;
    symbol_class expected;
  };
  for (const row& r :
       {row{'a', symbol_class::letter}, row{'z', symbol_class::letter},
        row{'0', symbol_class::zero}, row{' ', symbol_class::space},
        row{'A', symbol_class::other}, row{'Z', symbol_class::other},
        row{'\t', symbol_class::other}, row{'-', symbol_class::other},
        row{'\'', symbol_class::other}, row{'`', symbol_class::other},
        row{'{', symbol_class::other}, row{'/', symbol_class::other},
        row{':', symbol_class::other}, row{'\0', symbol_class::other},
        row{static_cast<char>(0xE9), symbol_class::other},
        row{static_cast<char>(0x80), symbol_class::other},
        row{static_cast<char>(0xFF), symbol_class::other}}) {
    EXPECT_EQ(classify_byte(r.byte), r.expected)
        << static_cast<int>(static_cast<unsigned char>(r.byte));
  }
}

}  // namespace
