#include "core/name_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/accent_folds.h"
#include "core/name_script.h"

namespace numerology::internal {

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
  // Past 127 * 9 too, where the totals are worked out, not looked up.
  for (std::int32_t total = 0; total <= 3 * 127 * 9; ++total) {
    std::int32_t expected = total;
    while (expected > 9) expected -= 9;
    std::int32_t number = total;
    reduce_number(number);
    EXPECT_EQ(number, expected) << total;
  }
}

// The numbers of `name` as a plain tuple, for comparing two names.
std::tuple<int, int, int, int> numbers_of(std::string_view name, bool fold) {
  const name_numbers numbers = number_name(name, fold);
  return {numbers.chaldean_total, numbers.pythagoras_total,
          numbers.chaldean_number, numbers.pythagoras_number};
}

TEST(NumberName, CapitalsCountAsSmallLettersAsAfterLowerCasing) {
  for (const std::string& name : std::vector<std::string>{
           "Fog", "JOHN SMITH", "a1B2c3", "Jos\xC3\xA9", "\xC9T\xC9", "0000",
           std::string(127, 'Z'), "!?-'@[`{", "", "q", "Qz", "qZ9", "quartz9",
           "The quick brown fox jumps", "The quick brown fox jumps!"}) {
    std::string lowered = name;
    for (char& byte : lowered) {
      if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
    }
    const name_numbers expected = number_string(
        lowered.data(), static_cast<std::int32_t>(lowered.size()));
    EXPECT_EQ(
        numbers_of(name, false),
        std::make_tuple(expected.chaldean_total, expected.pythagoras_total,
                        expected.chaldean_number, expected.pythagoras_number))
        << name;
  }
}

TEST(NumberName, FoldedAccentsCountAsTheirBaseLetters) {
  struct row {
    std::string name;
    std::string plain;
  };
  for (const row& r : {
           row{"Jos\xC3\xA9", "Jose"},
           row{"Jos\xC3\xA9 Garc\xC3\xAD"
               "a",
               "Jose Garcia"},
           row{"M\xC3\xBCller", "Muller"},
           row{"Stra\xC3\x9F"
               "e",
               "Strasse"},
           row{"\xC5\x81ukasz", "Lukasz"},
           row{"\xC3\x86r\xC3\xB8sk\xC3\xB8"
               "bing",
               "Aeroskobing"},
           row{"Nguy\xE1\xBB\x85n", "Nguyen"},
           row{"\xC3\x9Eor \xC3\xB0\xC4\x91 \xC5\x93 \xC4\xB1", "Thor dd oe i"},
           row{"e\xCC\x81", "e"},  // e and a combining acute accent
           row{"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", ""},  // Cyrillic
           row{"\xE9t\xE9", "t"},  // not UTF-8: counts as without folding
           row{"John Smith", "John Smith"},
       }) {
    EXPECT_EQ(numbers_of(r.name, true), numbers_of(r.plain, false)) << r.name;
  }
  EXPECT_NE(numbers_of("Jos\xC3\xA9", false), numbers_of("Jose", false));
}

TEST(NumberName, FoldedNameTellsWhetherItIsUtf8) {
  // Each text after and before 0 to 9 letters, so that it falls in every
  // place of the eight-byte words that the fold reads.
  const struct {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"\xC3\xA9", true},
      {"\xC2\x80", true},
      {"\xC3\xA9\xC5\x82\xC3\x9F\xC3\xB1", true},
      {"\xE2\x82\xAC", true},
      {"\xEF\xBC\xA1", true},  // a full-width A, a letter of three bytes
      {"\xF0\x9F\x98\x80", true},
      {"e\xCC\x81", true},  // e and a combining accent
      {"\xCD\xB0", true},   // the first letter of a script without a table
      {"\xD0\x94\xC3\xA9", true},
      {"\xE4\xB8\x80", true},
      {"\xC3", false},
      {"\xA9", false},
      {"\xA9\xA9\xA9", false},
      {"\xC3\xA9\xA9", false},
      {"\xC3\xC3\xA9", false},
      {"\xC3\x41", false},
      {"\xC0\xAF", false},
      {"\xE2\x82", false},
      {"\xE2\x82\xAC\xAC", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xE9", false},
      {"\xFF", false},
  };
  for (const auto& c : cases) {
    for (std::size_t before = 0; before < 10; ++before) {
      for (std::size_t after = 0; after < 10; ++after) {
        const std::string name =
            std::string(before, 'J') + c.text + std::string(after, 'o');
        folded_bytes found{!c.utf8, {}};
        const name_numbers numbers = number_folded_name(name, found);
        EXPECT_EQ(found.is_utf8, c.utf8)
            << before << " " << after << " " << name;
        // The walk sees the bytes as the look at them alone does.
        const name_bytes looked_at = bytes_of(name);
        EXPECT_EQ(found.bytes.beyond_ascii, looked_at.beyond_ascii) << name;
        EXPECT_EQ(found.bytes.may_hold_block, looked_at.may_hold_block) << name;
        const name_numbers folded = number_name(name, true);
        EXPECT_EQ(numbers.chaldean_total, folded.chaldean_total) << name;
        EXPECT_EQ(numbers.pythagoras_total, folded.pythagoras_total) << name;
        EXPECT_EQ(numbers.chaldean_number, folded.chaldean_number) << name;
        EXPECT_EQ(numbers.pythagoras_number, folded.pythagoras_number) << name;
      }
    }
  }
}

TEST(NumberName, AnAccentAtEveryPlaceOfTheLongestName) {
  for (std::size_t at = 0; at + 2 <= longest_name; ++at) {
    const std::string before(at, 'b');
    const std::string after(longest_name - 2 - at, 'b');
    const std::string name = before + "\xC3\xA9" + after;  // é
    const std::string plain = before + "e" + after;
    folded_bytes found{};
    const name_numbers folded = number_folded_name(name, found);
    const name_numbers expected = number_name(plain, true);
    EXPECT_TRUE(found.is_utf8) << at;
    EXPECT_EQ(folded.chaldean_total, expected.chaldean_total) << at;
    EXPECT_EQ(folded.pythagoras_total, expected.pythagoras_total) << at;
  }
}

TEST(AsciiFold, SpellsLatinLettersOnly) {
  EXPECT_EQ(ascii_fold(U'\u00e9'), "e");
  EXPECT_EQ(ascii_fold(U'\u00c9'), "e");
  EXPECT_EQ(ascii_fold(U'\u1ec5'), "e");  // two accents
  EXPECT_EQ(ascii_fold(U'\u00df'), "ss");
  EXPECT_EQ(ascii_fold(U'\u00fe'), "th");
  EXPECT_EQ(ascii_fold(U'a'), "");
  EXPECT_EQ(ascii_fold(U'\u0418'), "");  // Cyrillic
  EXPECT_EQ(ascii_fold(U'\u0301'), "");  // a combining accent alone
  EXPECT_EQ(ascii_fold(U'\uff21'), "");  // fullwidth A: not canonical
  EXPECT_EQ(ascii_fold(U'\U0010ffff'), "");
}

}  // namespace

}  // namespace numerology::internal
