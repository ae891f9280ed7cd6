#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerology::internal {

// A birth date, and how the programs read one from the ways people and
// spreadsheets write dates. Every program reads dates here, so that one date
// means the same to all of them.

struct birth_date {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
};

// True for a real Gregorian date from 0001-01-01 to 9999-12-31.
bool is_real_date(const birth_date& date);

// True if `one` is a day before `other`: a calendar date before the birth
// date has no personal numbers.
bool is_before(const birth_date& one, const birth_date& other);

// The age on `on`, from `born` on: the birthdays that have come, up to and
// including `on` (a birthday of 29 February comes on 1 March).
std::int32_t age_on(const birth_date& born, const birth_date& on);

// Reads `text` as YYYY-MM-DD, a real Gregorian date from 0001-01-01 to
// 9999-12-31; false, leaving `date` as it was, for anything else.
bool parse_birth_date(std::string_view text, birth_date& date);

// A span of calendar years, first to last.
struct year_span {
  std::int32_t first;
  std::int32_t last;
};

// Reads `text` as a year, YYYY of four digits from 0001 to 9999, or as a
// span of two, YYYY-YYYY with the first no later than the last; false,
// leaving `span` as it was, for anything else. One year is a span of one.
bool parse_year_span(std::string_view text, year_span& span);

// How many bytes write_birth_date writes.
inline constexpr std::size_t birth_date_size = 10;

// Writes a date that parse_birth_date read back as YYYY-MM-DD, at `to`.
void write_birth_date(const birth_date& date, char* to);

// Which number comes first in a date with slashes and the year last:
// 14/05/1990 is day first, 5/14/1990 month first. Unknown reads a date
// that only one order reads as a date (31/12/1925, 12/31/1925), and
// refuses one that both read otherwise (09/10/1940).
enum class date_order : std::uint8_t { unknown, day_first, month_first };

// What is wrong with the text of a date, if anything.
enum class date_fault : std::uint8_t {
  none,           // a real date
  blank,          // nothing but spaces: no date at all
  not_a_date,     // no form that read_birth_date knows
  needs_order,    // slashes with the year last, and the order unknown
  short_year,     // a year of two digits: which century is not known
  bad_time,       // a time follows the date, and it is not one
  no_such_month,  // month 0 or above 12
  no_such_year,   // year 0
  no_such_day,    // day 0, or past the month's last
};

struct date_reading {
  date_fault fault;
  birth_date date;  // the numbers as read, also when they make no date
};

// `text` without the spaces and tabs around it, as a date or a column's
// title is read.
std::string_view trimmed(std::string_view text);

// Reads a date as spreadsheets and people write it: YYYY-MM-DD, also with a
// one-digit month or day; YYYY/MM/DD; YYYYMMDD; DD.MM.YYYY; DD/MM/YYYY or
// MM/DD/YYYY (and with dashes) as `order` says; each with spaces around it
// and a time after it (1940-10-09 00:00:00, 1940-10-09T00:00, 5/14/1990
// 12:00 PM). Nothing is guessed: `fault` says why a text is refused.
date_reading read_birth_date(std::string_view text, date_order order);

// The most bytes that write_date_reason writes.
inline constexpr std::size_t date_reason_room = 64;

// Writes why a date is refused, in words of its own that name no program's
// option, as "February 1990 has 28 days"; returns how many bytes it wrote.
std::size_t write_date_reason(const date_reading& reading, char* to);

}  // namespace numerology::internal
