#pragma once

// numerology for C++ programs: the Chaldean and Pythagorean numbers of a
// name, a person's profile, the report and JSON text that
// numerology-profile prints, dates as the programs read them, and
// numerology-table's table of a list or a sheet. Header-only, inline over the C
// interface (numerology.h), which is the library's one ABI: any C++17
// compiler and standard library will do. Nothing here throws; only a
// table allocates (its state, once). Every refusal comes with its result
// code and the library's message.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "numerology/numerology.h"

namespace numerology {

// This header's version; version() and version_number() give the library's.
inline constexpr int version_major = NUMEROLOGY_VERSION_MAJOR;
inline constexpr int version_minor = NUMEROLOGY_VERSION_MINOR;
inline constexpr int version_patch = NUMEROLOGY_VERSION_PATCH;
inline constexpr long header_version_number = NUMEROLOGY_VERSION_NUMBER;

// The most bytes of a name: longer names are refused.
inline constexpr std::size_t longest_name = NUMEROLOGY_LONGEST_NAME;

// The most bytes that write_report or write_json needs.
inline constexpr std::size_t longest_text = NUMEROLOGY_LONGEST_TEXT;

// How a name is read.
struct options {
  // A Latin letter with a diacritic counts as its base letter (é as e, ß as
  // ss), as the programs count by default.
  bool fold_accents = true;
  // The Lo Shu grid counts the birth and destiny numbers too, as
  // numerology-profile's --grid-with-numbers (chaldean_of, write_report and
  // write_json; since 1.1).
  bool grid_with_numbers = false;
  // The rules of a school, as the flags NUMEROLOGY_Y_ALWAYS_VOWEL to
  // NUMEROLOGY_VEDIC_PLANETS give them (profile_of, chaldean_of,
  // write_report and write_json; since 1.2); 0 for the programs' own.
  std::uint32_t school = 0;
  // The name one is known by, beside the full name at birth, as
  // numerology-profile's --name-in-use (write_report and write_json; since
  // 1.2); empty for none.
  std::string_view name_in_use = {};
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

// A call's outcome: NUMEROLOGY_OK, or a refusal and why, in the library's
// words (message is "" for NUMEROLOGY_OK).
struct status {
  int code = NUMEROLOGY_OK;
  std::string_view message;
  explicit operator bool() const noexcept { return code == NUMEROLOGY_OK; }
};

// A value and the status of the call that gave it; the value is
// value-initialized unless the status is NUMEROLOGY_OK (for write_report and
// write_json: unless it is NUMEROLOGY_OK or NUMEROLOGY_BUFFER_TOO_SMALL,
// where it is the size needed).
template <class T>
struct result {
  T value{};
  numerology::status status;
  explicit operator bool() const noexcept { return bool(status); }
  const T& operator*() const noexcept { return value; }
  const T* operator->() const noexcept { return &value; }
};

// How a date with slashes and the year last reads (14/05/1990, 5/14/1990);
// unknown refuses such a date, as the programs do without --date-order.
enum class date_order { unknown, day_first, month_first };

// A Chaldean number and the compound it comes from (since 1.1). It holds
// its texts itself: a copy is whole.
class chaldean_number {
 public:
  chaldean_number() noexcept : given_{} {}
  explicit chaldean_number(const numerology_chaldean_number& given)
      : given_(given) {}
  // The name's Chaldean total, or the birth date's digits added.
  std::int32_t total() const noexcept { return given_.total; }
  // The total reduced to 0 to 9.
  std::int32_t number() const noexcept { return given_.number; }
  // The compound whose meaning the total takes: itself (10 to 32, 37, 43,
  // 51), or the nearest smaller one of the same root (42 as 24); 0 below
  // 10 and above 52.
  std::int32_t read_as() const noexcept { return given_.read_as; }
  // The planet of number(), lower case; empty for 0.
  std::string_view planet() const noexcept { return given_.planet; }
  // The keywords of that planet's number.
  std::string_view number_keywords() const noexcept {
    return given_.number_keywords;
  }
  // read_as()'s symbol in the tradition ("the Sceptre"); empty for none.
  std::string_view symbol() const noexcept { return given_.symbol; }
  // read_as()'s keywords; empty for none.
  std::string_view keywords() const noexcept { return given_.keywords; }

 private:
  numerology_chaldean_number given_;
};

// The Chaldean reading of a name and, if given, a birth date: all but the
// name's number is zero without one (since 1.1).
class chaldean {
 public:
  chaldean() noexcept : given_{} {}
  explicit chaldean(const numerology_chaldean& given) : given_(given) {}
  chaldean_number name() const noexcept { return chaldean_number(given_.name); }
  bool has_birth_date() const noexcept { return given_.has_birth_date != 0; }
  // The day by digit sums to 1 to 9.
  reduction birth() const noexcept;
  std::string_view birth_planet() const noexcept { return given_.birth_planet; }
  std::string_view birth_keywords() const noexcept {
    return given_.birth_keywords;
  }
  // Every digit of the birth date added, read as a compound.
  chaldean_number destiny() const noexcept {
    return chaldean_number(given_.destiny);
  }
  // Whether the grid counts the birth and destiny numbers too.
  bool grid_with_numbers() const noexcept {
    return given_.grid_with_numbers != 0;
  }
  // How often the digit 1 to 9 is in the Lo Shu grid; 0 for another.
  std::int32_t grid_count(int digit) const noexcept {
    return digit >= 1 && digit <= 9 ? given_.grid[digit] : 0;
  }
  // The digits 1 to 9 the grid lacks.
  number_list missing() const noexcept;
  // Bit i: every digit, or none, of grid_line(i).
  std::uint32_t full_lines() const noexcept { return given_.full_lines; }
  std::uint32_t empty_lines() const noexcept { return given_.empty_lines; }

 private:
  numerology_chaldean given_;
};

// One of the eight lines of the Lo Shu grid: its digits and usual name.
struct grid_line {
  std::array<std::int32_t, 3> digits;
  std::string_view name;  // "mental plane"; empty for no such line
};

namespace detail {

inline status status_of(int code) noexcept {
  return {code, code == NUMEROLOGY_OK ? std::string_view()
                                      : numerology_last_message()};
}

inline std::uint32_t flags_of(options how) noexcept {
  return how.fold_accents ? 0u : NUMEROLOGY_KEEP_ACCENTS;
}

// The flags of the calls that show the Lo Shu grid.
inline std::uint32_t grid_flags_of(options how) noexcept {
  return flags_of(how) | how.school |
         (how.grid_with_numbers ? NUMEROLOGY_GRID_WITH_NUMBERS : 0u);
}

inline std::uint32_t flags_of(date_order order) noexcept {
  return order == date_order::day_first     ? NUMEROLOGY_DAY_FIRST
         : order == date_order::month_first ? NUMEROLOGY_MONTH_FIRST
                                            : 0u;
}

inline const numerology_date* c_date(const date* given,
                                     numerology_date& room) noexcept {
  if (!given) return nullptr;
  room = {given->year, given->month, given->day};
  return &room;
}

inline date date_of(const numerology_date& given) noexcept {
  return {given.year, given.month, given.day};
}

inline name_numbers numbers_of(const numerology_numbers& given) noexcept {
  return {given.chaldean_total, given.pythagoras_total, given.chaldean_number,
          given.pythagoras_number, numerology_planet(given.chaldean_number)};
}

inline reduction reduction_of(const numerology_reduction& given) noexcept {
  return {given.total,
          given.number,
          given.karmic_debt,
          {given.steps[0], given.steps[1], given.steps[2]},
          given.step_count};
}

inline number_list list_of(const std::int32_t* values,
                           std::int32_t count) noexcept {
  number_list list{};
  for (std::int32_t index = 0; index < count && index < 9; ++index) {
    list.values[static_cast<std::size_t>(index)] =
        static_cast<std::int8_t>(values[index]);
  }
  list.count = count;
  return list;
}

inline letter_worth letter_of(const numerology_letter& given) noexcept {
  return {static_cast<char>(given.letter), given.worth};
}

// profile_of carries each field of numerology_profile, whose layout stays
// for every 1.x version: a size that changes is a field it must learn.
static_assert(sizeof(numerology_profile) == 704,
              "numerology_profile has a field that profile_of does not carry");

inline profile profile_of(const numerology_profile& given) noexcept {
  profile result{};
  result.name = numbers_of(given.name);
  result.expression = reduction_of(given.expression);
  result.heart = reduction_of(given.heart);
  result.personality = reduction_of(given.personality);
  for (std::size_t value = 0; value < 10; ++value) {
    result.letters_of_value[value] = given.letters_of_value[value];
  }
  result.hidden_passion =
      list_of(given.hidden_passion, given.hidden_passion_count);
  result.karmic_lessons =
      list_of(given.karmic_lessons, given.karmic_lesson_count);
  result.has_birth_date = given.has_birth_date != 0;
  result.birth_date = date_of(given.birth_date);
  result.life_path = reduction_of(given.life_path);
  result.birthday = reduction_of(given.birthday);
  result.maturity = reduction_of(given.maturity);
  result.karmic_debts = list_of(given.karmic_debts, given.karmic_debt_count);
  for (std::size_t index = 0; index < 4; ++index) {
    const numerology_pinnacle& pinnacle = given.pinnacles[index];
    result.pinnacles[index] = {reduction_of(pinnacle.number), pinnacle.from_age,
                               pinnacle.to_age};
    result.challenges[index] = given.challenges[index];
  }
  result.has_calendar_date = given.has_calendar_date != 0;
  result.calendar_date = date_of(given.calendar_date);
  result.personal_year = reduction_of(given.personal_year);
  result.personal_month = reduction_of(given.personal_month);
  result.personal_day = reduction_of(given.personal_day);
  result.cornerstone = letter_of(given.cornerstone);
  result.capstone = letter_of(given.capstone);
  result.first_vowel = letter_of(given.first_vowel);
  result.has_letters = given.has_letters != 0;
  result.balance = reduction_of(given.balance);
  result.subconscious_self = given.subconscious_self;
  result.rational_thought = reduction_of(given.rational_thought);
  result.life_path_expression_bridge = given.life_path_expression_bridge;
  result.heart_personality_bridge = given.heart_personality_bridge;
  return result;
}

using text_writer = int (*)(const char*, std::size_t, const char*, std::size_t,
                            const numerology_date*, const numerology_date*,
                            std::uint32_t, char*, std::size_t, std::size_t*);

inline result<std::size_t> write_text(text_writer writer, std::string_view name,
                                      const date* birth_date, const date* on,
                                      options how, char* to,
                                      std::size_t capacity) noexcept {
  if (!to && capacity > 0) {
    return {{}, {NUMEROLOGY_MISUSE, numerology_message(NUMEROLOGY_MISUSE)}};
  }
  numerology_date born;
  numerology_date calendar;
  // The C writers add a zero: one byte more than the text, which C++ does
  // not need; a text of exactly `capacity` bytes goes through a copy.
  std::size_t size = 0;
  char text[NUMEROLOGY_LONGEST_TEXT];
  const bool direct = capacity > longest_text;
  const int code = writer(
      name.data(), name.size(), how.name_in_use.data(), how.name_in_use.size(),
      c_date(birth_date, born), c_date(on, calendar), grid_flags_of(how),
      direct ? to : text, direct ? capacity : sizeof text, &size);
  if (code != NUMEROLOGY_OK) return {{}, status_of(code)};
  if (size > capacity) {
    return {size,
            {NUMEROLOGY_BUFFER_TOO_SMALL,
             numerology_message(NUMEROLOGY_BUFFER_TOO_SMALL)}};
  }
  if (!direct) {
    for (std::size_t index = 0; index < size; ++index) to[index] = text[index];
  }
  return {size, {}};
}

}  // namespace detail

inline reduction chaldean::birth() const noexcept {
  return detail::reduction_of(given_.birth);
}

inline number_list chaldean::missing() const noexcept {
  return detail::list_of(given_.missing, given_.missing_count);
}

// The library's version, as NUMEROLOGY_VERSION gives it.
inline std::string_view version() noexcept { return numerology_version(); }

// The library's version as NUMEROLOGY_VERSION_NUMBER gives it.
inline long version_number() noexcept { return numerology_version_number(); }

// The message for a result code, as numerology_message.
inline std::string_view message(int code) noexcept {
  return numerology_message(code);
}

// The planet of a Chaldean number 1 to 9, lower case; empty otherwise.
inline std::string_view planet(int chaldean_number) noexcept {
  return numerology_planet(chaldean_number);
}

// The common keywords of a number as the report prints them (kind
// NUMEROLOGY_KEYWORDS_NUMBER, _KARMIC_DEBT, _KARMIC_LESSON or _GRID_MISSING);
// empty for a number that has none.
inline std::string_view keywords(int kind, int number) noexcept {
  return numerology_keywords(kind, number);
}

// The date that `text` gives as YYYY-MM-DD, a real Gregorian date from
// 0001-01-01 to 9999-12-31; NUMEROLOGY_BAD_DATE otherwise.
inline result<date> parse_date(std::string_view text) noexcept {
  numerology_date read{};
  const int code = numerology_parse_date(text.data(), text.size(), &read);
  return {detail::date_of(read), detail::status_of(code)};
}

// Reads a date as the programs read a birth date (numerology_read_date):
// NUMEROLOGY_OK, NUMEROLOGY_NO_DATE for blank text, or NUMEROLOGY_BAD_DATE
// with why ("February 1990 has 28 days"); since 1.2 NUMEROLOGY_TWO_WAY_DATE
// for a date that both orders read, which an order other than unknown
// settles.
inline result<date> read_date(std::string_view text,
                              date_order order = date_order::unknown) noexcept {
  numerology_date read{};
  const int code = numerology_read_date(
      text.data(), text.size(), detail::flags_of(order), &read, nullptr);
  return {detail::date_of(read), detail::status_of(code)};
}

// The numbers of a name as typed (capitals count as small letters);
// NUMEROLOGY_NAME_TOO_LONG over longest_name bytes, NUMEROLOGY_DAMAGED_TEXT
// for damaged UTF-8 (since 1.2).
inline result<name_numbers> numbers_of(std::string_view name,
                                       options how = {}) noexcept {
  numerology_numbers numbers{};
  const int code = numerology_numbers_of(name.data(), name.size(),
                                         detail::flags_of(how), &numbers);
  if (code != NUMEROLOGY_OK) return {{}, detail::status_of(code)};
  return {detail::numbers_of(numbers), {}};
}

// The profile of a name and, where not null, a birth date and a calendar
// date (for the personal year, month and day); the results of
// numerology_profile_of.
inline result<profile> profile_of(std::string_view name,
                                  const date* birth_date = nullptr,
                                  const date* on = nullptr,
                                  options how = {}) noexcept {
  numerology_date born;
  numerology_date calendar;
  numerology_profile person;
  const int code = numerology_profile_of(
      name.data(), name.size(), detail::c_date(birth_date, born),
      detail::c_date(on, calendar), detail::flags_of(how) | how.school,
      &person);
  if (code != NUMEROLOGY_OK) return {{}, detail::status_of(code)};
  return {detail::profile_of(person), {}};
}

// Writes numerology-profile's report of the name and dates to the
// `capacity` bytes at `to` (which may be null when capacity is 0), if it
// fits, and gives its size in bytes (at most longest_text). If it does not
// fit, writes nothing and gives NUMEROLOGY_BUFFER_TOO_SMALL with the size
// needed. Else the refusals of profile_of, and NUMEROLOGY_NOTHING_TO_COUNT
// for a name of which nothing counts, which numerology-profile refuses too.
inline result<std::size_t> write_report(std::string_view name,
                                        const date* birth_date, const date* on,
                                        options how, char* to,
                                        std::size_t capacity) noexcept {
  return detail::write_text(numerology_report_with_name_in_use, name,
                            birth_date, on, how, to, capacity);
}

// As write_report, for the JSON object of numerology-profile --json, line
// end included.
inline result<std::size_t> write_json(std::string_view name,
                                      const date* birth_date, const date* on,
                                      options how, char* to,
                                      std::size_t capacity) noexcept {
  return detail::write_text(numerology_json_with_name_in_use, name, birth_date,
                            on, how, to, capacity);
}

// The Chaldean reading of a name and, where not null, a birth date, with
// how.grid_with_numbers; the refusals of profile_of (since 1.1).
inline result<chaldean> chaldean_of(std::string_view name,
                                    const date* birth_date = nullptr,
                                    options how = {}) noexcept {
  numerology_date born;
  numerology_chaldean reading{};
  const int code = numerology_chaldean_of(name.data(), name.size(),
                                          detail::c_date(birth_date, born),
                                          detail::grid_flags_of(how), &reading);
  if (code != NUMEROLOGY_OK) return {{}, detail::status_of(code)};
  return {chaldean(reading), {}};
}

// The Lo Shu grid's line 0 to 7, as the bits of full_lines() count them;
// no digits and an empty name for another (since 1.1).
inline grid_line grid_line_at(int line) noexcept {
  std::int32_t digits[3] = {0, 0, 0};
  const char* name = numerology_grid_line(line, digits);
  if (!name) return {};
  return {{digits[0], digits[1], digits[2]}, name};
}

// A list or a sheet turned into the table numerology-table writes for it,
// fed in blocks of any size (see numerology_table in numerology.h): feed()
// when rows() gives NUMEROLOGY_NEEDS_INPUT, fault() after
// NUMEROLOGY_LINE_FAULT, NUMEROLOGY_NOT_TEXT or NUMEROLOGY_COLUMNS, until
// NUMEROLOGY_END. Its state is allocated once, by the constructor.
class table {
 public:
  // The rows a call of rows() wrote, and why it stopped.
  struct rows_written {
    int code;  // NUMEROLOGY_NEEDS_INPUT, _BUFFER_FULL, _LINE_FAULT, _END,
               // _NOT_TEXT or _COLUMNS
    std::size_t size;
    std::int64_t rows;
  };

  // A fault: its line from 1 and the library's message (numerology-table
  // says it with the hint of its option); since 1.1, a sheet's row as a
  // spreadsheet numbers it (0 for a list's line) and its person ("" when not
  // known); since 1.2, the result that says its reason, as
  // numerology_table_fault_code gives it (NUMEROLOGY_TWO_WAY_DATE...).
  struct line_fault {
    std::int64_t line;
    std::string_view message;
    std::int64_t row = 0;
    std::string_view person;
    int reason = 0;
  };

  // A sheet's column (since 1.1): its title and its role's bits,
  // NUMEROLOGY_COLUMN_NAME and so on.
  struct column {
    std::string_view title;
    std::uint32_t role;
  };

  // flags as numerology_table_start takes them (NUMEROLOGY_SHEET,
  // NUMEROLOGY_CELLS for cells copied from a sheet, and the rest); start()
  // says whether they were taken.
  explicit table(std::uint32_t flags = 0)
      : state_(new std::max_align_t[state_units + text_units]),
        started_(detail::status_of(numerology_table_start(c_table(), flags))) {}

  // NUMEROLOGY_OK, or why the flags were refused (NUMEROLOGY_MISUSE).
  const status& start() const noexcept { return started_; }

  // Chooses a sheet's columns before the first feed(), as
  // numerology_table_choose_columns: the name's (several between commas)
  // and the birth date's, by title or number from 1; empty: the titles
  // choose (since 1.1).
  status choose_columns(std::string_view name,
                        std::string_view date = {}) noexcept {
    if (!started_) return started_;
    return detail::status_of(numerology_table_choose_columns(
        c_table(), name.data(), name.size(), date.data(), date.size()));
  }

  // Chooses a profile sheet's column of the name in use before the first
  // feed(), as numerology_table_choose_name_in_use, by title or number from
  // 1; empty: the titles choose (since 1.2).
  status choose_name_in_use(std::string_view column) noexcept {
    if (!started_) return started_;
    return detail::status_of(numerology_table_choose_name_in_use(
        c_table(), column.data(), column.size()));
  }

  // Hands over the list's next bytes (last when none follow); gives how
  // many were taken. NUMEROLOGY_MISUSE unless the table asked for input.
  result<std::size_t> feed(std::string_view bytes, bool last) noexcept {
    if (!started_) return {0, started_};
    std::size_t taken = 0;
    const int code = numerology_table_feed(c_table(), bytes.data(),
                                           bytes.size(), last, &taken);
    return {taken, detail::status_of(code)};
  }

  // Writes whole rows to the `capacity` bytes at `to`, at least
  // NUMEROLOGY_LONGEST_ROW (NUMEROLOGY_LONGEST_SHEET_ROW for a sheet);
  // NUMEROLOGY_MISUSE (in code) for less.
  rows_written rows(char* to, std::size_t capacity) noexcept {
    rows_written written{NUMEROLOGY_MISUSE, 0, 0};
    if (!started_) return written;
    written.code = numerology_table_rows(c_table(), to, capacity, &written.size,
                                         &written.rows);
    return written;
  }

  // After NUMEROLOGY_LINE_FAULT, NUMEROLOGY_NOT_TEXT or NUMEROLOGY_COLUMNS:
  // the fault, its texts valid until the next call; NUMEROLOGY_MISUSE when
  // no fault is pending.
  result<line_fault> fault() noexcept {
    if (!started_) return {{}, started_};
    line_fault found{};
    char* const text = text_of();
    int code = numerology_table_fault(c_table(), &found.line, text);
    std::size_t size = 0;
    if (code == NUMEROLOGY_BUFFER_TOO_SMALL) {
      code = numerology_table_fault_text(c_table(), text, text_size, &size);
    } else if (code == NUMEROLOGY_OK) {
      size = std::char_traits<char>::length(text);
    }
    if (code != NUMEROLOGY_OK) return {found, detail::status_of(code)};
    found.message = {text, size};
    numerology_table_fault_code(c_table(), &found.reason);
    if (numerology_table_fault_row(c_table(), &found.row, person_) ==
        NUMEROLOGY_OK) {
      found.person = person_;
    }
    return {found, {}};
  }

  // A sheet's number of columns once its titles are read; 0 before, and
  // for a list (since 1.1).
  result<std::int64_t> column_count() noexcept {
    if (!started_) return {0, started_};
    std::int64_t count = 0;
    const int code = numerology_table_column_count(c_table(), &count);
    return {count, detail::status_of(code)};
  }

  // A sheet's column `number`, from 1, its title valid until the next call
  // (since 1.1); NUMEROLOGY_MISUSE for a column that is not there.
  result<column> column_at(std::int64_t number) noexcept {
    if (!started_) return {{}, started_};
    std::size_t size = 0;
    std::uint32_t role = 0;
    char* const text = text_of();
    const int code = numerology_table_column(c_table(), number, text,
                                             text_size, &size, &role);
    if (code != NUMEROLOGY_OK) return {{}, detail::status_of(code)};
    return {{{text, size}, role}, {}};
  }

 private:
  static constexpr std::size_t text_size = NUMEROLOGY_LONGEST_SHEET_FAULT;
  static constexpr std::size_t unit = sizeof(std::max_align_t);
  std::size_t state_units = (numerology_table_size() + unit - 1) / unit;
  static constexpr std::size_t text_units = (text_size + unit - 1) / unit;

  numerology_table* c_table() noexcept {
    return reinterpret_cast<numerology_table*>(state_.get());
  }
  // Room for a fault's message or a column's title, after the state.
  char* text_of() noexcept {
    return reinterpret_cast<char*>(state_.get() + state_units);
  }

  std::unique_ptr<std::max_align_t[]> state_;
  status started_;
  char person_[NUMEROLOGY_LONGEST_NAME + 1] = {};
};

}  // namespace numerology
