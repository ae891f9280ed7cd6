#include "core/profile.h"

#include <gtest/gtest.h>

#include "core/keywords.h"
#include "core/profile_test_support.h"

#include <string>
#include <vector>

namespace numerology::internal {

namespace {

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
  struct row {
    std::string name;
    std::vector<int> passion;
    std::vector<int> lessons;
  };
  for (const row& r : {
           row{"iri", {9}, {1, 2, 3, 4, 5, 6, 7, 8}},  // worth 9 alone
           row{"AaIi", {1, 9}, {2, 3, 4, 5, 6, 7, 8}},
           row{"hhqz", {8}, {1, 2, 3, 4, 5, 6, 7, 9}},     // 8, 8, 8 and 8
           row{"bkt hhh", {2, 8}, {1, 3, 4, 5, 6, 7, 9}},  // b, k, t: 2
           row{std::string(longest_name, 'h'), {8}, {1, 2, 3, 4, 5, 6, 7, 9}},
           row{std::string(longest_name, 'r'), {9}, {1, 2, 3, 4, 5, 6, 7, 8}},
           row{std::string(126, 'a') + "h", {1}, {2, 3, 4, 5, 6, 7, 9}},
       }) {
    for (const profile_detail detail :
         {profile_detail::table, profile_detail::working}) {
      const profile result =
          make_profile(r.name, true, nullptr, nullptr, detail);
      EXPECT_EQ(values_of(result.hidden_passion), r.passion) << r.name;
      EXPECT_EQ(values_of(result.karmic_lessons), r.lessons) << r.name;
      std::uint32_t set = 0;
      for (const int value : r.passion) set |= 1u << value;
      EXPECT_EQ(result.hidden_passion.set, set) << r.name;
    }
  }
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

TEST(Profile, NumbersOfTheNameAreThoseOfNumberName) {
  const std::string longest(longest_name, 'Z');
  for (const std::string& name :
       {std::string(""), std::string("John Lennon"), std::string("JOHN o'neil"),
        std::string("R2-D2 90210 0"), std::string("Yvy Yves"), longest,
        longest + "zz", std::string("Jos\u00e9 \u00c5ngstr\u00f6m"),
        std::string("Stra\u00dfe"), std::string("Jose\u0301"),
        std::string("bad \xC3 and \x80 bytes"), std::string("a\0b\tc", 5)}) {
    for (const bool fold : {true, false}) {
      const name_numbers expected =
          number_name(std::string_view(name).substr(0, longest_name), fold);
      for (const profile_detail detail :
           {profile_detail::table, profile_detail::numbers,
            profile_detail::working}) {
        const profile result =
            make_profile(name, fold, nullptr, nullptr, detail);
        EXPECT_EQ(result.numbers.chaldean_total, expected.chaldean_total)
            << name << fold;
        EXPECT_EQ(result.numbers.chaldean_number, expected.chaldean_number)
            << name << fold;
        EXPECT_EQ(result.numbers.pythagoras_total, expected.pythagoras_total)
            << name << fold;
        EXPECT_EQ(result.numbers.pythagoras_number, expected.pythagoras_number)
            << name << fold;
        EXPECT_EQ(result.expression.total, expected.pythagoras_total)
            << name << fold;
      }
    }
  }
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

// The life path takes only the number of the year, found its own way: it
// must be the number of the year's whole reduction, and the table's detail
// must give the full reading's.
TEST(Profile, TheLifePathTakesTheYearsReducedNumber) {
  for (const char* text :
       {"0001-01-01", "0011-11-11", "0022-02-22", "0029-12-29", "0033-03-30",
        "0999-09-09", "1143-01-31", "1144-10-19", "1900-02-28", "1999-12-31",
        "2000-02-29", "2009-11-29", "2900-04-13", "9999-12-31"}) {
    const birth_date born = date_of(text);
    for (const char* name : {"", "John Lennon", "Zz"}) {
      const profile full = make_profile(name, true, &born);
      const profile table =
          make_profile(name, true, &born, nullptr, profile_detail::table);
      EXPECT_EQ(full.year.number, reduce_keeping_masters(born.year).number);
      EXPECT_EQ(full.life_path.total,
                full.month.number + full.day.number + full.year.number)
          << text;
      EXPECT_EQ(table.life_path.number, full.life_path.number) << text;
      EXPECT_EQ(table.life_path.total, full.life_path.total) << text;
      EXPECT_EQ(table.life_path.karmic_debt, full.life_path.karmic_debt)
          << text;
      EXPECT_EQ(table.birthday.number, full.birthday.number) << text;
      EXPECT_EQ(table.maturity.number, full.maturity.number) << text;
      EXPECT_EQ(table.karmic_debts.set, full.karmic_debts.set) << text;
      EXPECT_EQ(table.year.number, 0) << text;  // the table shows none
    }
  }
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

TEST(Profile, AYIsAVowelForTheNumbersNotOnlyTheList) {
  // Sky's y has no vowel beside it in its word, though Ann's a follows it.
  const profile sky = make_profile("Sky Ann", true, nullptr);
  EXPECT_EQ(sky.heart.total, 8);
  EXPECT_EQ(sky.heart.number, 8);
  EXPECT_EQ(sky.personality.total, 13);
  EXPECT_EQ(sky.personality.number, 4);
  EXPECT_EQ(sky.personality.karmic_debt, 13);
  const profile lynn = make_profile("Lynn", true, nullptr);
  EXPECT_EQ(lynn.heart.number, 7);
  EXPECT_EQ(lynn.personality.total, 13);
  EXPECT_EQ(lynn.personality.number, 4);
}

TEST(Profile, SingleReductionDoesNotKeepMasters) {
  for (const auto& [total, single] : {std::pair{0, 0},
                                      {9, 9},
                                      {11, 2},
                                      {22, 4},
                                      {29, 2},
                                      {33, 6},
                                      {1962, 9},
                                      {1992, 3},
                                      {2147483647, 1}}) {
    const reduction reduced = reduce_to_single(total);
    EXPECT_EQ(reduced.number, single) << total;
    EXPECT_EQ(reduced.karmic_debt, 0) << total;
  }
  EXPECT_EQ(reduce_to_single(29).step_count, 2);  // 29 -> 11 -> 2
}

struct cycles_row {
  const char* born;
  std::array<int, 4> pinnacles;
  int first_pinnacle_ends;
  std::array<int, 4> challenges;
};

TEST(Profile, PinnaclesAndChallengesWorkedByHand) {
  for (const cycles_row& r : {
           // The masters of 5 + 6 and 6 + 5 are kept; life path 16 -> 7.
           cycles_row{"1949-05-15", {11, 11, 22, 1}, 29, {1, 1, 0, 0}},
           cycles_row{"1962-07-03", {1, 3, 4, 7}, 35, {4, 6, 2, 2}},
           // Month and day 11 and year 2009 -> 11 are kept in the
           // pinnacles, but the challenges take 2, 2 and 2.
           cycles_row{"2009-11-29", {22, 22, 8, 22}, 30, {0, 0, 0, 0}},
           // Day 29 -> 11 -> 2 and year 2009 -> 11 -> 2 for the challenges.
           cycles_row{"2009-05-29", {7, 22, 11, 7}, 27, {3, 0, 3, 3}},
           cycles_row{"2000-03-03", {6, 5, 11, 5}, 28, {0, 1, 1, 1}},
           cycles_row{"2003-01-03", {4, 8, 3, 6}, 27, {2, 2, 0, 4}},
           cycles_row{"2000-02-05", {7, 7, 5, 4}, 27, {3, 3, 0, 0}},
       }) {
    const birth_date born = date_of(r.born);
    const profile result = make_profile("Fog", true, &born);
    for (int index = 0; index < 4; ++index) {
      EXPECT_EQ(result.pinnacles[index].number.number, r.pinnacles[index])
          << r.born << " pinnacle " << index;
      EXPECT_EQ(result.challenges[index], r.challenges[index])
          << r.born << " challenge " << index;
    }
    const int end = r.first_pinnacle_ends;
    EXPECT_EQ(result.pinnacles[0].from_age, 0) << r.born;
    EXPECT_EQ(result.pinnacles[0].to_age, end) << r.born;
    EXPECT_EQ(result.pinnacles[1].from_age, end + 1) << r.born;
    EXPECT_EQ(result.pinnacles[1].to_age, end + 9) << r.born;
    EXPECT_EQ(result.pinnacles[2].from_age, end + 10) << r.born;
    EXPECT_EQ(result.pinnacles[2].to_age, end + 18) << r.born;
    EXPECT_EQ(result.pinnacles[3].from_age, end + 19) << r.born;
    EXPECT_EQ(result.pinnacles[3].to_age, -1) << r.born;
  }
}

TEST(Profile, PersonalNumbersOfACalendarDate) {
  struct row {
    const char* born;
    const char* on;
    int year, month, day;
  };
  for (const row& r : {
           row{"1949-05-15", "1992-07-17", 5, 3, 2},
           // The personal year changes on January 1: 2026 -> 1, 2027 -> 2.
           row{"1949-05-15", "2026-12-31", 3, 6, 1},
           row{"1949-05-15", "2027-01-01", 4, 5, 6},
           // A master month and day count as 2 and 2: 2 + 2 + 1 = 5.
           row{"1990-11-29", "2026-12-14", 5, 8, 4},
       }) {
    const birth_date born = date_of(r.born);
    const birth_date on = date_of(r.on);
    const profile result = make_profile("Fog", true, &born, &on);
    EXPECT_TRUE(result.has_calendar_date);
    EXPECT_EQ(result.personal_year.number, r.year) << r.born << " " << r.on;
    EXPECT_EQ(result.personal_month.number, r.month) << r.born << " " << r.on;
    EXPECT_EQ(result.personal_day.number, r.day) << r.born << " " << r.on;
  }
  // Without a birth date, the calendar date is kept but gives no numbers.
  const birth_date on = date_of("2026-12-14");
  const profile undated = make_profile("Fog", true, nullptr, &on);
  EXPECT_TRUE(undated.has_calendar_date);
  EXPECT_EQ(undated.personal_year.number, 0);
}

// The letter, or '-' for none.
char letter_of(const counted_symbol& letter) {
  return letter.symbol == 0 ? '-' : letter.symbol;
}

TEST(Profile, LettersAndNumbersOfTheWords) {
  struct row {
    const char* name;
    const char* letters;  // cornerstone, capstone, first vowel
    int balance;          // -1: no letters
    int subconscious;
  };
  for (const row& r : {
           row{"John Lennon", "jno", 4, 5},
           row{"Jane Paula Hill", "jea", 7, 6},  // j 1 + p 7 + h 8 = 16 -> 7
           row{"Fog", "fgo", 6, 2},              // one word
           row{"Psst Lee", "pt-", 1, 5},         // no vowel in the first word
           row{"Lynn", "lny", 3, 3},             // y is its first vowel
           row{"3 Dog Night", "dgo", 9, 7},      // the first word of letters
           row{"Ma-ry", "maa", 4, 4},            // a hyphen ends a word
           row{"1234 0", "---", -1, 0},          // no letters
       }) {
    const profile result = make_profile(r.name, true, nullptr);
    const std::string letters = {letter_of(result.cornerstone),
                                 letter_of(result.capstone),
                                 letter_of(result.first_vowel)};
    EXPECT_EQ(letters, r.letters) << r.name;
    EXPECT_EQ(result.has_letters, r.balance >= 0) << r.name;
    if (r.balance < 0) continue;
    EXPECT_EQ(result.balance.number, r.balance) << r.name;
    EXPECT_EQ(result.subconscious_self, r.subconscious) << r.name;
  }
}

TEST(Profile, RationalThoughtAndBridges) {
  const birth_date lennon_born = date_of("1940-10-09");
  const profile lennon = make_profile("John Lennon", true, &lennon_born);
  EXPECT_EQ(lennon.first_word.total, 20);            // j 1 + o 6 + h 8 + n 5
  EXPECT_EQ(lennon.rational_thought.number, 11);     // 2 + 9, kept
  EXPECT_EQ(lennon.life_path_expression_bridge, 2);  // 6 and 4
  EXPECT_EQ(lennon.heart_personality_bridge, 3);     // 8 and 5

  const birth_date cruise_born = date_of("1962-07-03");
  const profile cruise =
      make_profile("Thomas Cruise Mapother", true, &cruise_born);
  EXPECT_EQ(cruise.life_path.number, 1);
  EXPECT_EQ(cruise.expression.number, 4);
  EXPECT_EQ(cruise.heart.number, 9);
  EXPECT_EQ(cruise.personality.number, 4);
  EXPECT_EQ(cruise.life_path_expression_bridge, 3);
  EXPECT_EQ(cruise.heart_personality_bridge, 5);

  // Masters count as their single number: 22 and 33 are 4 and 6 apart by 2.
  const birth_date kumar_born = date_of("1964-01-24");
  const profile kumar = make_profile("Nikhil Kumar", true, &kumar_born);
  EXPECT_EQ(kumar.heart_personality_bridge, 2);
  EXPECT_EQ(kumar.life_path_expression_bridge, 8);  // 9 and 1

  // Without a birth date, no rational thought and no first bridge.
  const profile undated = make_profile("John Lennon", true, nullptr);
  EXPECT_EQ(undated.rational_thought.number, 0);
  EXPECT_EQ(undated.life_path_expression_bridge, 0);
  EXPECT_EQ(undated.heart_personality_bridge, 3);
}

TEST(Profile, GenerationalSuffixIsTheLastWord) {
  struct row {
    const char* name;
    const char* suffix;
  };
  for (const row& r : {
           row{"John Smith Jr", "Jr"},
           row{"John Smith jr.", "jr."},
           row{"John Smith SR.", "SR."},
           row{"Henry Ford II", "II"},
           row{"Henry Ford iii", "iii"},
           row{"Henry Ford Iv.", "Iv."},
           row{"John Smith Jr.  ", "Jr."},
           row{"John Smith\tJr", "Jr"},
           row{"Jr", ""},
           row{" \tJr.", ""},  // a name of one word keeps it
           row{"John Smith Jr..", ""},
           row{"Henry Ford IIII", ""},
           row{"Henry Ford V", ""},
           row{"John Junior", ""},
           row{"Jr Smith", ""},
           row{"John Smith,Jr", ""},
           row{"", ""},
       }) {
    EXPECT_EQ(generational_suffix(r.name), r.suffix) << r.name;
  }
  // The numbers count the suffix as typed.
  EXPECT_NE(make_profile("John Smith Jr", true, nullptr).expression.total,
            make_profile("John Smith", true, nullptr).expression.total);
}

// A school's rule against the programs' own, on a value that a source of
// that school works out (the source is named beside each row).
struct school_row {
  const char* name;
  const char* born;  // "" for none
  const char* on;    // "" for none
  school_rules rules;
  std::int32_t (*value)(const profile&);
  std::int32_t school_value;
  std::int32_t default_value;
};

std::int32_t heart_of(const profile& person) { return person.heart.number; }
std::int32_t life_path_of(const profile& person) {
  return person.life_path.number;
}
std::int32_t life_path_total_of(const profile& person) {
  return person.life_path.total;
}
std::int32_t expression_of(const profile& person) {
  return person.expression.number;
}
std::int32_t expression_total_of(const profile& person) {
  return person.expression.total;
}
std::int32_t personal_year_of(const profile& person) {
  return person.personal_year.number;
}
std::int32_t debts_of(const profile& person) {
  std::int32_t debts = 0;  // two digits a debt: 1314 for 13 and 14
  for (const int debt : values_of(person.karmic_debts)) {
    debts = debts * 100 + debt;
  }
  return debts;
}

TEST(Profile, EachSchoolsRuleGivesItsPublishedValue) {
  constexpr school_rules y_always{.y_vowel = y_rule::always};
  constexpr school_rules y_never{.y_vowel = y_rule::never};
  constexpr school_rules w_after_vowel{.w_vowel = w_rule::after_vowel};
  constexpr school_rules by_digits{.life_path = life_path_rule::digits};
  constexpr school_rules by_name{.expression = expression_rule::by_name};
  constexpr school_rules to_44{.masters = masters_rule::to_44};
  constexpr school_rules by_name_to_44{.expression = expression_rule::by_name,
                                       .masters = masters_rule::to_44};
  constexpr school_rules no_masters{.masters = masters_rule::none};
  constexpr school_rules from_birthday{.personal_year =
                                           personal_year_rule::birthday};
  constexpr school_rules debts_in_parts{.karmic_debt = karmic_debt_rule::parts};
  for (const school_row& row : {
           // Decoz counts the y of Bryan a vowel: y 7 + a 1.
           school_row{"Bryan", "", "", y_always, heart_of, 8, 1},
           // xert.org: the heart of Sally Jane Smith is a+a+e+i = 16, 7.
           school_row{"Sally Jane Smith", "", "", y_never, heart_of, 7, 5},
           // w after a vowel (o w e: 16 → 7, 11, 8): 26 → 8, whole 35 → 8.
           school_row{"Lowell Adrian Hunter", "", "", w_after_vowel, heart_of,
                      8, 3},
           // The ow of Brown and Rowling: o 6 + w 5 = 11, kept; o 6 + w 5 +
           // i 9 = 20 → 2, where w a consonant leaves 6 and 15 → 6.
           school_row{"Brown", "", "", w_after_vowel, heart_of, 11, 6},
           school_row{"J. K. Rowling", "", "", w_after_vowel, heart_of, 2, 6},
           // A w that begins its word stays a consonant: Wyatt's heart is a.
           school_row{"Wyatt", "", "", w_after_vowel, heart_of, 1, 1},
           // xert.org: 15 August 1970, 1+5+8+1+9+7+0 = 31 → 4.
           school_row{"Ann", "1970-08-15", "", by_digits, life_path_of, 4, 22},
           school_row{"Ann", "1970-08-15", "", by_digits, life_path_total_of,
                      31, 22},
           // Jane 12 → 3, Doe 15 → 6: 9 (Soul Numerology).
           school_row{"Jane Doe", "", "", by_name, expression_of, 9, 9},
           // John 20 → 2, Smith 24 → 6: 8, where the whole name gives 44.
           school_row{"John Smith", "", "", by_name, expression_total_of, 8,
                      44},
           // A school that keeps 44 keeps John Smith's whole 44...
           school_row{"John Smith", "", "", to_44, expression_of, 44, 8},
           // ...but by name, 2 + 6, never reaches it.
           school_row{"John Smith", "", "", by_name_to_44, expression_of, 8, 8},
           // Without masters the life path of 1970-08-15 is 22 → 4.
           school_row{"Ann", "1970-08-15", "", no_masters, life_path_of, 4, 22},
           // Born 23 April: 4 + 5 + 2020's 4 = 13 → 4 (inspiredcreatively)
           // from the birthday on, and by 2019 (3) before it: 12 → 3.
           school_row{"Ann", "1965-04-23", "2020-10-07", from_birthday,
                      personal_year_of, 4, 4},
           school_row{"Ann", "1965-04-23", "2020-03-01", from_birthday,
                      personal_year_of, 3, 4},
           // 1990-07-14: the life path 13/4, the birthday 14, and in the
           // parts the year's 19.
           school_row{"Ann", "1990-07-14", "", debts_in_parts, debts_of, 131419,
                      1314},
       }) {
    const std::string_view born = row.born;
    const std::string_view on = row.on;
    const birth_date born_date = born.empty() ? birth_date{} : date_of(born);
    const birth_date on_date = on.empty() ? birth_date{} : date_of(on);
    const birth_date* born_given = born.empty() ? nullptr : &born_date;
    const birth_date* on_given = on.empty() ? nullptr : &on_date;
    for (const profile_detail detail :
         {profile_detail::table, profile_detail::working}) {
      if (detail == profile_detail::table && on_given) continue;
      const profile school =
          make_profile(row.name, true, born_given, on_given, detail, row.rules);
      const profile usual =
          make_profile(row.name, true, born_given, on_given, detail);
      EXPECT_EQ(row.value(school), row.school_value) << row.name;
      EXPECT_EQ(row.value(usual), row.default_value) << row.name;
      EXPECT_EQ(school.rules, row.rules);
    }
  }
}

TEST(Profile, EachWordOfTheNameStartsAPartButADigitStandsAlone) {
  const profile person = make_profile("Jo Ann 7x", true, nullptr);
  std::string parts;
  for (std::int32_t at = 0; at < person.symbol_count; ++at) {
    if (starts_name_part(person.symbols[at]) && at > 0) parts += '|';
    parts += person.symbols[at].symbol;
  }
  EXPECT_EQ(parts, "jo|ann|7|x");
  // By name: jo 7, ann 11 (a master), 7, x 6 = 31 → 4.
  constexpr school_rules by_name{.expression = expression_rule::by_name};
  EXPECT_EQ(make_profile("Jo Ann 7x", true, nullptr, nullptr,
                         profile_detail::working, by_name)
                .expression.total,
            31);
}

TEST(Profile, TheSchoolsMastersReachEveryReduction) {
  // Nikhil Kumar's heart 22 and personality 33 (above) are 4 and 6 where a
  // school keeps no masters, and carry no karmic debt either way.
  constexpr school_rules no_masters{.masters = masters_rule::none};
  const birth_date born = date_of("1964-01-24");
  const profile kumar = make_profile("Nikhil Kumar", true, &born, nullptr,
                                     profile_detail::working, no_masters);
  EXPECT_EQ(kumar.heart.number, 4);
  EXPECT_EQ(kumar.personality.number, 6);
  for (const pinnacle& cycle : kumar.pinnacles) {
    EXPECT_LE(cycle.number.number, 9);
  }
  // Without masters the reduction still notes a karmic debt.
  EXPECT_EQ(reduce_with_masters(49, masters_rule::none).karmic_debt, 13);
  EXPECT_EQ(reduce_with_masters(44, masters_rule::to_44).number, 44);
  EXPECT_EQ(reduce_with_masters(44, masters_rule::to_33).number, 8);
  EXPECT_EQ(reduce_with_masters(1990, masters_rule::to_44).karmic_debt, 19);
  EXPECT_EQ(reduce_chaldean(38, chaldean_masters_rule::to_22).number, 11);
  EXPECT_EQ(reduce_chaldean(38, chaldean_masters_rule::none).number, 2);
  EXPECT_EQ(reduce_chaldean(13, chaldean_masters_rule::to_22).karmic_debt, 0);
}

TEST(Keywords, EveryNumberTheProfileGivesHasThreeOrFourWords) {
  const auto check = [](keyword_kind kind, std::int32_t number) {
    const std::string_view words = keywords_of(kind, number);
    int commas = 0;
    for (const char c : words) commas += c == ',';
    EXPECT_TRUE(commas == 1 || commas == 2 || commas == 3)
        << static_cast<int>(kind) << " " << number << ": " << words;
    // Beside a number, from the column of the working: 55 columns left.
    EXPECT_LE(words.size(), 50u) << number;
  };
  for (std::int32_t number = 0; number <= 9; ++number) {
    check(keyword_kind::number, number);
  }
  for (const std::int32_t master : {11, 22, 33}) {
    check(keyword_kind::number, master);
  }
  for (const std::int32_t debt : {13, 14, 16, 19}) {
    check(keyword_kind::karmic_debt, debt);
  }
  for (std::int32_t value = 1; value <= 9; ++value) {
    check(keyword_kind::karmic_lesson, value);
  }
  EXPECT_TRUE(keywords_of(keyword_kind::number, 13).empty());
  EXPECT_TRUE(keywords_of(keyword_kind::karmic_debt, 4).empty());
  EXPECT_TRUE(keywords_of(keyword_kind::karmic_lesson, 0).empty());
}

}  // namespace

}  // namespace numerology::internal
