#include "core/chaldean.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/keywords.h"
#include "core/planets.h"
#include "core/profile_test_support.h"

namespace numerology::internal {

namespace {

TEST(Chaldean, CompoundsAtTheEdgesOfTheReading) {
  struct row {
    std::int32_t total;
    std::int32_t read_as;
    std::string_view symbol;
    bool has_keywords;
  };
  for (const row& r : {row{0, 0, "", false}, row{9, 0, "", false},
                       row{10, 10, "the Wheel of Fortune", true},
                       row{16, 16, "the Shattered Citadel", true},
                       row{17, 17, "the Star of the Magi", true},
                       row{19, 19, "the Prince of Heaven", true},
                       row{21, 21, "the Crown of the Magi", true},
                       row{23, 23, "the Royal Star of the Lion", true},
                       row{27, 27, "the Sceptre", true}, row{32, 32, "", true},
                       row{33, 24, "", true}, row{42, 24, "", true},
                       row{45, 27, "the Sceptre", true}, row{51, 51, "", true},
                       row{52, 43, "", true}, row{53, 0, "", false},
                       row{1143, 0, "", false}}) {
    const compound_meaning meaning = compound_meaning_of(r.total);
    EXPECT_EQ(meaning.read_as, r.read_as) << r.total;
    EXPECT_EQ(meaning.symbol, r.symbol) << r.total;
    EXPECT_EQ(!meaning.keywords.empty(), r.has_keywords) << r.total;
  }
}

TEST(Chaldean, EveryCompoundTo52IsReadAsOneWithAMeaningOfItsOwn) {
  // Cheiro's own meanings, and how the other compounds to 52 are read.
  const std::vector<std::pair<int, int>> read_as = {
      {33, 24}, {42, 24}, {34, 25}, {35, 26}, {44, 26}, {36, 27},
      {45, 27}, {38, 29}, {47, 29}, {39, 30}, {48, 30}, {40, 31},
      {49, 31}, {41, 32}, {50, 32}, {46, 37}, {52, 43}};
  for (std::int32_t total = 10; total <= 52; ++total) {
    std::int32_t expected = total;
    for (const auto& [compound, meaning] : read_as) {
      if (compound == total) expected = meaning;
    }
    const compound_meaning meaning = compound_meaning_of(total);
    EXPECT_EQ(meaning.read_as, expected) << total;
    EXPECT_FALSE(meaning.keywords.empty()) << total;
    EXPECT_EQ(compound_meaning_of(expected).keywords, meaning.keywords);
  }
}

TEST(Chaldean, SchoolsThatKeepMastersAndRuleByRahuAndKetu) {
  constexpr school_rules masters{.chaldean_masters =
                                     chaldean_masters_rule::to_22};
  // Roshan Kumar: r2 o7 s3 h5 a1 n5 + k2 u6 m4 a1 r2 = 38 → 11, kept by
  // the calculators that keep 11 and 22; 2 in Cheiro's reading.
  EXPECT_EQ(read_chaldean(38, nullptr, false, masters).name_number, 11);
  EXPECT_EQ(read_chaldean(38, nullptr, false).name_number, 2);
  // A birth on the 29th: 11 there, 2 in Cheiro's.
  const birth_date day_29 = date_of("1990-05-29");
  EXPECT_EQ(read_chaldean(38, &day_29, false, masters).birth.number, 11);
  EXPECT_EQ(read_chaldean(38, &day_29, false).birth.number, 2);
  // 1+9+9+0+0+5+2+9 = 35 → 8 either way.
  EXPECT_EQ(read_chaldean(38, &day_29, false, masters).destiny.number, 8);

  for (const auto& [number, cheiro, vedic] :
       {std::tuple{4, "uranus", "rahu"}, std::tuple{7, "neptune", "ketu"},
        std::tuple{1, "sun", "sun"}, std::tuple{9, "mars", "mars"},
        std::tuple{0, "", ""}, std::tuple{11, "", ""}}) {
    EXPECT_EQ(ruling_planet(number, planets_rule::cheiro), cheiro);
    EXPECT_EQ(ruling_planet(number, planets_rule::vedic), vedic);
  }
}

TEST(Chaldean, BirthAndDestinyNumbers) {
  const birth_date lennon = date_of("1940-10-09");
  EXPECT_EQ(birth_number(lennon), 9);
  EXPECT_EQ(destiny_total(lennon), 24);
  EXPECT_EQ(destiny_number(lennon), 6);
  const std::array<std::int8_t, 8> digits = {1, 9, 4, 0, 1, 0, 0, 9};
  EXPECT_EQ(date_digits(lennon), digits);

  const birth_date late = date_of("0899-12-29");
  const std::array<std::int8_t, 8> late_digits = {0, 8, 9, 9, 1, 2, 2, 9};
  EXPECT_EQ(date_digits(late), late_digits);
  const chaldean_reading reading = read_chaldean(48, &late, false);
  EXPECT_EQ(reading.name_total, 48);
  EXPECT_EQ(reading.name_number, 3);
  EXPECT_TRUE(reading.has_birth_date);
  // Day 29 → 11 → 2: the reduction goes on past a master.
  EXPECT_EQ(reading.birth.step_count, 2);
  EXPECT_EQ(reading.birth.steps[0], 11);
  EXPECT_EQ(reading.birth.number, 2);
  EXPECT_EQ(birth_number(late), 2);
  // 0 + 8 + 9 + 9 + 1 + 2 + 2 + 9 = 40 → 4.
  EXPECT_EQ(reading.destiny.total, 40);
  EXPECT_EQ(reading.destiny.number, 4);
  EXPECT_EQ(destiny_number(late), 4);

  const chaldean_reading undated = read_chaldean(9, nullptr, false);
  EXPECT_FALSE(undated.has_birth_date);
  EXPECT_EQ(undated.name_number, 9);
  EXPECT_EQ(undated.destiny.number, 0);
  EXPECT_EQ(undated.grid.counts, (std::array<std::int32_t, 10>{}));
}

TEST(Chaldean, DestinyNumberOfEveryDayIsItsDigitsReduced) {
  for (std::int32_t year = 1; year <= 9999; year += 7) {
    for (std::int32_t month = 1; month <= 12; ++month) {
      for (std::int32_t day = 1; day <= 31; ++day) {
        const birth_date date{year, month, day};
        ASSERT_EQ(destiny_number(date),
                  reduce_to_single(destiny_total(date)).number)
            << year << '-' << month << '-' << day;
      }
    }
  }
}

// The words that the JSON object writes as they are, with no escapes:
// letters, spaces, commas, hyphens and apostrophes.
bool plain_words(std::string_view text) {
  for (const char byte : text) {
    const bool letter =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    if (!letter && byte != ' ' && byte != ',' && byte != '-' && byte != '\'') {
      return false;
    }
  }
  return true;
}

TEST(Chaldean, WordsNeedNoEscapes) {
  for (std::int32_t total = 0; total <= 60; ++total) {
    const compound_meaning meaning = compound_meaning_of(total);
    EXPECT_TRUE(plain_words(meaning.symbol)) << total;
    EXPECT_TRUE(plain_words(meaning.keywords)) << total;
    EXPECT_TRUE(plain_words(keywords_of(keyword_kind::chaldean, total % 10)));
  }
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    EXPECT_TRUE(plain_words(lo_shu_line_at(index).name)) << index;
  }
}

TEST(Chaldean, PlanetKeywordsForEveryNumber) {
  for (std::int32_t number = 1; number <= 9; ++number) {
    EXPECT_FALSE(keywords_of(keyword_kind::chaldean, number).empty());
  }
  EXPECT_TRUE(keywords_of(keyword_kind::chaldean, 0).empty());
}

// The bits of the lines named by their digits.
std::uint32_t lines(std::initializer_list<std::string_view> named) {
  std::uint32_t bits = 0;
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    const lo_shu_line line = lo_shu_line_at(index);
    std::string digits;
    for (const std::int8_t digit : line.digits) {
      digits += static_cast<char>('0' + digit);
    }
    for (const std::string_view name : named) {
      if (name == digits) bits |= 1u << index;
    }
  }
  return bits;
}

TEST(Chaldean, LoShuGrid) {
  struct row {
    std::string_view date;
    bool with_numbers;
    std::array<std::int32_t, 10> counts;
    std::vector<int> missing;
    std::uint32_t full;
    std::uint32_t empty;
  };
  const row rows[] = {
      {"1940-10-09",
       false,
       {0, 2, 0, 0, 1, 0, 0, 0, 0, 2},
       {2, 3, 5, 6, 7, 8},
       0,
       lines({"357", "276", "258"})},
      // The birth number 9 and the destiny number 6 join the grid.
      {"1940-10-09",
       true,
       {0, 2, 0, 0, 1, 0, 1, 0, 0, 3},
       {2, 3, 5, 7, 8},
       0,
       lines({"357", "258"})},
      // Eight digits missing, five lines empty.
      {"2002-02-20",
       false,
       {0, 0, 4, 0, 0, 0, 0, 0, 0, 0},
       {1, 3, 4, 5, 6, 7, 8, 9},
       0,
       lines({"357", "816", "438", "951", "456"})},
      // A digit four times.
      {"1111-02-03",
       false,
       {0, 4, 1, 1, 0, 0, 0, 0, 0, 0},
       {4, 5, 6, 7, 8, 9},
       0,
       lines({"456"})},
      // Each line full.
      {"2492-09-04",
       false,
       {0, 0, 2, 0, 2, 0, 0, 0, 0, 2},
       {1, 3, 5, 6, 7, 8},
       lines({"492"}),
       lines({"357", "816"})},
      {"1357-03-05",
       false,
       {0, 1, 0, 2, 0, 2, 0, 1, 0, 0},
       {2, 4, 6, 8, 9},
       lines({"357"}),
       lines({"492"})},
      {"1816-06-18",
       false,
       {0, 3, 0, 0, 0, 0, 2, 0, 2, 0},
       {2, 3, 4, 5, 7, 9},
       lines({"816"}),
       lines({"492", "357"})},
      {"1843-08-04",
       false,
       {0, 1, 0, 1, 2, 0, 0, 0, 2, 0},
       {2, 5, 6, 7, 9},
       lines({"438"}),
       lines({"276"})},
      {"1995-01-15",
       false,
       {0, 3, 0, 0, 0, 2, 0, 0, 0, 2},
       {2, 3, 4, 6, 7, 8},
       lines({"951"}),
       lines({"438", "276"})},
      {"2276-07-26",
       false,
       {0, 0, 3, 0, 0, 0, 2, 2, 0, 0},
       {1, 3, 4, 5, 8, 9},
       lines({"276"}),
       lines({"438", "951"})},
      {"1456-04-05",
       false,
       {0, 1, 0, 0, 2, 2, 1, 0, 0, 0},
       {2, 3, 7, 8, 9},
       lines({"456"}),
       0},
      {"2058-05-28",
       false,
       {0, 0, 2, 0, 0, 2, 0, 0, 2, 0},
       {1, 3, 4, 6, 7, 9},
       lines({"258"}),
       0},
      // Several lines full at once.
      {"2345-06-17",
       false,
       {0, 1, 1, 1, 1, 1, 1, 1, 0, 0},
       {8, 9},
       lines({"357", "276", "456"}),
       0},
  };
  for (const row& r : rows) {
    const lo_shu_grid grid = lo_shu_grid_of(date_of(r.date), r.with_numbers);
    EXPECT_EQ(grid.with_numbers, r.with_numbers) << r.date;
    EXPECT_EQ(grid.counts, r.counts) << r.date;
    EXPECT_EQ(values_of(grid.missing), r.missing) << r.date;
    EXPECT_EQ(grid.full_lines, r.full) << r.date;
    EXPECT_EQ(grid.empty_lines, r.empty) << r.date;
  }
}

TEST(Chaldean, LoShuSquare) {
  // Every row, column and diagonal of the square adds up to 15, and each
  // line of the table is one of them.
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    const lo_shu_line line = lo_shu_line_at(index);
    EXPECT_EQ(line.digits[0] + line.digits[1] + line.digits[2], 15);
    EXPECT_FALSE(line.name.empty());
  }
  EXPECT_EQ(lines({"492", "357", "816", "438", "951", "276", "456", "258"}),
            0xFFu);
  const std::vector<std::int32_t> square = {4, 9, 2, 3, 5, 7, 8, 1, 6};
  std::vector<std::int32_t> cells;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      cells.push_back(lo_shu_digit_at(row, column));
    }
  }
  EXPECT_EQ(cells, square);
}

}  // namespace

}  // namespace numerology::internal
