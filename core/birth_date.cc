#include "core/birth_date.h"

#include "core/byte_words.h"
#include "core/decimal.h"

#include <array>
#include <cstring>

namespace numerology::internal {

namespace {

bool is_leap_year(std::int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The days of each month in a year that is not a leap year.
constexpr std::array<std::int8_t, 12> month_days = {31, 28, 31, 30, 31, 30,
                                                    31, 31, 30, 31, 30, 31};

std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
  return month == 2 && is_leap_year(year) ? 29 : month_days[month - 1];
}

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// What is wrong with the numbers of a date, if anything.
date_fault fault_of(const birth_date& date) {
  if (date.month < 1 || date.month > 12) return date_fault::no_such_month;
  if (date.year < 1) return date_fault::no_such_year;
  if (date.day < 1 || date.day > days_in_month(date.year, date.month)) {
    return date_fault::no_such_day;
  }
  return date_fault::none;
}

// Reads the digits at `at` of `text` into `value`, moving `at` past them;
// returns how many there were. Forms have 8 digits at most, so a longer run
// only needs its count.
std::size_t take_number(std::string_view text, std::size_t& at,
                        std::int32_t& value) {
  const std::size_t start = at;
  value = 0;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    if (at - start < 9) value = value * 10 + (text[at] - '0');
  }
  return at - start;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

namespace {

// True if `at` of `text` starts `word`, in either case of its letters.
bool starts_word(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t index = 0; index < word.size(); ++index) {
    if ((text[at + index] | 0x20) != word[index]) return false;
  }
  return true;
}

// True if `rest`, what follows a date, is nothing or a time after a space or
// a T: H:MM, H:MM:SS or H:MM:SS.fff, then Z, or AM or PM after a space.
bool is_time_or_nothing(std::string_view rest) {
  if (rest.empty()) return true;
  std::size_t at = 1;
  if (rest[0] == ' ') {
    while (at < rest.size() && rest[at] == ' ') ++at;
  } else if (rest[0] != 'T') {
    return false;
  }
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  const std::size_t hour_digits = take_number(rest, at, hour);
  if (hour_digits < 1 || hour_digits > 2 || hour > 23) return false;
  if (at >= rest.size() || rest[at++] != ':') return false;
  if (take_number(rest, at, minute) != 2 || minute > 59) return false;
  if (at < rest.size() && rest[at] == ':') {
    ++at;
    if (take_number(rest, at, second) != 2 || second > 60) return false;
    if (at < rest.size() && rest[at] == '.') {
      ++at;
      if (take_number(rest, at, second) == 0) return false;
    }
  }
  if (at < rest.size() && rest[at] == 'Z') return at + 1 == rest.size();
  while (at < rest.size() && rest[at] == ' ') ++at;
  if (at == rest.size()) return true;
  const bool half_day =
      starts_word(rest, at, "am") || starts_word(rest, at, "pm");
  return half_day && hour >= 1 && hour <= 12 && at + 2 == rest.size();
}

// The numbers of a date of three parts, `first`, `second` and `third` of
// the given digit counts, written with `separator`; the fault of its form.
date_reading date_of_parts(const std::array<std::int32_t, 3>& parts,
                           const std::array<std::size_t, 3>& digits,
                           char separator, date_order order) {
  const bool short_first = digits[0] >= 1 && digits[0] <= 2;
  const bool short_second = digits[1] >= 1 && digits[1] <= 2;
  const bool short_third = digits[2] >= 1 && digits[2] <= 2;
  const bool dash_or_slash = separator == '-' || separator == '/';
  if (dash_or_slash && digits[0] == 4 && short_second && short_third) {
    return {date_fault::none, {parts[0], parts[1], parts[2]}};
  }
  if (separator == '.' && short_first && short_second && digits[2] == 4) {
    return {date_fault::none, {parts[2], parts[1], parts[0]}};
  }
  if (dash_or_slash && short_first && short_second && digits[2] == 4) {
    const birth_date day_first{parts[2], parts[1], parts[0]};
    const birth_date month_first{parts[2], parts[0], parts[1]};
    if (order == date_order::day_first) return {date_fault::none, day_first};
    if (order == date_order::month_first) {
      return {date_fault::none, month_first};
    }
    // Unknown, the order is no guess where one reading alone is a date, or
    // both are the same; a date of neither is refused as day-first.
    const bool day_reads = fault_of(day_first) == date_fault::none;
    const bool month_reads = fault_of(month_first) == date_fault::none;
    if (day_reads && month_reads && parts[0] != parts[1]) {
      return {date_fault::needs_order, {}};
    }
    return {date_fault::none,
            month_reads && !day_reads ? month_first : day_first};
  }
  if (short_first && short_second && short_third) {
    return {date_fault::short_year, {}};
  }
  return {date_fault::not_a_date, {}};
}

}  // namespace

bool is_real_date(const birth_date& date) {
  return date.year <= 9999 && fault_of(date) == date_fault::none;
}

bool is_before(const birth_date& one, const birth_date& other) {
  if (one.year != other.year) return one.year < other.year;
  if (one.month != other.month) return one.month < other.month;
  return one.day < other.day;
}

bool parse_birth_date(std::string_view text, birth_date& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!is_digit(text[at])) return false;
  }
  const date_reading reading = read_birth_date(text, date_order::unknown);
  if (reading.fault != date_fault::none) return false;
  date = reading.date;
  return true;
}

namespace {

// The two digits of 0 to 99.
constexpr std::array<std::array<char, 2>, 100> digit_pairs = [] {
  std::array<std::array<char, 2>, 100> pairs{};
  for (int pair = 0; pair < 100; ++pair) {
    pairs[pair] = {static_cast<char>('0' + pair / 10),
                   static_cast<char>('0' + pair % 10)};
  }
  return pairs;
}();

// Reads `text` if it is YYYY-MM-DD exactly, as lists and sheets mostly
// give a date, eight bytes at a time and with one branch on them; whether
// the date is real is for the caller to check. False for anything else.
bool read_iso_date(std::string_view text, birth_date& date) {
  if (text.size() != 10) return false;
  // "YYYY-MM-" and "DD" with each digit's byte made its value and each
  // dash's made 0; then a byte above 9 (above 0 for a dash) carries into
  // its top bit, and no byte carries into the next.
  const std::uint64_t head = load_word(text.data()) ^ 0x2D30302D30303030u;
  const std::uint64_t tail = load_short_word(text.data() + 8, 2) ^ 0x3030u;
  const std::uint64_t faults = (((head & ~top_bits) + 0x7F76767F76767676u) |
                                head | ((tail & ~top_bits) + 0x7676u) | tail) &
                               top_bits;
  if (faults != 0) return false;
  // Each byte becomes ten times itself plus the next: bytes 0, 2 and 5 hold
  // the century, the year of it and the month.
  const std::uint64_t pairs = head * 10 + (head >> 8);
  date = {
      static_cast<std::int32_t>((pairs & 0xFF) * 100 + (pairs >> 16 & 0xFF)),
      static_cast<std::int32_t>(pairs >> 40 & 0xFF),
      static_cast<std::int32_t>((tail & 0xFF) * 10 + (tail >> 8))};
  return true;
}

}  // namespace

void write_birth_date(const birth_date& date, char* to) {
  // Two digits at a time: the century, the year, the month, the day. (The
  // remainders keep any numbers within the table; unsigned, they cost less.)
  const auto pair = [](std::int32_t number) {
    return digit_pairs[static_cast<std::uint32_t>(number) % 100].data();
  };
  const auto year = static_cast<std::uint32_t>(date.year);
  std::memcpy(to, digit_pairs[year / 100 % 100].data(), 2);
  std::memcpy(to + 2, digit_pairs[year % 100].data(), 2);
  to[4] = '-';
  std::memcpy(to + 5, pair(date.month), 2);
  to[7] = '-';
  std::memcpy(to + 8, pair(date.day), 2);
}

namespace {

// Reads a date of any form that read_birth_date knows, or says why not.
// Kept out of read_birth_date, whose common case needs none of its
// registers.
[[gnu::noinline]] date_reading read_any_date(std::string_view text,
                                             date_order order) {
  text = trimmed(text);
  if (text.empty()) return {date_fault::blank, {}};
  std::array<std::int32_t, 3> parts{};
  std::array<std::size_t, 3> digits{};
  std::size_t at = 0;
  digits[0] = take_number(text, at, parts[0]);
  date_reading reading{date_fault::not_a_date, {}};
  const char separator = at < text.size() ? text[at] : '\0';
  if (digits[0] == 8 &&
      (separator == '\0' || separator == ' ' || separator == 'T')) {
    reading = {date_fault::none,
               {parts[0] / 10000, parts[0] / 100 % 100, parts[0] % 100}};
  } else if (digits[0] > 0 &&
             (separator == '-' || separator == '/' || separator == '.')) {
    ++at;
    digits[1] = take_number(text, at, parts[1]);
    if (digits[1] > 0 && at < text.size() && text[at] == separator) {
      ++at;
      digits[2] = take_number(text, at, parts[2]);
      reading = date_of_parts(parts, digits, separator, order);
    }
  }
  if (reading.fault == date_fault::not_a_date) return reading;
  // Plain views, not substr: the library links no C++ library to throw from.
  if (!is_time_or_nothing({text.data() + at, text.size() - at})) {
    return {date_fault::bad_time, {}};
  }
  if (reading.fault != date_fault::none) return reading;
  reading.fault = fault_of(reading.date);
  return reading;
}

}  // namespace

date_reading read_birth_date(std::string_view text, date_order order) {
  // The form that lists and sheets give most, YYYY-MM-DD alone, read at
  // once; every other form, and every fault, by the general reading.
  if (birth_date date;
      read_iso_date(text, date) && fault_of(date) == date_fault::none) {
    return {date_fault::none, date};
  }
  return read_any_date(text, order);
}

namespace {

constexpr std::array<std::string_view, 12> month_names = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

char* add(char* to, std::string_view text) {
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// Writes a number of 0 or more.
char* add_number(char* to, std::int32_t number) {
  return write_decimal(static_cast<unsigned long long>(number), to);
}

}  // namespace

std::size_t write_date_reason(const date_reading& reading, char* to) {
  char* end = to;
  const birth_date& date = reading.date;
  switch (reading.fault) {
    case date_fault::none:
    case date_fault::blank:
      end = add(end, "no date");
      break;
    case date_fault::not_a_date:
      end = add(end, "not a date: write it YYYY-MM-DD");
      break;
    case date_fault::needs_order:
      end = add(end, "the day and the month could be either way round");
      break;
    case date_fault::short_year:
      end = add(end, "write the year with four digits");
      break;
    case date_fault::bad_time:
      end = add(end, "what follows the date is not a time");
      break;
    case date_fault::no_such_month:
      end = add_number(add(end, "there is no month "), date.month);
      break;
    case date_fault::no_such_year:
      end = add(end, "there is no year 0");
      break;
    case date_fault::no_such_day:
      if (date.day < 1) {
        end = add(end, "there is no day 0");
        break;
      }
      end = add(end, month_names[date.month - 1]);
      end = add_number(add(end, " "), date.year);
      end = add_number(add(end, " has "), days_in_month(date.year, date.month));
      end = add(end, " days");
      break;
  }
  return static_cast<std::size_t>(end - to);
}

namespace {

// The year of four digits at `at`, or 0 where there is none.
std::int32_t year_at(std::string_view text, std::size_t at) {
  std::int32_t year = 0;
  for (std::size_t digit = at; digit < at + 4; ++digit) {
    if (digit >= text.size() || !is_digit(text[digit])) return 0;
    year = year * 10 + (text[digit] - '0');
  }
  return year;
}

}  // namespace

bool parse_year_span(std::string_view text, year_span& span) {
  if (text.size() != 4 && (text.size() != 9 || text[4] != '-')) return false;
  const std::int32_t first = year_at(text, 0);
  const std::int32_t last = text.size() == 4 ? first : year_at(text, 5);
  if (first == 0 || last < first) return false;
  span = {first, last};
  return true;
}

std::int32_t age_on(const birth_date& born, const birth_date& on) {
  const bool before_birthday =
      on.month < born.month || (on.month == born.month && on.day < born.day);
  return on.year - born.year - (before_birthday ? 1 : 0);
}

}  // namespace numerology::internal
