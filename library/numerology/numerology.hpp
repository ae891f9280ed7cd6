#pragma once

// numerology for C++ programs: the Chaldean and Pythagorean numbers of a
// name, a person's profile, and the report and JSON text that
// numerology-profile prints. Nothing here throws, allocates or keeps state:
// every function may be called from several threads at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numerology/numerology_export.h"

namespace numerology {

// The most bytes of a name: longer names are refused.
inline constexpr std::size_t longest_name = 127;

// The most bytes that write_report or write_json needs.
inline constexpr std::size_t longest_text = 16 * 1024;

// How a name is read.
struct options {
  // A Latin letter with a diacritic counts as its base letter (é as e, ß as
  // ss), as the programs count by default.
  bool fold_accents = true;
};

// A calendar date.
struct date {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
};

// The two numbers of a name and the planet of its Chaldean number.
struct name_numbers {
  std::int32_t chaldean_total;
  std::int32_t pythagoras_total;
  std::int32_t chaldean_number;    // 0 to 9
  std::int32_t pythagoras_number;  // 0 to 9
  std::string_view planet;         // lower case; empty for the number 0
};

// A total and how it reduces by digit sums, keeping 11, 22 and 33.
struct reduction {
  std::int32_t total;
  std::int32_t number;                // 0, 1 to 9, 11, 22 or 33
  std::int32_t karmic_debt;           // 13, 14, 16 or 19 met on the way; else 0
  std::array<std::int32_t, 3> steps;  // each digit sum, the last `number`
  std::int32_t step_count;
};

// Up to nine small numbers in ascending order.
struct number_list {
  std::array<std::int8_t, 9> values;
  std::int32_t count;
};

// A letter of a name and its Pythagorean worth; `letter` is 0 for none.
struct letter_worth {
  char letter;  // 'a' to 'z'
  std::int32_t worth;
};

// One of the four pinnacles of a life and the ages it covers.
struct pinnacle {
  reduction number;
  std::int32_t from_age;
  std::int32_t to_age;  // -1 for the rest of life
};

// A person's numbers, from the name and, if given, the birth date and a
// calendar date. A number that needs a date not given is zero.
struct profile {
  name_numbers name;
  reduction expression;   // all letters and digits (Pythagorean)
  reduction heart;        // the vowels: heart's desire
  reduction personality;  // the other letters
  std::array<std::int32_t, 10> letters_of_value;  // [v]: letters worth v,
                                                  // the inclusion table
  number_list hidden_passion;  // the worths the most letters hold
  number_list karmic_lessons;  // the worths no letter holds
  bool has_birth_date;
  date birth_date;
  reduction life_path;
  reduction birthday;
  reduction maturity;
  number_list karmic_debts;  // of expression, heart, personality, life path
                             // and birthday, each once
  std::array<pinnacle, 4> pinnacles;
  std::array<std::int32_t, 4> challenges;  // the third is the main one
  bool has_calendar_date;
  date calendar_date;
  reduction personal_year;  // need both dates, as do month and day
  reduction personal_month;
  reduction personal_day;
  // The first word's first letter, last letter and first vowel.
  letter_worth cornerstone;
  letter_worth capstone;
  letter_worth first_vowel;
  bool has_letters;                // balance and subconscious self need letters
  reduction balance;               // the first letters of the words
  std::int32_t subconscious_self;  // 9 minus the karmic lessons
  reduction rational_thought;      // first word + birth day
  std::int32_t life_path_expression_bridge;  // needs a birth date
  std::int32_t heart_personality_bridge;
};

// The library's version, as "1.0.0".
NUMEROLOGY_API std::string_view version() noexcept;

// The date that `text` gives as YYYY-MM-DD, a real Gregorian date from
// 0001-01-01 to 9999-12-31; nothing for anything else.
NUMEROLOGY_API std::optional<date> parse_date(std::string_view text) noexcept;

// The numbers of a name as typed (UTF-8, capitals count as small letters);
// nothing for a name over longest_name bytes.
NUMEROLOGY_API std::optional<name_numbers> numbers_of(
    std::string_view name, options how = {}) noexcept;

// The profile of a name and, where not null, a birth date and a calendar
// date (for the personal year, month and day) that parse_date accepts;
// nothing for a name over longest_name bytes or a date that is not real.
NUMEROLOGY_API std::optional<profile> profile_of(
    std::string_view name, const date* birth_date = nullptr,
    const date* on = nullptr, options how = {}) noexcept;

// Writes numerology-profile's report of the name and dates to the
// `capacity` bytes at `to`, if it fits, and returns its size in bytes (at
// most longest_text); writes nothing if it does not fit. Nothing for what
// profile_of refuses, and for a name of which nothing counts, which
// numerology-profile refuses too.
NUMEROLOGY_API std::optional<std::size_t> write_report(
    std::string_view name, const date* birth_date, const date* on, options how,
    char* to, std::size_t capacity) noexcept;

// As write_report, for the JSON object of numerology-profile --json, line
// end included.
NUMEROLOGY_API std::optional<std::size_t> write_json(
    std::string_view name, const date* birth_date, const date* on, options how,
    char* to, std::size_t capacity) noexcept;

}  // namespace numerology
