#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "numerology/numerology.h"
#include "numerology/numerology.hpp"

namespace {

const std::string lennon = "John Lennon";
const numerology_date lennon_born{1940, 10, 9};

TEST(CInterface, GivesTheNumbersOfANameAndAProfile) {
  numerology_numbers numbers;
  ASSERT_EQ(numerology_numbers_of(lennon.data(), lennon.size(), 0, &numbers),
            NUMEROLOGY_OK);
  EXPECT_EQ(numbers.chaldean_total, 48);
  EXPECT_EQ(numbers.chaldean_number, 3);
  EXPECT_EQ(numbers.pythagoras_total, 49);
  EXPECT_EQ(numbers.pythagoras_number, 4);
  EXPECT_STREQ(numbers.planet, "jupiter");

  numerology_profile person;
  ASSERT_EQ(numerology_profile_of(lennon.data(), lennon.size(), &lennon_born,
                                  nullptr, 0, &person),
            NUMEROLOGY_OK);
  EXPECT_EQ(person.life_path.number, 6);
  EXPECT_EQ(person.expression.total, 49);
  EXPECT_EQ(person.expression.number, 4);
  EXPECT_EQ(person.expression.karmic_debt, 13);
  EXPECT_EQ(person.heart.number, 8);
  EXPECT_EQ(person.personality.number, 5);
  EXPECT_EQ(person.birthday.number, 9);
  EXPECT_EQ(person.maturity.number, 1);
  ASSERT_EQ(person.karmic_lesson_count, 4);
  EXPECT_EQ(person.karmic_lessons[0], 2);
  EXPECT_EQ(person.karmic_lessons[3], 9);
  ASSERT_EQ(person.karmic_debt_count, 1);
  EXPECT_EQ(person.karmic_debts[0], 13);
  EXPECT_EQ(person.has_birth_date, 1);
}

TEST(CInterface, FoldsAccentsUnlessAskedToKeepThem) {
  const std::string jose = "Jos\xC3\xA9";
  numerology_numbers folded;
  numerology_numbers kept;
  ASSERT_EQ(numerology_numbers_of(jose.data(), jose.size(), 0, &folded), 0);
  ASSERT_EQ(numerology_numbers_of(jose.data(), jose.size(),
                                  NUMEROLOGY_KEEP_ACCENTS, &kept),
            0);
  EXPECT_EQ(folded.pythagoras_total, 13);  // j o s e: 1 + 6 + 1 + 5
  EXPECT_EQ(kept.pythagoras_total, 8);     // the é counts for nothing
}

TEST(CInterface, RefusesWhatTheProgramsRefuse) {
  const std::string longest(127, 'a');
  const std::string too_long(128, 'a');
  numerology_numbers numbers;
  numerology_profile person;
  EXPECT_EQ(numerology_numbers_of(longest.data(), longest.size(), 0, &numbers),
            NUMEROLOGY_OK);
  EXPECT_EQ(
      numerology_numbers_of(too_long.data(), too_long.size(), 0, &numbers),
      NUMEROLOGY_NAME_TOO_LONG);
  const numerology_date not_real[] = {{2023, 2, 29}, {1900, 2, 29},
                                      {0, 1, 1},     {10000, 1, 1},
                                      {2000, 13, 1}, {2000, 4, 31}};
  for (const numerology_date& date : not_real) {
    EXPECT_EQ(numerology_profile_of("Fog", 3, &date, nullptr, 0, &person),
              NUMEROLOGY_BAD_DATE)
        << date.year << '-' << date.month << '-' << date.day;
  }
  const numerology_date leap{2000, 2, 29};
  EXPECT_EQ(numerology_profile_of("Fog", 3, &leap, nullptr, 0, &person), 0);
  EXPECT_EQ(numerology_numbers_of(nullptr, 1, 0, &numbers), NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_numbers_of("Fog", 3, 0, nullptr), NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_numbers_of(nullptr, 0, 0, &numbers), NUMEROLOGY_OK);
  EXPECT_STREQ(numerology_message(NUMEROLOGY_NAME_TOO_LONG),
               "the name is longer than 127 bytes");
}

TEST(CInterface, ParsesDatesAsTheProgramsDo) {
  numerology_date date{1, 2, 3};
  EXPECT_EQ(numerology_parse_date("1940-10-09", 10, &date), NUMEROLOGY_OK);
  EXPECT_EQ(date.year, 1940);
  EXPECT_EQ(date.month, 10);
  EXPECT_EQ(date.day, 9);
  for (const char* text : {"1940-10-9", "1940-02-30", "", "1940-10-09 "}) {
    numerology_date kept{1, 2, 3};
    EXPECT_EQ(numerology_parse_date(text, std::strlen(text), &kept),
              NUMEROLOGY_BAD_DATE)
        << text;
    EXPECT_EQ(kept.year, 1);
  }
}

TEST(CInterface, ReadsDatesAsPeopleWriteThemAndSaysWhyNot) {
  struct date_case {
    const char* text;
    uint32_t flags;
    int result;
    numerology_date date;
    const char* reason;
  };
  const date_case cases[] = {
      {"1940-10-09", 0, NUMEROLOGY_OK, {1940, 10, 9}, ""},
      {" 09.10.1940 00:00 ", 0, NUMEROLOGY_OK, {1940, 10, 9}, ""},
      {"14/05/1990", NUMEROLOGY_DAY_FIRST, NUMEROLOGY_OK, {1990, 5, 14}, ""},
      {"5/14/1990", NUMEROLOGY_MONTH_FIRST, NUMEROLOGY_OK, {1990, 5, 14}, ""},
      {"  ", 0, NUMEROLOGY_NO_DATE, {0, 0, 0}, ""},
      {"1990-02-30",
       0,
       NUMEROLOGY_BAD_DATE,
       {0, 0, 0},
       "February 1990 has 28 days"},
      {"14/05/1990", 0, NUMEROLOGY_OK, {1990, 5, 14}, ""},
      {"09/10/1940",
       0,
       NUMEROLOGY_BAD_DATE,
       {0, 0, 0},
       "say --date-order dmy or mdy"},
  };
  for (const date_case& given : cases) {
    numerology_date date{0, 0, 0};
    char reason[NUMEROLOGY_LONGEST_REASON] = "";
    EXPECT_EQ(numerology_read_date(given.text, std::strlen(given.text),
                                   given.flags, &date, reason),
              given.result)
        << given.text;
    EXPECT_EQ(date.year, given.date.year) << given.text;
    EXPECT_EQ(date.month, given.date.month) << given.text;
    EXPECT_EQ(date.day, given.date.day) << given.text;
    EXPECT_STREQ(reason, given.reason) << given.text;
  }
}
TEST(CInterface, GivesTheCyclesTheNameAndTheYearOfAReading) {
  numerology_profile person;
  const std::string cruise = "Thomas Cruise Mapother";
  const numerology_date cruise_born{1962, 7, 3};
  const numerology_date today{2026, 12, 14};
  ASSERT_EQ(numerology_profile_of(cruise.data(), cruise.size(), &cruise_born,
                                  &today, 0, &person),
            NUMEROLOGY_OK);
  EXPECT_EQ(std::vector<int32_t>(person.challenges, person.challenges + 4),
            (std::vector<int32_t>{4, 6, 2, 2}));
  EXPECT_EQ(person.life_path_expression_bridge, 3);
  EXPECT_EQ(person.heart_personality_bridge, 5);
  EXPECT_EQ(person.cornerstone.letter, 't');
  EXPECT_EQ(person.cornerstone.worth, 2);
  EXPECT_EQ(person.capstone.letter, 's');
  EXPECT_EQ(person.first_vowel.letter, 'o');
  EXPECT_EQ(person.first_vowel.worth, 6);
  EXPECT_EQ(person.has_calendar_date, 1);
  EXPECT_EQ(person.calendar_date.day, 14);

  const numerology_date fog_born{1949, 5, 15};
  const numerology_date on{1992, 7, 17};
  ASSERT_EQ(numerology_profile_of("Fog", 3, &fog_born, &on, 0, &person), 0);
  EXPECT_EQ(person.pinnacles[0].number.number, 11);
  EXPECT_EQ(person.pinnacles[2].number.number, 22);
  EXPECT_EQ(person.pinnacles[0].to_age, 29);
  EXPECT_EQ(person.pinnacles[3].from_age, 48);
  EXPECT_EQ(person.pinnacles[3].to_age, -1);
  EXPECT_EQ(person.personal_year.number, 5);
  EXPECT_EQ(person.personal_month.number, 3);
  EXPECT_EQ(person.personal_day.number, 2);

  const numerology_date not_real{1992, 2, 30};
  EXPECT_EQ(numerology_profile_of("Fog", 3, &fog_born, &not_real, 0, &person),
            NUMEROLOGY_BAD_DATE);
  ASSERT_EQ(numerology_profile_of("---", 3, nullptr, nullptr, 0, &person), 0);
  EXPECT_EQ(person.has_letters, 0);
  EXPECT_EQ(person.cornerstone.letter, 0);
}

using text_writer = int (*)(const char*, size_t, const numerology_date*,
                            const numerology_date*, uint32_t, char*, size_t,
                            size_t*);

// Every capacity from 0 to the one needed, each in a heap block of exactly
// that size, so that AddressSanitizer sees any byte written past it.
void check_every_capacity(text_writer write, const std::string& name,
                          const numerology_date* date) {
  size_t needed = 0;
  ASSERT_EQ(
      write(name.data(), name.size(), date, nullptr, 0, nullptr, 0, &needed),
      NUMEROLOGY_BUFFER_TOO_SMALL);
  ASSERT_GT(needed, 0u);
  ASSERT_LE(needed, size_t{NUMEROLOGY_LONGEST_TEXT});
  std::string whole;
  for (size_t capacity = 0; capacity <= needed + 1; ++capacity) {
    const auto buffer = std::make_unique<char[]>(capacity);
    std::memset(buffer.get(), '#', capacity);
    size_t size = 0;
    const int result = write(name.data(), name.size(), date, nullptr, 0,
                             buffer.get(), capacity, &size);
    EXPECT_EQ(size, needed);
    if (capacity <= needed) {
      ASSERT_EQ(result, NUMEROLOGY_BUFFER_TOO_SMALL) << capacity;
      const std::string untouched(capacity, '#');
      ASSERT_EQ(std::string(buffer.get(), capacity), untouched) << capacity;
    } else {
      ASSERT_EQ(result, NUMEROLOGY_OK);
      EXPECT_EQ(buffer[needed], '\0');
      whole.assign(buffer.get(), needed);
    }
  }
  EXPECT_EQ(whole.size(), needed);
  EXPECT_EQ(std::strlen(whole.c_str()), needed);
}

TEST(CInterface, WritesTheReportAndJsonOnlyWhenTheyFit) {
  const std::string longest_name(127, 'y');
  check_every_capacity(numerology_report, lennon, &lennon_born);
  check_every_capacity(numerology_json, lennon, &lennon_born);
  check_every_capacity(numerology_report, longest_name, nullptr);
  check_every_capacity(numerology_json, longest_name, nullptr);
}

TEST(CInterface, TextWritersRefuseAsTheProfileDoes) {
  const std::string too_long(128, 'a');
  const numerology_date not_real{2023, 2, 29};
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  EXPECT_EQ(numerology_json(too_long.data(), too_long.size(), nullptr, nullptr,
                            0, buffer, sizeof buffer, &size),
            NUMEROLOGY_NAME_TOO_LONG);
  EXPECT_EQ(numerology_report("Fog", 3, &not_real, nullptr, 0, buffer,
                              sizeof buffer, &size),
            NUMEROLOGY_BAD_DATE);
  EXPECT_EQ(numerology_report("Fog", 3, nullptr, nullptr, 0, buffer,
                              sizeof buffer, nullptr),
            NUMEROLOGY_MISUSE);
  // numerology-profile has no report for a name of which nothing counts,
  // though the name still has its numbers, all zero.
  for (const std::string nothing : {"", "!? 0", "\xCE\xA9"}) {
    EXPECT_EQ(numerology_report(nothing.data(), nothing.size(), nullptr,
                                nullptr, 0, buffer, sizeof buffer, &size),
              NUMEROLOGY_NOTHING_TO_COUNT);
    EXPECT_EQ(numerology_json(nothing.data(), nothing.size(), &not_real,
                              nullptr, 0, buffer, sizeof buffer, &size),
              NUMEROLOGY_BAD_DATE);
    EXPECT_FALSE(numerology::write_json(nothing, nullptr, nullptr, {}, buffer,
                                        sizeof buffer));
    numerology_profile person;
    EXPECT_EQ(numerology_profile_of(nothing.data(), nothing.size(), nullptr,
                                    nullptr, 0, &person),
              NUMEROLOGY_OK);
    EXPECT_EQ(person.name.pythagoras_total, 0);
  }
  EXPECT_STREQ(numerology_message(NUMEROLOGY_NOTHING_TO_COUNT),
               "the name has no letter or digit to count");
}

TEST(CppInterface, AgreesWithTheCInterface) {
  const numerology::date born{1940, 10, 9};
  const std::optional<numerology::profile> person =
      numerology::profile_of(lennon, &born);
  ASSERT_TRUE(person);
  numerology_profile c_person;
  ASSERT_EQ(numerology_profile_of(lennon.data(), lennon.size(), &lennon_born,
                                  nullptr, 0, &c_person),
            0);
  EXPECT_EQ(person->life_path.number, c_person.life_path.number);
  EXPECT_EQ(person->maturity.total, c_person.maturity.total);
  EXPECT_EQ(person->name.planet, "jupiter");
  EXPECT_EQ(person->hidden_passion.count, c_person.hidden_passion_count);

  char cpp_text[numerology::longest_text];
  char c_text[NUMEROLOGY_LONGEST_TEXT];
  size_t c_size = 0;
  const std::optional<std::size_t> size = numerology::write_json(
      lennon, &born, nullptr, {}, cpp_text, sizeof cpp_text);
  ASSERT_TRUE(size);
  ASSERT_EQ(numerology_json(lennon.data(), lennon.size(), &lennon_born, nullptr,
                            0, c_text, sizeof c_text, &c_size),
            0);
  EXPECT_EQ(std::string(cpp_text, *size), std::string(c_text, c_size));
  EXPECT_NE(std::string(cpp_text, *size).find("\"life_path\":6"),
            std::string::npos);
}

TEST(CppInterface, RefusesAndReportsTheNeededSize) {
  EXPECT_FALSE(numerology::numbers_of(std::string(128, 'a')));
  EXPECT_FALSE(numerology::parse_date("1990-02-29"));
  const numerology::date not_real{1990, 2, 29};
  EXPECT_FALSE(numerology::profile_of("Fog", &not_real));
  char small[10] = "untouched";
  const std::optional<std::size_t> size = numerology::write_report(
      "Fog", nullptr, nullptr, {}, small, sizeof small);
  ASSERT_TRUE(size);
  EXPECT_GT(*size, sizeof small);
  EXPECT_STREQ(small, "untouched");
  EXPECT_EQ(numerology::version(), numerology_version());
}

}  // namespace
