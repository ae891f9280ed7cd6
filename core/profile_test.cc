#include "core/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

birth_date date_of(std::string_view text) {
  birth_date date{};
  EXPECT_TRUE(parse_birth_date(text, date)) << text;
  return date;
}

std::vector<int> values_of(const value_list& list) {
  return {list.values.begin(), list.values.begin() + list.count};
}

TEST(Profile, PublishedExamples) {
  const birth_date lennon_born = date_of("1940-10-09");
  const profile lennon = make_profile("John Lennon", true, &lennon_born);
  EXPECT_EQ(lennon.life_path.number, 6);
  EXPECT_EQ(lennon.expression.total, 49);
  EXPECT_EQ(lennon.expression.number, 4);
  EXPECT_EQ(lennon.expression.karmic_debt, 13);
  EXPECT_EQ(lennon.heart.number, 8);
  EXPECT_EQ(lennon.personality.number, 5);
  EXPECT_EQ(lennon.birthday.number, 9);
  EXPECT_EQ(lennon.maturity.number, 1);
  EXPECT_EQ(values_of(lennon.karmic_lessons), (std::vector<int>{2, 4, 7, 9}));
  EXPECT_EQ(values_of(lennon.hidden_passion), (std::vector<int>{5}));

  const birth_date kumar_born = date_of("1964-01-24");
  const profile kumar = make_profile("Nikhil Kumar", true, &kumar_born);
  EXPECT_EQ(kumar.life_path.number, 9);
  EXPECT_EQ(kumar.expression.number, 1);
  EXPECT_EQ(kumar.heart.number, 22);
  EXPECT_EQ(kumar.personality.number, 33);
}

TEST(Profile, ReductionKeepsMastersAndFindsKarmicDebt) {
  struct row {
    std::int32_t total;
    std::vector<std::int32_t> steps;
    std::int32_t debt;
  };
  for (const row& r :
       {row{0, {}, 0}, row{9, {}, 0}, row{10, {1}, 0}, row{11, {}, 0},
        row{22, {}, 0}, row{33, {}, 0}, row{29, {11}, 0}, row{38, {11}, 0},
        row{44, {8}, 0}, row{49, {13, 4}, 13}, row{499, {22}, 0},
        row{13, {4}, 13}, row{14, {5}, 14}, row{16, {7}, 16},
        row{19, {10, 1}, 19}, row{68, {14, 5}, 14}, row{1990, {19, 10, 1}, 19},
        row{1143, {9}, 0}, row{2147483647, {46, 10, 1}, 0}}) {
    const reduction reduced = reduce_keeping_masters(r.total);
    const std::vector<std::int32_t> steps(
        reduced.steps.begin(), reduced.steps.begin() + reduced.step_count);
    EXPECT_EQ(steps, r.steps) << r.total;
    EXPECT_EQ(reduced.number, r.steps.empty() ? r.total : r.steps.back())
        << r.total;
    EXPECT_EQ(reduced.karmic_debt, r.debt) << r.total;
  }
}

// The letters that counted as vowels, in order.
std::string vowels_of(std::string_view name) {
  const profile result = make_profile(name, true, nullptr);
  std::string vowels;
  for (std::int32_t index = 0; index < result.symbol_count; ++index) {
    if (result.symbols[index].vowel) vowels += result.symbols[index].symbol;
  }
  return vowels;
}

TEST(Profile, YIsAVowelWhereNoVowelStandsBesideIt) {
  struct row {
    const char* name;
    const char* vowels;
  };
  for (const row& r :
       {row{"Mary", "ay"}, row{"Lynn", "y"}, row{"Yvonne", "yoe"},
        row{"Yolanda", "oaa"}, row{"Maya", "aa"}, row{"Bryan", "a"},
        row{"Ay Yo", "ao"},  // a word ends at the space
        row{"a-y", "ay"},    // and at a hyphen
        row{"Ray2y", "ay"},  // and at a digit
        row{"Gwyneth", "ye"}}) {
    EXPECT_EQ(vowels_of(r.name), r.vowels) << r.name;
  }
}

TEST(Profile, HiddenPassionTakesEveryTieAndLessonsTheMissingValues) {
  const profile tie = make_profile("abc", true, nullptr);
  EXPECT_EQ(values_of(tie.hidden_passion), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(values_of(tie.karmic_lessons),
            (std::vector<int>{4, 5, 6, 7, 8, 9}));
  const profile every_value = make_profile("abcdefghi", true, nullptr);
  EXPECT_EQ(every_value.hidden_passion.count, 9);
  EXPECT_EQ(every_value.karmic_lessons.count, 0);
}

TEST(Profile, DigitsCountInTheExpressionOnly) {
  const profile digits = make_profile("1234 0", true, nullptr);
  EXPECT_EQ(digits.expression.total, 10);
  EXPECT_EQ(digits.expression.number, 1);
  EXPECT_EQ(digits.heart.total, 0);
  EXPECT_EQ(digits.personality.total, 0);
  EXPECT_EQ(digits.hidden_passion.count, 0);  // no letters: neither
  EXPECT_EQ(digits.karmic_lessons.count, 0);

  const profile nothing = make_profile("", true, nullptr);
  EXPECT_EQ(nothing.expression.number, 0);
  EXPECT_EQ(nothing.symbol_count, 0);
}

TEST(Profile, AccentsFoldInEitherSpelling) {
  // é as one character, and as e with a combining accent.
  const profile composed = make_profile("Jos\u00e9 Ma\u00e9y", true, nullptr);
  const profile combining =
      make_profile("Jose\u0301 Mae\u0301y", true, nullptr);
  EXPECT_EQ(vowels_of("Jos\u00e9 Ma\u00e9y"), "oeae");
  for (const profile* result : {&composed, &combining}) {
    EXPECT_EQ(result->expression.total, 1 + 6 + 1 + 5 + 4 + 1 + 5 + 7);
    EXPECT_EQ(result->heart.total, 6 + 5 + 1 + 5);
    EXPECT_EQ(result->symbol_count, 8);
  }
  // ß is two letters of one word; without folding it ends the word.
  EXPECT_EQ(make_profile("Stra\u00dfe", true, nullptr).symbol_count, 7);
  const profile unfolded = make_profile("Stra\u00dfe", false, nullptr);
  EXPECT_EQ(unfolded.symbol_count, 5);
  EXPECT_TRUE(unfolded.symbols[4].starts_word);
  EXPECT_EQ(unfolded.expression.total, unfolded.numbers.pythagoras_total);
}

TEST(Profile, LifePathAddsTheReducedParts) {
  const birth_date born = date_of("1990-05-17");
  const profile result = make_profile("", true, &born);
  EXPECT_EQ(result.year.number, 1);
  EXPECT_EQ(result.life_path.total, 14);
  EXPECT_EQ(result.life_path.number, 5);
  EXPECT_EQ(result.life_path.karmic_debt, 14);
  EXPECT_EQ(result.maturity.number, 5);  // expression 0

  const birth_date masters = date_of("2009-11-29");  // 11 + 11 + 11
  const profile kept = make_profile("", true, &masters);
  EXPECT_EQ(kept.life_path.total, 33);
  EXPECT_EQ(kept.life_path.number, 33);
  EXPECT_EQ(kept.birthday.number, 11);
}

TEST(Profile, BirthDatesAreRealGregorianDates) {
  for (const char* good : {"2000-02-29", "0001-01-01", "9999-12-31",
                           "2024-02-29", "1940-10-09", "2023-12-31"}) {
    birth_date date{};
    EXPECT_TRUE(parse_birth_date(good, date)) << good;
  }
  for (const char* bad :
       {"1900-02-29", "2023-02-29", "0000-01-01", "10000-01-01", "2024-13-01",
        "2024-00-10", "2024-04-31", "2024-01-00", "2024-1-01", "2024-01-01x",
        "", "2024/01/01", "+024-01-01", "2024-01-1 ", "1990-05-17\t"}) {
    birth_date date{1, 2, 3};
    EXPECT_FALSE(parse_birth_date(bad, date)) << bad;
    EXPECT_EQ(date.year, 1) << bad;
  }
  birth_date date{};
  ASSERT_TRUE(parse_birth_date("1964-01-24", date));
  EXPECT_EQ(date.year, 1964);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 24);
}

}  // namespace
