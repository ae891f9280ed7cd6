#include "core/chaldean.h"

namespace numerology::internal {

namespace {

struct compound_entry {
  std::int8_t compound;
  std::string_view symbol;  // as Cheiro's book names it
  std::string_view keywords;
};

// The compounds that have a meaning of their own. The symbols are the
// tradition's; the keywords are ours, a reminder rather than a reading.
constexpr std::array<compound_entry, 26> compound_table = {{
    {10, "the Wheel of Fortune", "honour, faith, rise and fall"},
    {11, "the Clenched Hand", "hidden trials, caution, inner strength"},
    {12, "the Sacrifice", "anxiety, giving way, serving others' aims"},
    {13, "Death", "change, upheaval, new plans"},
    {14, "", "movement, risk, trust given with care"},
    {15, "", "magnetism, eloquence, gifts from others"},
    {16, "the Shattered Citadel", "sudden fall, broken plans, warning"},
    {17, "the Star of the Magi", "peace, love, a name that lasts"},
    {18, "", "conflict, deceit, quarrels"},
    {19, "the Prince of Heaven", "success, honour, happiness"},
    {20, "the Awakening", "new purpose, a call to act, judgement"},
    {21, "the Crown of the Magi", "advancement, honour, victory after trial"},
    {22, "", "illusion, misjudgement, others' folly"},
    {23, "the Royal Star of the Lion", "help from above, success, protection"},
    {24, "", "love, help from the powerful, gain"},
    {25, "", "strength through trial, observation"},
    {26, "", "warning, losses through partners, poor advice"},
    {27, "the Sceptre", "authority, command, work rewarded"},
    {28, "", "contradiction, promise and loss, need to save"},
    {29, "", "uncertainty, betrayal, trials through others"},
    {30, "", "reflection, thought, mental power"},
    {31, "", "solitude, thought, self-reliance"},
    {32, "", "magnetism, many friends, own judgement"},
    {37, "", "friendship, love, good partnerships"},
    {43, "", "revolution, upheaval, failure"},
    {51, "", "a warrior's drive, sudden advance, danger"},
}};

// The entry of a compound with a meaning of its own, or null.
const compound_entry* entry_of(std::int32_t compound) {
  for (const compound_entry& entry : compound_table) {
    if (entry.compound == compound) return &entry;
  }
  return nullptr;
}

}  // namespace

compound_meaning compound_meaning_of(std::int32_t total) {
  if (total < 10 || total > last_read_compound) return {};
  // Down by nine keeps the root: the nearest smaller compound of the same
  // root with a meaning of its own. Every root has one from 10 to 18.
  for (std::int32_t compound = total; compound >= 10; compound -= 9) {
    if (const compound_entry* entry = entry_of(compound)) {
      return {compound, entry->symbol, entry->keywords};
    }
  }
  return {};
}

std::array<std::int8_t, 8> date_digits(const birth_date& date) {
  std::array<std::int8_t, 8> digits{};
  const std::int32_t parts[3] = {date.year, date.month, date.day};
  const std::size_t ends[3] = {4, 6, 8};
  std::size_t start = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    std::int32_t rest = parts[part];
    for (std::size_t at = ends[part]; at > start; rest /= 10) {
      digits[--at] = static_cast<std::int8_t>(rest % 10);
    }
    start = ends[part];
  }
  return digits;
}

namespace {

// The rows and columns by the names that Lo Shu readings most often give
// them (unnatiiastrowala.com, numeroworld.com); the diagonals have no name
// that sources share.
constexpr std::array<lo_shu_line, lo_shu_line_count> lo_shu_lines = {{
    {{4, 9, 2}, "mental plane"},
    {{3, 5, 7}, "emotional plane"},
    {{8, 1, 6}, "practical plane"},
    {{4, 3, 8}, "thought plane"},
    {{9, 5, 1}, "will plane"},
    {{2, 7, 6}, "action plane"},
    {{4, 5, 6}, "diagonal"},
    {{2, 5, 8}, "diagonal"},
}};

}  // namespace

lo_shu_line lo_shu_line_at(std::size_t index) {
  return index < lo_shu_lines.size() ? lo_shu_lines[index] : lo_shu_line{};
}

namespace {

constexpr std::array<std::array<std::int8_t, 3>, 3> lo_shu_square = {{
    {4, 9, 2},
    {3, 5, 7},
    {8, 1, 6},
}};

}  // namespace

std::int32_t lo_shu_digit_at(std::size_t row, std::size_t column) {
  return row < 3 && column < 3 ? lo_shu_square[row][column] : 0;
}

lo_shu_grid lo_shu_grid_of(const birth_date& date, bool with_numbers) {
  lo_shu_grid grid{};
  grid.with_numbers = with_numbers;
  for (const std::int8_t digit : date_digits(date)) ++grid.counts[digit];
  if (with_numbers) {
    ++grid.counts[birth_number(date)];
    ++grid.counts[destiny_number(date)];
  }
  grid.counts[0] = 0;  // zeros are left out
  for (std::int32_t digit = 1; digit <= 9; ++digit) {
    if (grid.counts[digit] != 0) continue;
    grid.missing.values[grid.missing.count++] = static_cast<std::int8_t>(digit);
    grid.missing.set |= 1u << digit;
  }
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    std::int32_t present = 0;
    for (const std::int8_t digit : lo_shu_line_at(index).digits) {
      present += grid.counts[digit] != 0;
    }
    if (present == 3) grid.full_lines |= 1u << index;
    if (present == 0) grid.empty_lines |= 1u << index;
  }
  return grid;
}

chaldean_reading read_chaldean(std::int32_t name_total, const birth_date* date,
                               bool grid_with_numbers,
                               const school_rules& rules) {
  chaldean_reading reading{};
  reading.rules = rules;
  reading.name_total = name_total;
  reading.name_number =
      rules.chaldean_masters == chaldean_masters_rule::none
          ? reduced_total(name_total)
          : reduce_chaldean(name_total, rules.chaldean_masters).number;
  if (!date) return reading;
  reading.has_birth_date = true;
  reading.date = *date;
  reading.birth = reduce_chaldean(date->day, rules.chaldean_masters);
  reading.destiny =
      reduce_chaldean(destiny_total(*date), rules.chaldean_masters);
  reading.grid = lo_shu_grid_of(*date, grid_with_numbers);
  return reading;
}

}  // namespace numerology::internal
