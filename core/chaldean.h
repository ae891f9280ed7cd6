#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/birth_date.h"
#include "core/name_tally.h"
#include "core/profile.h"

namespace numerology::internal {

// The Chaldean reading as Cheiro's Book of Numbers (1926) made it popular:
// the name's compound number, the birth and the destiny number, each ruled
// by the planet of numerology's planet line, and the Lo Shu grid of the
// birth date.

// The largest compound with a reading: above it, schools differ.
inline constexpr std::int32_t last_read_compound = 52;

// What a compound number (a total of 10 to last_read_compound) means.
struct compound_meaning {
  std::int32_t read_as;       // the compound whose meaning it takes; 0: none
  std::string_view symbol;    // its name in the tradition; empty for none
  std::string_view keywords;  // a few words; empty for none
};

// The meaning of a total: read as itself (10 to 32, 37, 43, 51), as the
// nearest smaller compound of the same root that has a meaning of its own
// (42 as 24), or none (below 10, above 52).
compound_meaning compound_meaning_of(std::int32_t total);

// The eight digits of a date as YYYYMMDD writes them.
std::array<std::int8_t, 8> date_digits(const birth_date& date);

// Every digit of the date added: 1940-10-09 gives 24.
constexpr std::int32_t destiny_total(const birth_date& date) {
  std::int32_t sum = 0;
  for (const std::int32_t part : {date.year, date.month, date.day}) {
    for (std::int32_t rest = part; rest > 0; rest /= 10) sum += rest % 10;
  }
  return sum;
}

// The destiny number: the date's digits added, reduced to one digit. A
// number and the sum of its digits leave the same remainder by 9, so the
// sum of the year, the month and the day reduces to it too, with no digits
// taken apart: numerology-table gives it for every line.
constexpr std::int32_t destiny_number(const birth_date& date) {
  return reduced_total(date.year + date.month + date.day);
}

// The birth number: the day of the month reduced to one digit.
constexpr std::int32_t birth_number(const birth_date& date) {
  return reduced_total(date.day);
}

// The birth and the destiny number as a school's Chaldean masters have
// them: with chaldean_masters_rule::to_22, 11 and 22 stay.
inline std::int32_t birth_number_of(const birth_date& date,
                                    chaldean_masters_rule masters) {
  return masters == chaldean_masters_rule::none
             ? birth_number(date)
             : reduce_chaldean(date.day, masters).number;
}
inline std::int32_t destiny_number_of(const birth_date& date,
                                      chaldean_masters_rule masters) {
  return masters == chaldean_masters_rule::none
             ? destiny_number(date)
             : reduce_chaldean(destiny_total(date), masters).number;
}

// One of the eight lines of the grid: three digits and the name sources
// give it, or "diagonal" for a diagonal, which they name each their own way.
struct lo_shu_line {
  std::array<std::int8_t, 3> digits;
  std::string_view name;
};

inline constexpr std::size_t lo_shu_line_count = 8;

// The grid's line `index`, 0 to 7: the rows 4-9-2, 3-5-7, 8-1-6, the
// columns 4-3-8, 9-5-1, 2-7-6, the diagonals 4-5-6, 2-5-8.
lo_shu_line lo_shu_line_at(std::size_t index);

// The digit in the grid's cell at `row` and `column`, each 0 to 2:
// 4 9 2 / 3 5 7 / 8 1 6.
std::int32_t lo_shu_digit_at(std::size_t row, std::size_t column);

// The digits of a birth date set out in the Lo Shu grid.
struct lo_shu_grid {
  std::array<std::int32_t, 10> counts;  // [d]: how many times d, 1 to 9
  bool with_numbers;          // the birth and destiny numbers are counted too
  value_list missing;         // the digits 1 to 9 that it lacks
  std::uint32_t full_lines;   // bit i: every digit of line i is present
  std::uint32_t empty_lines;  // bit i: no digit of line i is present
};

// The grid of the date's digits (its zeros left out), and with
// `with_numbers` of its birth and destiny numbers as well.
lo_shu_grid lo_shu_grid_of(const birth_date& date, bool with_numbers);

// The Chaldean reading of a name's Chaldean total and, if not null, a
// birth date.
struct chaldean_reading {
  school_rules rules;        // that it was read by
  std::int32_t name_total;   // the name's Chaldean total, its compound
  std::int32_t name_number;  // reduced to 0 to 9, or 11 or 22 as a master
  bool has_birth_date;
  birth_date date;
  reduction birth;    // of the day, by digit sums to 1 to 9 or a master
  reduction destiny;  // of the date's digits added, likewise
  lo_shu_grid grid;
};

// Reads a name's Chaldean total and, unless null, a real birth date, whose
// grid holds the birth and destiny numbers too with `grid_with_numbers`, by
// the Chaldean masters of `rules`.
chaldean_reading read_chaldean(std::int32_t name_total, const birth_date* date,
                               bool grid_with_numbers,
                               const school_rules& rules = {});

}  // namespace numerology::internal
