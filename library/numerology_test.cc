#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/chaldean.h"
#include "core/keywords.h"
#include "numerology/numerology.h"
#include "numerology/numerology.hpp"

namespace numerology::internal {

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
       NUMEROLOGY_TWO_WAY_DATE,
       {0, 0, 0},
       "the day and the month could be either way round"},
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
    if (given.result == NUMEROLOGY_BAD_DATE) {
      EXPECT_STREQ(numerology_last_message(), given.reason);
    }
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
            NUMEROLOGY_BAD_CALENDAR_DATE);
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
  for (const std::string nothing : {"", "!? 0"}) {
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

TEST(CInterface, SaysWhichInputIsRefusedAndWhy) {
  const numerology_date real{1990, 5, 14};
  const numerology_date earlier{1990, 5, 13};
  const numerology_date not_real{1990, 2, 29};
  numerology_profile person;
  numerology_numbers numbers;
  numerology_date read;
  struct refusal {
    int result;
    const char* message;
  };
  const std::string too_long(128, 'a');
  size_t size = 0;
  // Each call, and what it gives; the thread's last message is checked
  // right after it.
  const std::vector<std::pair<std::function<int()>, refusal>> cases = {
      {[&] {
         return numerology_profile_of("Fog", 3, &not_real, &real, 0, &person);
       },
       {NUMEROLOGY_BAD_BIRTH_DATE,
        "the birth date is not a real date from 0001-01-01 to 9999-12-31"}},
      {[&] {
         return numerology_profile_of("Fog", 3, &real, &not_real, 0, &person);
       },
       {NUMEROLOGY_BAD_CALENDAR_DATE,
        "the calendar date is not a real date from 0001-01-01 to "
        "9999-12-31"}},
      {[&] {
         return numerology_profile_of("Fog", 3, &real, &earlier, 0, &person);
       },
       {NUMEROLOGY_BEFORE_BIRTH, "the calendar date is before the birth date"}},
      {[&] {
         return numerology_numbers_of(too_long.data(), too_long.size(), 0,
                                      &numbers);
       },
       {NUMEROLOGY_NAME_TOO_LONG, "the name is longer than 127 bytes"}},
      {[&] { return numerology_numbers_of("Fog", 3, 0xFFFFFFFFu, &numbers); },
       {NUMEROLOGY_MISUSE, "a flag that this call does not take"}},
      {[&] {
         return numerology_numbers_of("Fog", 3, NUMEROLOGY_PROFILE, &numbers);
       },
       {NUMEROLOGY_MISUSE, "a flag that this call does not take"}},
      {[&] {
         return numerology_profile_of(
             "Fog", 3, nullptr, nullptr,
             NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST, &person);
       },
       {NUMEROLOGY_MISUSE, "the flags say both day first and month first"}},
      {[&] {
         return numerology_report("Fog", 3, nullptr, nullptr,
                                  NUMEROLOGY_JSON_LINES, nullptr, 0, &size);
       },
       {NUMEROLOGY_MISUSE, "a flag that this call does not take"}},
      {[&] {
         return numerology_read_date(
             "14/05/1990", 10, NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST,
             &read, nullptr);
       },
       {NUMEROLOGY_MISUSE, "the flags say both day first and month first"}},
      {[&] {
         return numerology_read_date("1990-05-14", 10, NUMEROLOGY_JSON_LINES,
                                     &read, nullptr);
       },
       {NUMEROLOGY_MISUSE, "a flag that this call does not take"}},
      {[&] { return numerology_parse_date("14.05.1990", 10, &read); },
       {NUMEROLOGY_BAD_DATE,
        "not a real date from 0001-01-01 to 9999-12-31 in the form "
        "YYYY-MM-DD"}},
      {[&] { return numerology_numbers_of(nullptr, 3, 0, &numbers); },
       {NUMEROLOGY_MISUSE, "a pointer that is needed is null"}},
  };
  for (const auto& [call, expected] : cases) {
    EXPECT_EQ(call(), expected.result) << expected.message;
    EXPECT_STREQ(numerology_last_message(), expected.message);
  }
  // The flags of reading, one word for every call, are taken by each.
  const uint32_t reading = NUMEROLOGY_KEEP_ACCENTS | NUMEROLOGY_DAY_FIRST;
  EXPECT_EQ(numerology_numbers_of("Fog", 3, reading, &numbers), NUMEROLOGY_OK);
  EXPECT_EQ(numerology_read_date("14/05/1990", 10, reading, &read, nullptr),
            NUMEROLOGY_OK);
  // The message is the last refusal's: each call again, checked at once.
  EXPECT_EQ(numerology_profile_of("Fog", 3, &real, &earlier, 0, &person),
            NUMEROLOGY_BEFORE_BIRTH);
  EXPECT_STREQ(numerology_last_message(),
               "the calendar date is before the birth date");
  EXPECT_EQ(numerology_profile_of("Fog", 3, &real, &real, 0, &person),
            NUMEROLOGY_OK);
  EXPECT_EQ(numerology_numbers_of("Fog", 3, 0xFFFFFFFFu, &numbers),
            NUMEROLOGY_MISUSE);
  EXPECT_STREQ(numerology_last_message(),
               "a flag that this call does not take");
  EXPECT_STRNE(numerology_message(NUMEROLOGY_BAD_BIRTH_DATE),
               numerology_message(NUMEROLOGY_BAD_CALENDAR_DATE));
}

TEST(CInterface, ReadsANameThatIsNotUtf8AsWindows1252) {
  // "José" in Windows-1252, and "Ñandú" too: the same numbers as in UTF-8.
  const std::pair<std::string, std::string> names[] = {
      {"Jos\xE9", "Jos\xC3\xA9"},
      {"\xD1"
       "and\xFA",
       "\xC3\x91"
       "and\xC3\xBA"}};
  for (const auto& [legacy, utf8] : names) {
    numerology_numbers from_legacy;
    numerology_numbers from_utf8;
    ASSERT_EQ(
        numerology_numbers_of(legacy.data(), legacy.size(), 0, &from_legacy),
        NUMEROLOGY_OK);
    ASSERT_EQ(numerology_numbers_of(utf8.data(), utf8.size(), 0, &from_utf8),
              NUMEROLOGY_OK);
    EXPECT_EQ(from_legacy.chaldean_total, from_utf8.chaldean_total);
    EXPECT_EQ(from_legacy.pythagoras_total, from_utf8.pythagoras_total);
    char legacy_json[NUMEROLOGY_LONGEST_TEXT];
    char utf8_json[NUMEROLOGY_LONGEST_TEXT];
    size_t legacy_size = 0;
    size_t utf8_size = 0;
    ASSERT_EQ(numerology_json(legacy.data(), legacy.size(), nullptr, nullptr, 0,
                              legacy_json, sizeof legacy_json, &legacy_size),
              NUMEROLOGY_OK);
    ASSERT_EQ(numerology_json(utf8.data(), utf8.size(), nullptr, nullptr, 0,
                              utf8_json, sizeof utf8_json, &utf8_size),
              NUMEROLOGY_OK);
    EXPECT_EQ(std::string(legacy_json, legacy_size),
              std::string(utf8_json, utf8_size));
  }
  numerology_numbers jose;
  ASSERT_EQ(numerology_numbers_of("Jos\xE9", 4, 0, &jose), NUMEROLOGY_OK);
  EXPECT_EQ(jose.chaldean_total, 16);
  // 127 bytes of é in Windows-1252 are 254 bytes of UTF-8: too long.
  const std::string accents(127, '\xE9');
  EXPECT_EQ(numerology_numbers_of(accents.data(), accents.size(), 0, &jose),
            NUMEROLOGY_NAME_TOO_LONG);
}

TEST(CInterface, RefusesDamagedUtf8InEveryCallOfAName) {
  // "José García" with a stray byte after it: read as Windows-1252 it
  // would be "JosÃ© GarcÃ­a", with other numbers.
  const std::string damaged =
      "Jos\xC3\xA9 Garc\xC3\xAD"
      "a\xA0";
  const char* const reason =
      "the name is damaged UTF-8: byte 14 (0xA0) is not part of a UTF-8 "
      "character";
  numerology_numbers numbers;
  numerology_profile person;
  numerology_chaldean chaldean;
  char text[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  const std::function<int()> calls[] = {
      [&] {
        return numerology_numbers_of(damaged.data(), damaged.size(), 0,
                                     &numbers);
      },
      [&] {
        return numerology_profile_of(damaged.data(), damaged.size(), nullptr,
                                     nullptr, 0, &person);
      },
      [&] {
        return numerology_report(damaged.data(), damaged.size(), nullptr,
                                 nullptr, 0, text, sizeof text, &size);
      },
      [&] {
        return numerology_json(damaged.data(), damaged.size(), nullptr, nullptr,
                               0, text, sizeof text, &size);
      },
      [&] {
        return numerology_chaldean_of(damaged.data(), damaged.size(), nullptr,
                                      0, &chaldean);
      },
  };
  for (const auto& call : calls) {
    EXPECT_EQ(call(), NUMEROLOGY_DAMAGED_TEXT);
    EXPECT_STREQ(numerology_last_message(), reason);
  }
  EXPECT_EQ(NUMEROLOGY_DAMAGED_TEXT, 14);
  EXPECT_STREQ(numerology_message(NUMEROLOGY_DAMAGED_TEXT),
               "the name is damaged UTF-8: UTF-8 with a byte that is not");
  // With no character of several bytes it is Windows-1252, as before.
  EXPECT_EQ(numerology_numbers_of("Jos\xE9 Garc\xED"
                                  "a\xA0",
                                  13, 0, &numbers),
            NUMEROLOGY_OK);
  EXPECT_EQ(numerology_numbers_of(damaged.data(), damaged.size(),
                                  NUMEROLOGY_KEEP_ACCENTS, &numbers),
            NUMEROLOGY_DAMAGED_TEXT);
}

TEST(CInterface, GivesKeywordsPlanetsAndItsVersion) {
  EXPECT_STREQ(numerology_keywords(NUMEROLOGY_KEYWORDS_NUMBER, 1),
               "independence, leadership, beginnings");
  EXPECT_STRNE(numerology_keywords(NUMEROLOGY_KEYWORDS_KARMIC_DEBT, 13), "");
  EXPECT_STRNE(numerology_keywords(NUMEROLOGY_KEYWORDS_KARMIC_LESSON, 9), "");
  EXPECT_STREQ(numerology_keywords(NUMEROLOGY_KEYWORDS_KARMIC_DEBT, 1), "");
  EXPECT_STREQ(numerology_keywords(NUMEROLOGY_KEYWORDS_GRID_MISSING, 5),
               "balance, steadiness, will");
  EXPECT_STREQ(numerology_keywords(NUMEROLOGY_KEYWORDS_GRID_MISSING, 0), "");
  EXPECT_STREQ(numerology_keywords(4, 1), "");
  EXPECT_STREQ(numerology_keywords(-1, 1), "");
  EXPECT_STREQ(numerology_planet(3), "jupiter");
  EXPECT_STREQ(numerology_planet(0), "");
  EXPECT_STREQ(numerology_planet(10), "");
  EXPECT_EQ(numerology_version_number(), NUMEROLOGY_VERSION_NUMBER);
  EXPECT_EQ(NUMEROLOGY_VERSION_NUMBER, NUMEROLOGY_VERSION_MAJOR * 1000000 +
                                           NUMEROLOGY_VERSION_MINOR * 1000 +
                                           NUMEROLOGY_VERSION_PATCH);
  EXPECT_EQ(std::to_string(NUMEROLOGY_VERSION_MAJOR) + "." +
                std::to_string(NUMEROLOGY_VERSION_MINOR) + "." +
                std::to_string(NUMEROLOGY_VERSION_PATCH),
            numerology_version());
}

TEST(CInterface, RefusesATableCalledOutOfTurn) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  EXPECT_EQ(numerology_table_start(table, 1u << 11), NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_table_start(
                table, NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST),
            NUMEROLOGY_MISUSE);
  ASSERT_EQ(numerology_table_start(table, NUMEROLOGY_PROFILE), NUMEROLOGY_OK);
  int64_t line = 0;
  char message[NUMEROLOGY_LONGEST_FAULT];
  EXPECT_EQ(numerology_table_fault(table, &line, message), NUMEROLOGY_MISUSE);
  EXPECT_STREQ(numerology_last_message(), "no fault is pending");
  char rows[NUMEROLOGY_LONGEST_ROW];
  size_t written = 0;
  int64_t count = 0;
  EXPECT_EQ(numerology_table_rows(table, rows, sizeof rows, &written, &count),
            NUMEROLOGY_NEEDS_INPUT);
  const std::string list = "Fog\t1990-02-30\nAda";
  size_t taken = 0;
  ASSERT_EQ(numerology_table_feed(table, list.data(), list.size(), 1, &taken),
            NUMEROLOGY_OK);
  EXPECT_EQ(numerology_table_feed(table, list.data(), list.size(), 1, &taken),
            NUMEROLOGY_MISUSE);
  ASSERT_EQ(numerology_table_rows(table, rows, sizeof rows, &written, &count),
            NUMEROLOGY_LINE_FAULT);
  ASSERT_EQ(numerology_table_fault(table, &line, message), NUMEROLOGY_OK);
  EXPECT_EQ(line, 1);
  // The last rows come with NUMEROLOGY_END, which is given again after.
  EXPECT_EQ(numerology_table_rows(table, rows, sizeof rows, &written, &count),
            NUMEROLOGY_END);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(numerology_table_fault(table, &line, message), NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_table_rows(table, rows, sizeof rows, &written, &count),
            NUMEROLOGY_END);
  EXPECT_EQ(count, 0);
}

// The table of `input` with `flags`, fed at once: its bytes, then each
// fault as "LINE: MESSAGE".
std::string table_of(std::string_view input, uint32_t flags) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  if (numerology_table_start(table, flags) != NUMEROLOGY_OK) return "refused";
  std::string bytes;
  std::string faults;
  std::vector<char> rows(NUMEROLOGY_LONGEST_SHEET_ROW);
  for (;;) {
    size_t written = 0;
    int64_t count = 0;
    const int result = numerology_table_rows(table, rows.data(), rows.size(),
                                             &written, &count);
    bytes.append(rows.data(), written);
    if (result == NUMEROLOGY_END) break;
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      size_t taken = 0;
      EXPECT_EQ(
          numerology_table_feed(table, input.data(), input.size(), 1, &taken),
          NUMEROLOGY_OK);
      EXPECT_EQ(taken, input.size());
    } else if (result == NUMEROLOGY_LINE_FAULT) {
      int64_t line = 0;
      char message[NUMEROLOGY_LONGEST_FAULT];
      EXPECT_EQ(numerology_table_fault(table, &line, message), NUMEROLOGY_OK);
      faults += std::to_string(line) + ": " + message + "\n";
    } else {
      EXPECT_EQ(result, NUMEROLOGY_BUFFER_FULL);
    }
  }
  return bytes + faults;
}

// The result code of each fault of the table of `input` with `flags`, fed
// at once, in turn.
std::vector<int> fault_codes_of(std::string_view input, uint32_t flags) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  std::vector<int> codes;
  if (numerology_table_start(table, flags) != NUMEROLOGY_OK) return codes;
  std::vector<char> rows(NUMEROLOGY_LONGEST_SHEET_ROW);
  int code = 0;
  EXPECT_EQ(numerology_table_fault_code(table, &code), NUMEROLOGY_MISUSE);
  for (;;) {
    size_t written = 0;
    int64_t count = 0;
    const int result = numerology_table_rows(table, rows.data(), rows.size(),
                                             &written, &count);
    if (result == NUMEROLOGY_END) break;
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      size_t taken = 0;
      EXPECT_EQ(
          numerology_table_feed(table, input.data(), input.size(), 1, &taken),
          NUMEROLOGY_OK);
    } else if (result != NUMEROLOGY_BUFFER_FULL) {
      EXPECT_EQ(numerology_table_fault_code(table, &code), NUMEROLOGY_OK);
      codes.push_back(code);
    }
  }
  return codes;
}

TEST(CInterface, GivesEachFaultOfATableItsCode) {
  struct coded {
    std::string input;
    uint32_t flags;
    std::vector<int> codes;
  };
  const coded cases[] = {
      {"Ada\t1990-02-30\nBo\t09/10/1940\nCy\t14/05/1990\n",
       NUMEROLOGY_PROFILE,
       {NUMEROLOGY_BAD_DATE, NUMEROLOGY_TWO_WAY_DATE}},
      {std::string(128, 'a') +
           "\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD 0\n"
           "Jose \xD0\x94\xD0\xBC\n---\nJos\xC3\xA9\n\xC3\xA9\n",
       NUMEROLOGY_KEEP_ACCENTS,
       {NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_OTHER_SCRIPT,
        NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_NOTHING_TO_COUNT}},
      {"Name,Date\nAda,1990\n", 0, {NUMEROLOGY_SHEET_TITLES}},
      {"Name,Birth date\n\"Ada,1\nBo,09/10/1940\n\xCE\xB1,1990-01-01\n",
       NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE,
       {NUMEROLOGY_BAD_RECORD, NUMEROLOGY_TWO_WAY_DATE,
        NUMEROLOGY_OTHER_SCRIPT}},
      {"Name,Birth date\nBo,09/10/1940\n\xCE\xB1 1,1990-01-01\n",
       NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE,
       {NUMEROLOGY_TWO_WAY_DATE, NUMEROLOGY_COUNTED_IN_PART}},
      {"Name,City\nAda,Oslo\n",
       NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE,
       {NUMEROLOGY_NO_DATE}},
      {"City,Town\nOslo,Bergen\n", NUMEROLOGY_SHEET, {NUMEROLOGY_COLUMNS}},
      {"%PDF-1.4\n", 0, {NUMEROLOGY_NOT_TEXT}},
      // UTF-8 with a stray byte, in a list and in a sheet.
      {"Jos\xC3\xA9\xA0\nAnn\n", 0, {NUMEROLOGY_DAMAGED_TEXT}},
      {"Name,Town\nJos\xC3\xA9\xA0,Oslo\n",
       NUMEROLOGY_SHEET,
       {NUMEROLOGY_DAMAGED_TEXT}},
  };
  for (const coded& given : cases) {
    EXPECT_EQ(fault_codes_of(given.input, given.flags), given.codes)
        << given.input;
  }
  // Every code has its message, and none is another's.
  const int codes[] = {NUMEROLOGY_TWO_WAY_DATE, NUMEROLOGY_BEFORE_BIRTH,
                       NUMEROLOGY_OTHER_SCRIPT, NUMEROLOGY_COUNTED_IN_PART,
                       NUMEROLOGY_SHEET_TITLES, NUMEROLOGY_BAD_RECORD};
  std::set<std::string_view> messages;
  for (const int code : codes) {
    const std::string_view message = numerology_message(code);
    EXPECT_NE(message, "unknown result") << code;
    EXPECT_TRUE(messages.insert(message).second) << message;
  }
}

// NUMEROLOGY_NOT_TEXT and NUMEROLOGY_COLUMNS are refusals: the last message
// says why, in the words that start the table's fault, not an earlier call's.
TEST(CInterface, SaysWhyATableIsRefusedInTheLastMessage) {
  struct refused {
    std::string input;
    uint32_t flags;
    int result;
  };
  const refused cases[] = {
      {"%PDF-1.4\n", 0, NUMEROLOGY_NOT_TEXT},
      {"City,Town\nOslo,Bergen\n", NUMEROLOGY_SHEET, NUMEROLOGY_COLUMNS},
  };
  for (const refused& given : cases) {
    std::vector<uint64_t> memory((numerology_table_size() + 7) / 8);
    auto* table = reinterpret_cast<numerology_table*>(memory.data());
    ASSERT_EQ(numerology_table_start(table, given.flags), NUMEROLOGY_OK);
    std::vector<char> rows(NUMEROLOGY_LONGEST_SHEET_ROW);
    size_t written = 0;
    int64_t count = 0;
    int result = NUMEROLOGY_NEEDS_INPUT;
    while (result == NUMEROLOGY_NEEDS_INPUT) {
      numerology_date date;
      ASSERT_EQ(numerology_parse_date("-", 1, &date), NUMEROLOGY_BAD_DATE);
      const std::string earlier = numerology_last_message();
      result = numerology_table_rows(table, rows.data(), rows.size(), &written,
                                     &count);
      if (result == NUMEROLOGY_NEEDS_INPUT) {
        size_t taken = 0;
        ASSERT_EQ(numerology_table_feed(table, given.input.data(),
                                        given.input.size(), 1, &taken),
                  NUMEROLOGY_OK);
        continue;
      }
      ASSERT_EQ(result, given.result) << given.input;
      const std::string why = numerology_last_message();
      EXPECT_NE(why, earlier) << given.input;
      std::vector<char> fault(NUMEROLOGY_LONGEST_SHEET_FAULT);
      size_t size = 0;
      ASSERT_EQ(
          numerology_table_fault_text(table, fault.data(), fault.size(), &size),
          NUMEROLOGY_OK);
      EXPECT_FALSE(why.empty()) << given.input;
      EXPECT_EQ(std::string(fault.data(), size).rfind(why, 0), 0u)
          << why << " | " << fault.data();
    }
  }
}

TEST(CInterface, RefusesANameWithLettersOfAnotherScriptInEveryCall) {
  const std::string part = "Jose \xD0\x94\xD0\xBC";                // Jose Дм
  const std::string other = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD 0";  // Иван 0
  numerology_numbers numbers;
  numerology_profile person;
  numerology_chaldean chaldean;
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  for (const auto& [name, code] : {std::pair{part, NUMEROLOGY_COUNTED_IN_PART},
                                   std::pair{other, NUMEROLOGY_OTHER_SCRIPT}}) {
    EXPECT_EQ(numerology_numbers_of(name.data(), name.size(), 0, &numbers),
              code);
    EXPECT_EQ(std::string(numerology_last_message()),
              "only the letters a to z (accented or not) and the digits "
              "count: '" +
                  name + "' holds Cyrillic letters");
    EXPECT_EQ(numerology_numbers_of(name.data(), name.size(),
                                    NUMEROLOGY_KEEP_ACCENTS, &numbers),
              code);
    EXPECT_EQ(std::string(numerology_last_message()),
              "only the letters a to z without accents and the digits "
              "count: '" +
                  name + "' holds Cyrillic letters");
    EXPECT_EQ(numerology_profile_of(name.data(), name.size(), nullptr, nullptr,
                                    0, &person),
              code);
    EXPECT_EQ(
        numerology_chaldean_of(name.data(), name.size(), nullptr, 0, &chaldean),
        code);
    EXPECT_EQ(numerology_report(name.data(), name.size(), nullptr, nullptr, 0,
                                buffer, sizeof buffer, &size),
              code);
    EXPECT_EQ(numerology_json(name.data(), name.size(), nullptr, nullptr, 0,
                              buffer, sizeof buffer, &size),
              code);
  }
}

TEST(CInterface, ReadsCopiedCellsAsTheListOfTheirJoinedNames) {
  struct cells_case {
    uint32_t flags;
    std::string_view cells;  // with NUMEROLOGY_CELLS
    std::string_view list;   // the list that gives the same, without
  };
  const cells_case cases[] = {
      {0, "John\tLennon\nPaul\t\tMcCartney\t1942-06-18\tbass\n",
       "John Lennon\nPaul McCartney\n"},
      {NUMEROLOGY_PROFILE | NUMEROLOGY_JSON_LINES,
       "John\tLennon\t1940-10-09\nPaul\t\tMcCartney\t1942-06-18\tbass\n",
       "John Lennon\t1940-10-09\nPaul McCartney\t1942-06-18\n"},
      // A date that both orders read otherwise is refused, not counted.
      {NUMEROLOGY_PROFILE, "John\tLennon\t09/10/1940\nFog\n",
       "John Lennon\t09/10/1940\nFog\n"},
      {NUMEROLOGY_PROFILE | NUMEROLOGY_DAY_FIRST,
       "Name\tSurname\tBirth date\nJohn\tLennon\t09/10/1940\n",
       "Name\tBirth date\nJohn Lennon\t1940-10-09\n"},
  };
  for (const cells_case& one : cases) {
    const std::string cells = table_of(one.cells, one.flags | NUMEROLOGY_CELLS);
    EXPECT_EQ(cells, table_of(one.list, one.flags)) << one.cells;
    EXPECT_NE(cells, table_of(one.cells, one.flags)) << one.cells;
  }
  for (const uint32_t sheet : {NUMEROLOGY_SHEET, NUMEROLOGY_TAB_SHEET}) {
    EXPECT_EQ(table_of("John\tLennon\n", NUMEROLOGY_CELLS | sheet), "refused");
    EXPECT_STREQ(numerology_last_message(),
                 "NUMEROLOGY_CELLS is a list's, not a sheet's");
  }
}

// JSON text has no byte-order mark: one before it would make it no JSON.
TEST(CInterface, RefusesAByteOrderMarkBeforeJsonLines) {
  for (const uint32_t sheet : {0u, NUMEROLOGY_SHEET}) {
    EXPECT_EQ(table_of("Name\nAnn\n", NUMEROLOGY_JSON_LINES |
                                          NUMEROLOGY_BYTE_ORDER_MARK | sheet),
              "refused");
    EXPECT_STREQ(numerology_last_message(),
                 "NUMEROLOGY_BYTE_ORDER_MARK is CSV's, not JSON Lines'");
  }
}

TEST(CInterface, TableSaysALineOfDamagedUtf8ForItsRow) {
  const std::string header =
      "name,chaldean_total,chaldean_number,pythagoras_total,"
      "pythagoras_number,planet\n";
  EXPECT_EQ(table_of("Fog\nJos\xC3\xA9\xA0\nJos\xE9\n", 0),
            header +
                "Fog,18,9,19,1,mars\n,,,,,\nJos\xC3\xA9,16,7,13,4,neptune\n"
                "2: the line is damaged UTF-8: byte 6 (0xA0) is not part of "
                "a UTF-8 character\n");
}

// The faults of the sheet `input` read with `flags`, fed at once, each as
// "row ROW, line LINE: MESSAGE"; and the rows' count.
std::vector<std::string> sheet_faults_of(std::string_view input, uint32_t flags,
                                         int64_t& rows) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  std::vector<std::string> faults;
  rows = 0;
  if (numerology_table_start(table, flags) != NUMEROLOGY_OK) return {"start"};
  std::vector<char> buffer(NUMEROLOGY_LONGEST_SHEET_ROW);
  std::vector<char> message(NUMEROLOGY_LONGEST_SHEET_FAULT);
  for (;;) {
    size_t written = 0;
    int64_t count = 0;
    const int result = numerology_table_rows(table, buffer.data(),
                                             buffer.size(), &written, &count);
    rows += count;
    if (result == NUMEROLOGY_END) return faults;
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      size_t taken = 0;
      EXPECT_EQ(
          numerology_table_feed(table, input.data(), input.size(), 1, &taken),
          NUMEROLOGY_OK);
      continue;
    }
    if (result != NUMEROLOGY_LINE_FAULT && result != NUMEROLOGY_COLUMNS) {
      faults.push_back("result " + std::to_string(result));
      return faults;
    }
    int64_t line = 0;
    int64_t row = 0;
    char person[NUMEROLOGY_LONGEST_NAME + 1];
    size_t size = 0;
    EXPECT_EQ(numerology_table_fault(table, &line, message.data()),
              NUMEROLOGY_OK);
    EXPECT_EQ(numerology_table_fault_row(table, &row, person), NUMEROLOGY_OK);
    EXPECT_EQ(numerology_table_fault_text(table, message.data(), message.size(),
                                          &size),
              NUMEROLOGY_OK);
    faults.push_back("row " + std::to_string(row) + ", line " +
                     std::to_string(line) + ": " +
                     std::string(message.data(), size));
  }
}

TEST(CInterface, NumbersASheetsFaultsAsASpreadsheetNumbersItsRows) {
  struct faults_case {
    std::string input;
    int64_t rows;
    std::vector<std::string> faults;
  };
  const faults_case cases[] = {
      // The titles are row 1, whatever their fault.
      {"Name,\"Note\nAnn,1\n",
       1,
       {"row 1, line 1: the quote opened on line 1 is never closed: the "
        "titles end with that line"}},
      {"Name," + std::string(8192, 'x') + "\nAnn,1\n",
       0,
       {"row 1, line 1: the column titles are longer than 8192 bytes"}},
      {"Name,DOB\nAnn,1,2\n\nBob,\"2\n",
       3,
       {"row 2, line 2: the row has 3 fields, the titles 2: those past the "
        "titles follow the numbers",
        "row 4, line 4: the quote opened on line 4 is never closed: the row "
        "ends with that line, without numbers"}},
      // Each separator reads its own quotes; two that read the titles
      // alike well refuse the sheet.
      {"Name\tNote\nAnn\tsaid,\"hi\nBob\tok\nCarl\tok,\"yes\nDave\tfine\n",
       4,
       {}},
      {"Name,Note;x\nAnn,a;b\n",
       0,
       {"row 1, line 1: the separator could be a comma or a semicolon: each "
        "reads the titles as 2 fields"}},
      // A carriage return alone ends a record.
      {"Name,DOB\rFog,1990-01-01\rAnn,x,y\r",
       2,
       {"row 3, line 3: the row has 3 fields, the titles 2: those past the "
        "titles follow the numbers"}},
  };
  for (const faults_case& one : cases) {
    int64_t rows = 0;
    EXPECT_EQ(sheet_faults_of(one.input, NUMEROLOGY_SHEET, rows), one.faults)
        << one.input.substr(0, 40);
    EXPECT_EQ(rows, one.rows) << one.input.substr(0, 40);
  }
}

TEST(CInterface, RefusesASheetsCallsOutOfTurn) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  EXPECT_EQ(numerology_table_start(table, NUMEROLOGY_SHEET | 0x7000u),
            NUMEROLOGY_MISUSE);
  const std::string too_long(NUMEROLOGY_LONGEST_COLUMN_CHOICE + 1, 'x');
  struct choice_case {
    uint32_t flags;
    std::string_view name;
    std::string_view date;
    int result;
  };
  const choice_case choices[] = {
      {0, "Name", "", NUMEROLOGY_MISUSE},  // a list has no columns
      {NUMEROLOGY_SHEET, "Name", "DOB", NUMEROLOGY_MISUSE},  // no profile
      {NUMEROLOGY_SHEET, too_long, "", NUMEROLOGY_MISUSE},
      {NUMEROLOGY_TAB_SHEET | NUMEROLOGY_PROFILE, "1,2", "3", NUMEROLOGY_OK},
  };
  for (const choice_case& one : choices) {
    ASSERT_EQ(numerology_table_start(table, one.flags), NUMEROLOGY_OK);
    EXPECT_EQ(
        numerology_table_choose_columns(table, one.name.data(), one.name.size(),
                                        one.date.data(), one.date.size()),
        one.result)
        << one.name << " " << one.date;
  }
  ASSERT_EQ(numerology_table_start(table, NUMEROLOGY_SHEET), NUMEROLOGY_OK);
  int64_t count = -1;
  ASSERT_EQ(numerology_table_column_count(table, &count), NUMEROLOGY_OK);
  EXPECT_EQ(count, 0);  // no titles yet
  std::vector<char> rows(NUMEROLOGY_LONGEST_SHEET_ROW);
  size_t written = 0;
  EXPECT_EQ(numerology_table_rows(table, rows.data(), NUMEROLOGY_LONGEST_ROW,
                                  &written, &count),
            NUMEROLOGY_MISUSE);
  const std::string sheet = "Name,DOB\nAnn,1990-01-01\n";
  size_t taken = 0;
  ASSERT_EQ(
      numerology_table_rows(table, rows.data(), rows.size(), &written, &count),
      NUMEROLOGY_NEEDS_INPUT);
  ASSERT_EQ(numerology_table_feed(table, sheet.data(), sheet.size(), 1, &taken),
            NUMEROLOGY_OK);
  EXPECT_EQ(numerology_table_choose_columns(table, "Name", 4, nullptr, 0),
            NUMEROLOGY_MISUSE);  // after the first feed
  int64_t row = 0;
  char person[NUMEROLOGY_LONGEST_NAME + 1];
  EXPECT_EQ(numerology_table_fault_row(table, &row, person), NUMEROLOGY_MISUSE);
  ASSERT_EQ(
      numerology_table_rows(table, rows.data(), rows.size(), &written, &count),
      NUMEROLOGY_END);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(numerology_table_column_count(table, &count), NUMEROLOGY_OK);
  EXPECT_EQ(count, 2);
  char title[8];
  size_t size = 0;
  uint32_t role = 0;
  EXPECT_EQ(
      numerology_table_column(table, 3, title, sizeof title, &size, &role),
      NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_table_column(table, 1, title, 4, &size, &role),
            NUMEROLOGY_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(role, NUMEROLOGY_COLUMN_NAME);
}

TEST(CInterface, SheetFaultsShowControlBytesEscapedAndHoldNoNul) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  // UTF-16 titles "Na\0me" and "D\u009BOB", and a person with a line break.
  using namespace std::string_literals;
  const std::u16string titles = u"\uFEFFNa\0me,D\u009BOB\n\"Ann\nLee\",x\n"s;
  const std::string sheet(reinterpret_cast<const char*>(titles.data()),
                          2 * titles.size());
  ASSERT_EQ(
      numerology_table_start(table, NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE),
      NUMEROLOGY_OK);
  ASSERT_EQ(numerology_table_choose_columns(table, "1", 1, "2", 1),
            NUMEROLOGY_OK);
  std::vector<char> rows(NUMEROLOGY_LONGEST_SHEET_ROW);
  size_t written = 0;
  int64_t count = 0;
  ASSERT_EQ(
      numerology_table_rows(table, rows.data(), rows.size(), &written, &count),
      NUMEROLOGY_NEEDS_INPUT);
  size_t taken = 0;
  ASSERT_EQ(numerology_table_feed(table, sheet.data(), sheet.size(), 1, &taken),
            NUMEROLOGY_OK);
  ASSERT_EQ(
      numerology_table_rows(table, rows.data(), rows.size(), &written, &count),
      NUMEROLOGY_LINE_FAULT);
  int64_t row = 0;
  char person[NUMEROLOGY_LONGEST_NAME + 1];
  ASSERT_EQ(numerology_table_fault_row(table, &row, person), NUMEROLOGY_OK);
  EXPECT_EQ(row, 2);
  EXPECT_STREQ(person, "Ann\\x0ALee");
  std::vector<char> text(NUMEROLOGY_LONGEST_SHEET_FAULT);
  size_t size = 0;
  ASSERT_EQ(numerology_table_fault_text(table, text.data(), text.size(), &size),
            NUMEROLOGY_OK);
  EXPECT_EQ(std::strlen(text.data()), size);
  EXPECT_EQ(std::string(text.data(), size),
            "'x': not a date: write it YYYY-MM-DD");
  // The columns are named as they are titled, their control bytes escaped.
  ASSERT_EQ(numerology_table_start(table, NUMEROLOGY_SHEET), NUMEROLOGY_OK);
  ASSERT_EQ(numerology_table_choose_columns(table, "Nope", 4, nullptr, 0),
            NUMEROLOGY_OK);
  ASSERT_EQ(
      numerology_table_rows(table, rows.data(), rows.size(), &written, &count),
      NUMEROLOGY_NEEDS_INPUT);
  ASSERT_EQ(numerology_table_feed(table, sheet.data(), sheet.size(), 1, &taken),
            NUMEROLOGY_OK);
  ASSERT_EQ(
      numerology_table_rows(table, rows.data(), rows.size(), &written, &count),
      NUMEROLOGY_COLUMNS);
  ASSERT_EQ(numerology_table_fault_text(table, text.data(), text.size(), &size),
            NUMEROLOGY_OK);
  EXPECT_EQ(std::strlen(text.data()), size);
  EXPECT_EQ(std::string(text.data(), size),
            "no column 'Nope' for the name; the columns are: 1 'Na\\x00me', "
            "2 'D\\u009BOB'");
}

TEST(CInterface, TakesTheNameInUseFromTheColumnChosenOrTitled) {
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  // Read from the column chosen, or else from the one titled for it, the
  // name in use gives the Chaldean columns; the rows are the same.
  const std::string chosen =
      "Name,Called,DOB\nJohn Winston Lennon,John Lennon,1940-10-09\n";
  const std::string titled =
      "Name,Known as,DOB\nJohn Winston Lennon,John Lennon,1940-10-09\n";
  std::string rows_of[2];
  for (int titles = 0; titles < 2; ++titles) {
    ASSERT_EQ(
        numerology_table_start(table, NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE),
        NUMEROLOGY_OK);
    if (titles == 0) {
      ASSERT_EQ(numerology_table_choose_name_in_use(table, "Called", 6),
                NUMEROLOGY_OK);
    }
    const std::string& sheet = titles == 0 ? chosen : titled;
    std::vector<char> rows(NUMEROLOGY_LONGEST_SHEET_ROW);
    size_t written = 0;
    int64_t count = 0;
    ASSERT_EQ(numerology_table_rows(table, rows.data(), rows.size(), &written,
                                    &count),
              NUMEROLOGY_NEEDS_INPUT);
    size_t taken = 0;
    ASSERT_EQ(
        numerology_table_feed(table, sheet.data(), sheet.size(), 1, &taken),
        NUMEROLOGY_OK);
    ASSERT_EQ(numerology_table_rows(table, rows.data(), rows.size(), &written,
                                    &count),
              NUMEROLOGY_END);
    const std::string text(rows.data(), written);
    rows_of[titles] = text.substr(text.find('\n') + 1);
    char title[64];
    size_t size = 0;
    uint32_t role = 0;
    ASSERT_EQ(
        numerology_table_column(table, 2, title, sizeof title, &size, &role),
        NUMEROLOGY_OK);
    EXPECT_EQ(role, NUMEROLOGY_COLUMN_NAME_IN_USE) << title;
  }
  EXPECT_EQ(rows_of[0].substr(rows_of[0].find(",1940")),
            rows_of[1].substr(rows_of[1].find(",1940")));
  // The Chaldean columns are John Lennon's, not John Winston Lennon's.
  numerology_numbers in_use{};
  numerology_numbers birth_name{};
  ASSERT_EQ(numerology_numbers_of("John Lennon", 11, 0, &in_use),
            NUMEROLOGY_OK);
  ASSERT_EQ(numerology_numbers_of("John Winston Lennon", 19, 0, &birth_name),
            NUMEROLOGY_OK);
  ASSERT_NE(in_use.chaldean_total, birth_name.chaldean_total);
  const std::string chaldean = "," + std::to_string(in_use.chaldean_total) +
                               "," + std::to_string(in_use.chaldean_number) +
                               ",";
  EXPECT_TRUE(rows_of[0].starts_with(
      "John Winston Lennon,John Lennon,1940-10-09" + chaldean))
      << rows_of[0];
  // The choice is a profile's, made before the first feed.
  ASSERT_EQ(numerology_table_start(table, NUMEROLOGY_SHEET), NUMEROLOGY_OK);
  EXPECT_EQ(numerology_table_choose_name_in_use(table, "2", 1),
            NUMEROLOGY_MISUSE);
}

TEST(CInterface, GivesTheChaldeanReading) {
  numerology_chaldean reading;
  ASSERT_EQ(numerology_chaldean_of(lennon.data(), lennon.size(), &lennon_born,
                                   0, &reading),
            NUMEROLOGY_OK);
  EXPECT_EQ(reading.name.total, 48);
  EXPECT_EQ(reading.name.number, 3);
  EXPECT_EQ(reading.name.read_as, 30);
  EXPECT_STREQ(reading.name.planet, "jupiter");
  EXPECT_STREQ(reading.name.symbol, "");
  EXPECT_STREQ(reading.name.keywords, "reflection, thought, mental power");
  EXPECT_STREQ(reading.name.number_keywords, "ambition, discipline, rising");
  EXPECT_EQ(reading.has_birth_date, 1);
  EXPECT_EQ(reading.birth.total, 9);
  EXPECT_EQ(reading.birth.number, 9);
  EXPECT_STREQ(reading.birth_planet, "mars");
  EXPECT_EQ(reading.destiny.total, 24);
  EXPECT_EQ(reading.destiny.number, 6);
  EXPECT_EQ(reading.destiny.read_as, 24);
  EXPECT_STREQ(reading.destiny.planet, "venus");
  EXPECT_EQ(reading.grid_with_numbers, 0);
  const std::vector<int32_t> grid(reading.grid, reading.grid + 10);
  EXPECT_EQ(grid, (std::vector<int32_t>{0, 2, 0, 0, 1, 0, 0, 0, 0, 2}));
  const std::vector<int32_t> missing(reading.missing,
                                     reading.missing + reading.missing_count);
  EXPECT_EQ(missing, (std::vector<int32_t>{2, 3, 5, 6, 7, 8}));
  EXPECT_EQ(reading.full_lines, 0u);
  std::vector<std::string> empty;
  for (int32_t line = 0; line < 8; ++line) {
    int32_t digits[3] = {};
    const char* name = numerology_grid_line(line, digits);
    ASSERT_NE(name, nullptr);
    if ((reading.empty_lines >> line & 1) == 0) continue;
    empty.push_back(std::to_string(digits[0]) + std::to_string(digits[1]) +
                    std::to_string(digits[2]) + " " + name);
  }
  EXPECT_EQ(empty,
            (std::vector<std::string>{"357 emotional plane", "276 action plane",
                                      "258 diagonal"}));
  EXPECT_EQ(numerology_grid_line(8, nullptr), nullptr);
  EXPECT_EQ(numerology_grid_line(-1, nullptr), nullptr);

  // The grid with the birth number 9 and the destiny number 6.
  ASSERT_EQ(numerology_chaldean_of(lennon.data(), lennon.size(), &lennon_born,
                                   NUMEROLOGY_GRID_WITH_NUMBERS, &reading),
            NUMEROLOGY_OK);
  EXPECT_EQ(reading.grid_with_numbers, 1);
  EXPECT_EQ(reading.grid[9], 3);
  EXPECT_EQ(reading.grid[6], 1);

  // Without a birth date, the name number alone.
  ASSERT_EQ(numerology_chaldean_of("Rose", 4, nullptr, 0, &reading),
            NUMEROLOGY_OK);
  EXPECT_EQ(reading.name.total, 17);
  EXPECT_STREQ(reading.name.symbol, "the Star of the Magi");
  EXPECT_EQ(reading.has_birth_date, 0);
  EXPECT_EQ(reading.destiny.total, 0);
  EXPECT_EQ(reading.grid[1], 0);
}

TEST(CInterface, ChaldeanReadingRefusesAsTheProfileDoes) {
  const std::string too_long(128, 'a');
  const numerology_date not_real{2023, 2, 29};
  numerology_chaldean reading;
  EXPECT_EQ(numerology_chaldean_of(too_long.data(), too_long.size(), nullptr, 0,
                                   &reading),
            NUMEROLOGY_NAME_TOO_LONG);
  EXPECT_EQ(numerology_chaldean_of("Fog", 3, &not_real, 0, &reading),
            NUMEROLOGY_BAD_DATE);
  EXPECT_EQ(numerology_chaldean_of(nullptr, 3, nullptr, 0, &reading),
            NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_chaldean_of("Fog", 3, nullptr, 0, nullptr),
            NUMEROLOGY_MISUSE);
}

TEST(CInterface, EveryCompoundsWordsFitTheirRoom) {
  // A name of nines and one digit has any total: each symbol and keywords
  // come whole, as the report shows them.
  for (int32_t total = 1; total <= 60; ++total) {
    const std::string name =
        std::string(static_cast<std::size_t>(total / 9), '9') +
        (total % 9 != 0 ? std::to_string(total % 9) : "");
    numerology_chaldean reading;
    ASSERT_EQ(
        numerology_chaldean_of(name.data(), name.size(), nullptr, 0, &reading),
        NUMEROLOGY_OK);
    ASSERT_EQ(reading.name.total, total);
    const compound_meaning meaning = compound_meaning_of(total);
    EXPECT_EQ(reading.name.symbol, meaning.symbol) << total;
    EXPECT_EQ(reading.name.keywords, meaning.keywords) << total;
    EXPECT_EQ(reading.name.number_keywords,
              keywords_of(keyword_kind::chaldean, reading.name.number));
  }
}

TEST(CInterface, ReportAndJsonTakeTheGridFlag) {
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  ASSERT_EQ(numerology_report(lennon.data(), lennon.size(), &lennon_born,
                              nullptr, NUMEROLOGY_GRID_WITH_NUMBERS, buffer,
                              sizeof buffer, &size),
            NUMEROLOGY_OK);
  EXPECT_NE(std::string_view(buffer, size)
                .find("and the birth number 9 and the destiny number 6"),
            std::string_view::npos);
  ASSERT_EQ(numerology_json(lennon.data(), lennon.size(), &lennon_born, nullptr,
                            NUMEROLOGY_GRID_WITH_NUMBERS, buffer, sizeof buffer,
                            &size),
            NUMEROLOGY_OK);
  EXPECT_NE(std::string_view(buffer, size).find("\"with_numbers\":true"),
            std::string_view::npos);
}

// The forecast and the comparison, as numerology-profile --forecast and
// --with print them, and what they refuse.
TEST(CInterface, WritesAYearsForecastAndTwoPeopleCompared) {
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  ASSERT_EQ(numerology_forecast_json(lennon.data(), lennon.size(),
                                     &lennon_born, 2027, 0, buffer,
                                     sizeof buffer, &size),
            NUMEROLOGY_OK);
  const std::string_view json(buffer, size);
  EXPECT_EQ(buffer[size], '\0');
  for (const char* part :
       {"\"year\":2027,\"age\":87,\"personal_year\":3,",
        "\"essence\":{\"total\":14,\"number\":5}",
        "\"period_cycle\":{\"index\":3,\"number\":5,"}) {
    EXPECT_NE(json.find(part), std::string_view::npos) << part;
  }
  ASSERT_EQ(numerology_forecast(lennon.data(), lennon.size(), &lennon_born,
                                2027, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_OK);
  EXPECT_EQ(std::string_view(buffer, size).substr(0, 32),
            "Forecast of 2027 for John Lennon");
  const size_t needed = size;
  EXPECT_EQ(numerology_forecast(lennon.data(), lennon.size(), &lennon_born,
                                2027, 0, buffer, needed, &size),
            NUMEROLOGY_BUFFER_TOO_SMALL);
  EXPECT_EQ(numerology_forecast(lennon.data(), lennon.size(), &lennon_born,
                                1939, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_BEFORE_BIRTH);
  EXPECT_EQ(numerology_forecast(lennon.data(), lennon.size(), &lennon_born,
                                10000, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_BAD_CALENDAR_DATE);
  EXPECT_EQ(numerology_forecast(lennon.data(), lennon.size(), nullptr, 2027, 0,
                                buffer, sizeof buffer, &size),
            NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_forecast(lennon.data(), lennon.size(), &lennon_born,
                                2027, NUMEROLOGY_GRID_WITH_NUMBERS, buffer,
                                sizeof buffer, &size),
            NUMEROLOGY_MISUSE);

  const std::string ono = "Yoko Ono";
  const numerology_date ono_born{1933, 2, 18};
  ASSERT_EQ(numerology_comparison_json(lennon.data(), lennon.size(),
                                       &lennon_born, ono.data(), ono.size(),
                                       &ono_born, 0, buffer, sizeof buffer,
                                       &size),
            NUMEROLOGY_OK);
  EXPECT_NE(std::string_view(buffer, size)
                .find("{\"number\":\"heart\",\"first\":8,\"second\":6,"
                      "\"first_group\":\"2-4-8\",\"second_group\":\"3-6-9\","
                      "\"natural_match\":false}"),
            std::string_view::npos);
  ASSERT_EQ(numerology_comparison(lennon.data(), lennon.size(), &lennon_born,
                                  ono.data(), ono.size(), nullptr, 0, buffer,
                                  sizeof buffer, &size),
            NUMEROLOGY_OK);
  EXPECT_NE(std::string_view(buffer, size).find("natural-match groups"),
            std::string_view::npos);
  EXPECT_EQ(numerology_comparison(lennon.data(), lennon.size(), &lennon_born,
                                  "?!", 2, nullptr, 0, buffer, sizeof buffer,
                                  &size),
            NUMEROLOGY_NOTHING_TO_COUNT);
}

// Unwrapped, a working that the report wraps at 80 columns stays on one
// line, and a line of its own (the compound's reading) stays its own.
TEST(CInterface, ReportUnwrappedKeepsEachLineOfWorkingWhole) {
  const numerology_date on{2026, 6, 15};
  char wrapped[NUMEROLOGY_LONGEST_TEXT];
  char unwrapped[NUMEROLOGY_LONGEST_TEXT];
  size_t wrapped_size = 0;
  size_t unwrapped_size = 0;
  ASSERT_EQ(numerology_report(lennon.data(), lennon.size(), &lennon_born, &on,
                              0, wrapped, sizeof wrapped, &wrapped_size),
            NUMEROLOGY_OK);
  ASSERT_EQ(numerology_report(lennon.data(), lennon.size(), &lennon_born, &on,
                              NUMEROLOGY_UNWRAPPED, unwrapped, sizeof unwrapped,
                              &unwrapped_size),
            NUMEROLOGY_OK);
  const std::string_view whole(unwrapped, unwrapped_size);
  EXPECT_NE(whole.find("j 1 + o 6 + h 8 + n 5 + l 3 + e 5 + n 5 + n 5 + o 6 + "
                       "n 5 = 49 → 13 → 4\n"),
            std::string_view::npos);
  EXPECT_NE(whole.find("\n                         24: love, help from the "
                       "powerful, gain\n"),
            std::string_view::npos);
  std::size_t longest = 0;
  for (std::size_t at = 0; at < whole.size();) {
    const std::size_t end = whole.find('\n', at);
    longest = std::max(longest, end - at);
    at = end + 1;
  }
  EXPECT_GT(longest, 80u);
  EXPECT_LT(unwrapped_size, wrapped_size);
  size_t size = 0;
  EXPECT_EQ(
      numerology_json(lennon.data(), lennon.size(), &lennon_born, &on,
                      NUMEROLOGY_UNWRAPPED, unwrapped, sizeof unwrapped, &size),
      NUMEROLOGY_MISUSE);
}

// Each school's flag, on a value of that school, through the profile.
TEST(CInterface, TakesEachSchoolsRuleAsAFlag) {
  struct row {
    std::uint32_t flags;
    std::string name;
    numerology_date born;
    numerology_date on;
    std::function<int32_t(const numerology_profile&)> value;
    int32_t expected;
  };
  const auto heart = [](const numerology_profile& p) { return p.heart.number; };
  const auto life_path = [](const numerology_profile& p) {
    return p.life_path.number;
  };
  const auto expression = [](const numerology_profile& p) {
    return p.expression.number;
  };
  const auto personal_year = [](const numerology_profile& p) {
    return p.personal_year.number;
  };
  const auto debts = [](const numerology_profile& p) {
    return p.karmic_debt_count;
  };
  const numerology_date born_1970{1970, 8, 15};
  const numerology_date born_1965{1965, 4, 23};
  const numerology_date born_1990{1990, 7, 14};
  const numerology_date march_2020{2020, 3, 1};
  for (const row& r : {
           row{0, "Bryan", born_1970, march_2020, heart, 1},
           row{NUMEROLOGY_Y_ALWAYS_VOWEL, "Bryan", born_1970, march_2020, heart,
               8},
           row{NUMEROLOGY_Y_NEVER_VOWEL, "Sally Jane Smith", born_1970,
               march_2020, heart, 7},
           row{NUMEROLOGY_W_AFTER_VOWEL, "Lowell Adrian Hunter", born_1970,
               march_2020, heart, 8},
           row{0, "Ann", born_1970, march_2020, life_path, 22},
           row{NUMEROLOGY_LIFE_PATH_DIGITS, "Ann", born_1970, march_2020,
               life_path, 4},
           row{NUMEROLOGY_NO_MASTERS, "Ann", born_1970, march_2020, life_path,
               4},
           row{NUMEROLOGY_MASTERS_TO_44, "John Smith", born_1970, march_2020,
               expression, 44},
           row{NUMEROLOGY_MASTERS_TO_44 | NUMEROLOGY_EXPRESSION_BY_NAME,
               "John Smith", born_1970, march_2020, expression, 8},
           row{0, "Ann", born_1965, march_2020, personal_year, 4},
           row{NUMEROLOGY_PERSONAL_YEAR_BIRTHDAY, "Ann", born_1965, march_2020,
               personal_year, 3},
           row{0, "Ann", born_1990, march_2020, debts, 2},
           row{NUMEROLOGY_KARMIC_DEBT_PARTS, "Ann", born_1990, march_2020,
               debts, 3},
       }) {
    numerology_profile person;
    ASSERT_EQ(numerology_profile_of(r.name.data(), r.name.size(), &r.born,
                                    &r.on, r.flags, &person),
              NUMEROLOGY_OK)
        << r.flags;
    EXPECT_EQ(r.value(person), r.expected) << r.name << " " << r.flags;
  }
}

TEST(CInterface, SchoolsFlagsReachTheChaldeanReadingAndTheText) {
  const std::string roshan = "Roshan Kumar";
  const numerology_date day_29{1990, 5, 29};
  numerology_chaldean reading;
  ASSERT_EQ(numerology_chaldean_of(roshan.data(), roshan.size(), &day_29,
                                   NUMEROLOGY_CHALDEAN_MASTERS, &reading),
            NUMEROLOGY_OK);
  EXPECT_EQ(reading.name.total, 38);
  EXPECT_EQ(reading.name.number, 11);
  EXPECT_STREQ(reading.name.planet, "");  // no planet rules a master
  EXPECT_EQ(reading.birth.number, 11);
  // D is worth 4 in the Chaldean table: Uranus as Cheiro has it, Rahu.
  ASSERT_EQ(numerology_chaldean_of("D", 1, nullptr, NUMEROLOGY_VEDIC_PLANETS,
                                   &reading),
            NUMEROLOGY_OK);
  EXPECT_STREQ(reading.name.planet, "rahu");
  numerology_profile person;
  ASSERT_EQ(numerology_profile_of("D", 1, nullptr, nullptr,
                                  NUMEROLOGY_VEDIC_PLANETS, &person),
            NUMEROLOGY_OK);
  EXPECT_STREQ(person.name.planet, "rahu");
  ASSERT_EQ(numerology_profile_of("D", 1, nullptr, nullptr, 0, &person),
            NUMEROLOGY_OK);
  EXPECT_STREQ(person.name.planet, "uranus");

  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  ASSERT_EQ(
      numerology_report("Bryan", 5, &day_29, nullptr,
                        NUMEROLOGY_Y_ALWAYS_VOWEL | NUMEROLOGY_LIFE_PATH_DIGITS,
                        buffer, sizeof buffer, &size),
      NUMEROLOGY_OK);
  const std::string_view report(buffer, size);
  EXPECT_NE(report.find("School: y always a vowel; life path by all digits.\n"),
            std::string_view::npos);
  EXPECT_NE(report.find("digits 1 + 9 + 9 + 0 + 0 + 5 + 2 + 9 = 35 → 8"),
            std::string_view::npos);
  ASSERT_EQ(numerology_report("Bryan", 5, &day_29, nullptr, 0, buffer,
                              sizeof buffer, &size),
            NUMEROLOGY_OK);
  EXPECT_EQ(std::string_view(buffer, size).find("School:"),
            std::string_view::npos);
}

TEST(CInterface, RefusesContradictorySchoolsFlags) {
  numerology_profile person;
  numerology_chaldean reading;
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  for (const std::uint32_t flags :
       {std::uint32_t{NUMEROLOGY_Y_VOWEL_MASK},
        std::uint32_t{NUMEROLOGY_MASTERS_MASK}, std::uint32_t{0x8000000u}}) {
    EXPECT_EQ(numerology_profile_of(lennon.data(), lennon.size(), nullptr,
                                    nullptr, flags, &person),
              NUMEROLOGY_MISUSE)
        << flags;
    EXPECT_EQ(numerology_chaldean_of(lennon.data(), lennon.size(), nullptr,
                                     flags, &reading),
              NUMEROLOGY_MISUSE);
    EXPECT_EQ(numerology_report(lennon.data(), lennon.size(), nullptr, nullptr,
                                flags, buffer, sizeof buffer, &size),
              NUMEROLOGY_MISUSE);
    EXPECT_EQ(numerology_json(lennon.data(), lennon.size(), nullptr, nullptr,
                              flags, buffer, sizeof buffer, &size),
              NUMEROLOGY_MISUSE);
  }
  EXPECT_STREQ(numerology_last_message(),
               "a flag that this call does not take");
  // The numbers of a name alone follow no school.
  numerology_numbers numbers;
  EXPECT_EQ(numerology_numbers_of(lennon.data(), lennon.size(),
                                  NUMEROLOGY_Y_ALWAYS_VOWEL, &numbers),
            NUMEROLOGY_MISUSE);
  const auto memory = std::make_unique<std::max_align_t[]>(
      numerology_table_size() / sizeof(std::max_align_t) + 1);
  numerology_table* table = reinterpret_cast<numerology_table*>(memory.get());
  EXPECT_EQ(numerology_table_start(table, NUMEROLOGY_VEDIC_PLANETS),
            NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_table_start(
                table, NUMEROLOGY_PROFILE | NUMEROLOGY_Y_VOWEL_MASK),
            NUMEROLOGY_MISUSE);
  EXPECT_EQ(numerology_table_start(
                table, NUMEROLOGY_PROFILE | NUMEROLOGY_VEDIC_PLANETS),
            NUMEROLOGY_OK);
}

TEST(CInterface, TakesTheNameInUseBesideTheBirthName) {
  const std::string birth = "John Winston Lennon";
  const std::string known = "John Lennon";
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  ASSERT_EQ(numerology_json_with_name_in_use(
                birth.data(), birth.size(), known.data(), known.size(),
                &lennon_born, nullptr, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_OK);
  const std::string_view json(buffer, size);
  // The core numbers are the birth name's (expression 82, 1), the minor ones
  // and the Chaldean reading the name in use's (49, 4; Chaldean 48).
  EXPECT_NE(json.find("\"expression\":1,"), std::string_view::npos);
  EXPECT_NE(json.find("\"name_in_use\":\"John Lennon\",\"minor\":{"
                      "\"expression\":4,\"heart\":8,\"personality\":5}"),
            std::string_view::npos);
  EXPECT_NE(json.find("\"chaldean\":{\"total\":48,"), std::string_view::npos);
  ASSERT_EQ(numerology_report_with_name_in_use(
                birth.data(), birth.size(), known.data(), known.size(),
                &lennon_born, nullptr, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_OK);
  EXPECT_NE(std::string_view(buffer, size).find("\nMinor expression   13/4"),
            std::string_view::npos);

  // No name in use is the report of the name alone.
  char alone[NUMEROLOGY_LONGEST_TEXT];
  size_t alone_size = 0;
  ASSERT_EQ(numerology_report_with_name_in_use(
                lennon.data(), lennon.size(), nullptr, 0, &lennon_born, nullptr,
                0, buffer, sizeof buffer, &size),
            NUMEROLOGY_OK);
  ASSERT_EQ(numerology_report(lennon.data(), lennon.size(), &lennon_born,
                              nullptr, 0, alone, sizeof alone, &alone_size),
            NUMEROLOGY_OK);
  EXPECT_EQ(std::string_view(buffer, size),
            std::string_view(alone, alone_size));

  const std::string nothing = "---";
  const std::string too_long(128, 'a');
  EXPECT_EQ(numerology_report_with_name_in_use(
                lennon.data(), lennon.size(), nothing.data(), nothing.size(),
                nullptr, nullptr, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_NOTHING_TO_COUNT);
  EXPECT_STREQ(numerology_last_message(),
               "the name in use has no letter or digit to count");
  EXPECT_EQ(numerology_json_with_name_in_use(
                lennon.data(), lennon.size(), too_long.data(), too_long.size(),
                nullptr, nullptr, 0, buffer, sizeof buffer, &size),
            NUMEROLOGY_NAME_TOO_LONG);
  EXPECT_EQ(numerology_json_with_name_in_use(lennon.data(), lennon.size(),
                                             nullptr, 3, nullptr, nullptr, 0,
                                             buffer, sizeof buffer, &size),
            NUMEROLOGY_MISUSE);
}

TEST(CppInterface, AgreesWithTheCInterface) {
  const numerology::date born{1940, 10, 9};
  const numerology::result<numerology::profile> person =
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
  // A school's rules go through as its flags.
  const numerology::date born_1970{1970, 8, 15};
  const numerology::result<numerology::profile> by_digits =
      numerology::profile_of("Ann", &born_1970, nullptr,
                             {.school = NUMEROLOGY_LIFE_PATH_DIGITS});
  ASSERT_TRUE(by_digits);
  EXPECT_EQ(by_digits->life_path.total, 31);
  EXPECT_FALSE(numerology::profile_of("Ann", &born_1970, nullptr,
                                      {.school = NUMEROLOGY_MASTERS_MASK}));
  // And the name in use.
  char known[numerology::longest_text];
  const numerology::result<std::size_t> known_size = numerology::write_report(
      "John Winston Lennon", &born, nullptr, {.name_in_use = "John Lennon"},
      known, sizeof known);
  ASSERT_TRUE(known_size);
  EXPECT_NE(std::string_view(known, *known_size).find("\nMinor heart        8"),
            std::string_view::npos);

  char cpp_text[numerology::longest_text];
  char c_text[NUMEROLOGY_LONGEST_TEXT];
  size_t c_size = 0;
  const numerology::result<std::size_t> size = numerology::write_json(
      lennon, &born, nullptr, {}, cpp_text, sizeof cpp_text);
  ASSERT_TRUE(size);
  ASSERT_EQ(numerology_json(lennon.data(), lennon.size(), &lennon_born, nullptr,
                            0, c_text, sizeof c_text, &c_size),
            0);
  EXPECT_EQ(std::string(cpp_text, *size), std::string(c_text, c_size));
  EXPECT_NE(std::string(cpp_text, *size).find("\"life_path\":6"),
            std::string::npos);
  const auto read =
      numerology::read_date("14/05/1990", numerology::date_order::day_first);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->month, 5);
  EXPECT_EQ(numerology::keywords(NUMEROLOGY_KEYWORDS_NUMBER, 1),
            "independence, leadership, beginnings");
}

TEST(CppInterface, RefusesWithTheCodeAndTheReason) {
  struct refusal {
    std::function<numerology::status()> call;
    int code;
    std::string_view message;
  };
  const numerology::date real{1990, 5, 14};
  const numerology::date not_real{1990, 2, 29};
  const refusal cases[] = {
      {[] { return numerology::numbers_of(std::string(128, 'a')).status; },
       NUMEROLOGY_NAME_TOO_LONG, "the name is longer than 127 bytes"},
      {[] { return numerology::read_date("09/10/1940").status; },
       NUMEROLOGY_TWO_WAY_DATE,
       "the day and the month could be either way round"},
      {[] { return numerology::read_date("1990-02-30").status; },
       NUMEROLOGY_BAD_DATE, "February 1990 has 28 days"},
      {[] { return numerology::read_date(" ").status; }, NUMEROLOGY_NO_DATE,
       "the date's text is blank"},
      {[&] { return numerology::profile_of("Fog", &not_real).status; },
       NUMEROLOGY_BAD_BIRTH_DATE,
       "the birth date is not a real date from 0001-01-01 to 9999-12-31"},
      {[&] { return numerology::profile_of("Fog", &real, &not_real).status; },
       NUMEROLOGY_BAD_CALENDAR_DATE,
       "the calendar date is not a real date from 0001-01-01 to 9999-12-31"},
      {[] {
         return numerology::write_json("!?", nullptr, nullptr, {}, nullptr, 0)
             .status;
       },
       NUMEROLOGY_NOTHING_TO_COUNT, "the name has no letter or digit to count"},
      {[] {
         return numerology::table(NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST)
             .start();
       },
       NUMEROLOGY_MISUSE, "the flags say both day first and month first"},
  };
  for (const refusal& given : cases) {
    const numerology::status status = given.call();
    EXPECT_FALSE(status) << given.message;
    EXPECT_EQ(status.code, given.code) << given.message;
    EXPECT_EQ(status.message, given.message);
  }
}

TEST(CppInterface, ReportsTheNeededSizeWithoutWritingOrANullBuffer) {
  char small[10] = "untouched";
  const numerology::result<std::size_t> size = numerology::write_report(
      "Fog", nullptr, nullptr, {}, small, sizeof small);
  EXPECT_EQ(size.status.code, NUMEROLOGY_BUFFER_TOO_SMALL);
  EXPECT_GT(*size, sizeof small);
  EXPECT_STREQ(small, "untouched");
  const numerology::result<std::size_t> needed =
      numerology::write_report("Fog", nullptr, nullptr, {}, nullptr, 0);
  EXPECT_EQ(needed.status.code, NUMEROLOGY_BUFFER_TOO_SMALL);
  EXPECT_EQ(*needed, *size);
  EXPECT_EQ(numerology::write_report("Fog", nullptr, nullptr, {}, nullptr, 5)
                .status.code,
            NUMEROLOGY_MISUSE);
  // A text of exactly the capacity fits: C++ needs no room for a zero.
  std::string exact(*size, '#');
  const numerology::result<std::size_t> written = numerology::write_report(
      "Fog", nullptr, nullptr, {}, exact.data(), exact.size());
  ASSERT_TRUE(written);
  EXPECT_EQ(exact.back(), '\n');
  EXPECT_EQ(numerology::version(), numerology_version());
  EXPECT_EQ(numerology::version_number(), numerology::header_version_number);
}

}  // namespace

TEST(CInterface, GivesEveryNumberOfTheReportItsMeaning) {
  // A whole report: a birth date, so that every number and cycle is there.
  char buffer[NUMEROLOGY_LONGEST_TEXT];
  size_t size = 0;
  const numerology_date on{2026, 12, 14};
  ASSERT_EQ(numerology_report(lennon.data(), lennon.size(), &lennon_born, &on,
                              0, buffer, sizeof buffer, &size),
            NUMEROLOGY_OK);
  const std::string report(buffer, size);
  int labels = 0;
  // The groups after the head; a label fills a line's first 19 columns.
  for (size_t at = report.find("\n\n"); at != std::string::npos;
       at = report.find('\n', at + 1)) {
    const std::string line = report.substr(at + 1, 19);
    if (line.empty() || line[0] == ' ' || line[0] == '\n') continue;
    // A line of a label alone heads its group ("Chaldean").
    if (line.find('\n') != std::string::npos) continue;
    const std::string label = line.substr(0, line.find_last_not_of(' ') + 1);
    EXPECT_STRNE(numerology_meaning(label.data(), label.size()), "") << label;
    labels++;
  }
  EXPECT_EQ(labels, 48);  // the two bridges each
  // The size bounds the label; what is not a label has no meaning.
  EXPECT_STREQ(numerology_meaning("Life path, more", 9),
               numerology_meaning("Life path", 9));
  for (const char* other : {"", "Life", "life path", "Profile of"}) {
    EXPECT_STREQ(numerology_meaning(other, std::strlen(other)), "") << other;
  }
  EXPECT_STREQ(numerology_meaning(nullptr, 3), "");
}

}  // namespace numerology::internal
