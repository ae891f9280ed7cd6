#include "core/profile.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/accent_folds.h"
#include "core/byte_words.h"
#include "core/letter_values.h"
#include "core/name_planes.h"
#include "core/utf8.h"

namespace numerology::internal {

namespace {

// The master numbers as bits: bit n for the number n.
constexpr std::uint64_t bit(std::int32_t number) {
  return std::uint64_t{1} << number;
}
constexpr std::uint64_t masters_to_33 = bit(11) | bit(22) | bit(33);

constexpr std::uint64_t master_bits(masters_rule masters) {
  switch (masters) {
    case masters_rule::to_33:
      return masters_to_33;
    case masters_rule::to_44:
      return masters_to_33 | bit(44);
    case masters_rule::none:
      break;
  }
  return 0;
}

constexpr bool is_master(std::int32_t number, std::uint64_t masters) {
  return number >= 0 && number < 64 && (masters >> number & 1) != 0;
}

constexpr bool is_karmic_debt(std::int32_t number) {
  return number == 13 || number == 14 || number == 16 || number == 19;
}

// The digit sums of 0 to 99.
constexpr std::array<std::int8_t, 100> pair_digit_sums = [] {
  std::array<std::int8_t, 100> sums{};
  for (int pair = 0; pair < 100; ++pair) {
    sums[pair] = static_cast<std::int8_t>(pair / 10 + pair % 10);
  }
  return sums;
}();

// Two digits a step: a year takes two.
constexpr std::int32_t digit_sum(std::int32_t number) {
  std::int32_t sum = 0;
  for (; number > 0; number /= 100) sum += pair_digit_sums[number % 100];
  return sum;
}

// Reduces `total` by digit sums until a number of 0 to 9 or a master of
// `masters`; with `debts`, notes the karmic debt it carries.
constexpr reduction reduce_by_sums(std::int32_t total, std::uint64_t masters,
                                   bool debts) {
  reduction result{};
  result.total = total;
  result.karmic_debt = is_karmic_debt(total) ? total : 0;
  std::int32_t number = total;
  // A total below 2^31 needs three sums at most: the first leaves at most 90.
  while (number > 9 && !is_master(number, masters)) {
    number = digit_sum(number);
    result.steps[result.step_count++] = number;
    if (is_karmic_debt(number)) result.karmic_debt = number;
  }
  result.number = number;
  if (!debts) result.karmic_debt = 0;
  return result;
}

// The reductions of the totals that names give (at most 127 * 9) and of the
// parts of a date, worked out once: the table reduces several numbers a
// name.
constexpr std::int32_t most_looked_up = longest_name * 9;
using reduction_table = std::array<reduction, most_looked_up + 1>;
constexpr reduction_table reductions_by_sums(bool keep_masters) {
  reduction_table table{};
  for (std::int32_t total = 0; total <= most_looked_up; ++total) {
    table[total] = keep_masters ? reduce_by_sums(total, masters_to_33, true)
                                : reduce_by_sums(total, 0, false);
  }
  return table;
}
constexpr reduction_table keeping_masters = reductions_by_sums(true);
constexpr reduction_table to_single = reductions_by_sums(false);

// A total from `table`: a larger one (a year) is looked up after its first
// digit sum, which is at most 90.
reduction look_up(const reduction_table& table, std::int32_t total) {
  if (total >= 0 && total <= most_looked_up) return table[total];
  if (total < 0) {
    return &table == &keeping_masters
               ? reduce_by_sums(total, masters_to_33, true)
               : reduce_by_sums(total, 0, false);
  }
  const std::int32_t sum = digit_sum(total);
  const reduction& rest = table[sum];
  reduction result = rest;
  result.total = total;
  result.steps = {sum, rest.steps[0], rest.steps[1]};
  result.step_count = rest.step_count + 1;
  return result;
}

// The reduction of a total such as a name's sums and a date's parts give,
// 0 to most_looked_up: a look-up and no more. (Anything else counts as 0.)
const reduction& small_reduction(std::int32_t total) {
  const auto index = static_cast<std::uint32_t>(total);
  return keeping_masters[index <= most_looked_up ? index : 0];
}

// The number that a total of 0 or more reduces to, keeping the masters, as
// look_up gives it but without the rest of the reduction: the life path
// needs no more of a year, and a reduction copied back from look_up waits
// on its stores.
std::int32_t number_keeping_masters(std::int32_t total) {
  return small_reduction(total <= most_looked_up ? total : digit_sum(total))
      .number;
}

// As reduced, for a school that keeps other masters: out of the callers,
// whose default is a look-up.
[[gnu::noinline]] reduction reduced_by_sums(std::int32_t total,
                                            masters_rule masters) {
  return reduce_by_sums(total, master_bits(masters), true);
}

// A total of 0 to most_looked_up reduced, keeping the masters of `masters`:
// the school's, or by default a look-up.
reduction reduced(std::int32_t total, masters_rule masters) {
  if (masters == masters_rule::to_33) return small_reduction(total);
  return reduced_by_sums(total, masters);
}

// Sets `number` to reduced(total, masters): by default copied straight from
// the table into its place, not through a returned copy.
[[gnu::always_inline]] inline void set_reduced(reduction& number,
                                               std::int32_t total,
                                               masters_rule masters) {
  if (masters == masters_rule::to_33) [[likely]] {
    number = small_reduction(total);
  } else {
    number = reduced_by_sums(total, masters);
  }
}

}  // namespace

reduction reduce_keeping_masters(std::int32_t total) {
  return look_up(keeping_masters, total);
}

reduction reduce_to_single(std::int32_t total) {
  return look_up(to_single, total);
}

reduction reduce_with_masters(std::int32_t total, masters_rule masters) {
  if (masters == masters_rule::to_33) return look_up(keeping_masters, total);
  return reduce_by_sums(total, master_bits(masters), true);
}

reduction reduce_chaldean(std::int32_t total, chaldean_masters_rule masters) {
  if (masters == chaldean_masters_rule::none) return look_up(to_single, total);
  return reduce_by_sums(total, bit(11) | bit(22), false);
}

namespace {

// Combining accents: typed after a letter, they are part of it.
bool is_combining_mark(char32_t character) {
  return (character >= 0x0300 && character <= 0x036F) ||
         (character >= 0x1AB0 && character <= 0x1AFF) ||
         (character >= 0x1DC0 && character <= 0x1DFF) ||
         (character >= 0x20D0 && character <= 0x20FF) ||
         (character >= 0xFE20 && character <= 0xFE2F);
}

// What a byte of the readable text adds to the profile, all in a few
// numbers, so that the walk over a name adds them up without a branch on
// its letters. Bytes past ASCII, and every other byte that is neither a
// letter nor a digit, mean nothing and end a word.
struct byte_meaning {
  char symbol;               // its letter in lower case, or its digit; else 0
  std::int8_t value;         // its Pythagorean worth, 1 to 9
  bool letter;               // a to z in either case: part of a word
  std::int8_t letter_worth;  // a letter's worth; 0 for any other byte
  bool plain_vowel;          // a, e, i, o or u
  // How many letters of each worth v of 1 to 8, a byte each from byte
  // v - 1, so that the counts are compared all at once: a name has at most
  // 127 letters.
  std::uint64_t worth_counts;
  // In 11 bits each, the worth of the vowels from bit 0 and of the other
  // letters from bit 11; the count of y in 7 bits from bit 22; the
  // Chaldean worth of letters and digits from bit 29 and the worth of
  // digits from bit 40, 11 bits each; and the count of letters worth 9 in 7
  // bits from bit 51. A y counts as a consonant until its neighbours are
  // known. The sums of 127 bytes never carry over.
  std::uint64_t sums;
};

constexpr int consonant_shift = 11;
constexpr int y_shift = 22;
constexpr int chaldean_shift = 29;
constexpr int digit_shift = 40;
constexpr int nine_shift = 51;
constexpr std::uint64_t sum_mask = 0x7FF;
constexpr std::uint64_t count_mask = 0x7F;

constexpr bool is_plain_vowel(char letter) {
  return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' ||
         letter == 'u';
}

constexpr std::array<byte_meaning, 256> byte_meanings = [] {
  std::array<byte_meaning, 256> meanings{};
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const bool vowel = is_plain_vowel(letter);
    const std::int32_t value = pythagoras_value(letter);
    const byte_meaning meaning{
        letter,
        static_cast<std::int8_t>(value),
        true,
        static_cast<std::int8_t>(value),
        vowel,
        value <= 8 ? std::uint64_t{1} << 8 * (value - 1) : 0,
        static_cast<std::uint64_t>(value) << (vowel ? 0 : consonant_shift) |
            static_cast<std::uint64_t>(letter == 'y') << y_shift |
            static_cast<std::uint64_t>(chaldean_value(letter))
                << chaldean_shift |
            static_cast<std::uint64_t>(value == 9) << nine_shift};
    meanings[static_cast<unsigned char>(letter)] = meaning;
    meanings[static_cast<unsigned char>(letter - 'a' + 'A')] = meaning;
  }
  for (char digit = '1'; digit <= '9'; ++digit) {
    const auto worth = static_cast<std::uint64_t>(digit_value(digit));
    meanings[static_cast<unsigned char>(digit)] = {
        digit,
        static_cast<std::int8_t>(worth),
        false,
        0,
        false,
        0,
        worth << chaldean_shift | worth << digit_shift};
  }
  return meanings;
}();

const byte_meaning& meaning_at(std::string_view text, std::size_t at) {
  return byte_meanings[static_cast<unsigned char>(text[at])];
}

// True if the letter at `at` of the readable text is a vowel: a, e, i, o,
// u, and y and w as `rules` say (a letter beside another is in its word).
[[gnu::always_inline]] inline bool is_vowel_at(std::string_view text,
                                               std::size_t at,
                                               const school_rules& rules) {
  const byte_meaning& meaning = meaning_at(text, at);
  const bool vowel_before = at > 0 && meaning_at(text, at - 1).plain_vowel;
  if (meaning.symbol == 'w') {
    return rules.w_vowel == w_rule::after_vowel && vowel_before;
  }
  if (meaning.symbol != 'y') return meaning.plain_vowel;
  switch (rules.y_vowel) {
    case y_rule::always:
      return true;
    case y_rule::never:
      return false;
    case y_rule::neighbours:
      break;
  }
  const bool vowel_after =
      at + 1 < text.size() && meaning_at(text, at + 1).plain_vowel;
  return !vowel_before && !vowel_after;
}

// The name as the profile reads it: ASCII, each character past ASCII as
// the letters it folds to (which are never more bytes than it), a space in
// place of one that folds to none, and no combining accent, which belongs
// to the letter before it. Without folding, or in a name of ASCII, the name
// itself: its bytes past ASCII mean nothing.
std::string_view readable_text(std::string_view name, bool fold_accents,
                               std::array<char, longest_name>& room) {
  if (!fold_accents || !has_byte_above_ascii(name)) return name;
  std::size_t size = 0;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length =
        static_cast<unsigned char>(name[at]) < 0x80 ? 1 : utf8_length(name, at);
    if (length <= 1) {  // ASCII, or a byte that starts no character
      room[size++] = name[at++];
      continue;
    }
    const char32_t character = utf8_character(name, at, length);
    at += length;
    if (is_combining_mark(character)) continue;
    const std::string_view letters = ascii_fold(character);
    if (letters.empty()) room[size++] = ' ';
    for (const char letter : letters) room[size++] = letter;
  }
  return {room.data(), size};
}

// The values whose bits are set in `values`, in ascending order, each
// plus `first`.
constexpr value_list list_of(std::uint32_t values, std::int32_t first = 0) {
  value_list list{};
  for (; values != 0; values &= values - 1) {
    const std::int32_t value = first + std::countr_zero(values);
    list.values[list.count++] = static_cast<std::int8_t>(value);
    list.set |= 1u << value;
  }
  return list;
}

// The lists of worths 1 to 9 (bit v - 1 for worth v) and of karmic debts
// 13 to 19 (bit d - 13 for debt d), looked up whole: a profile has three.
template <std::size_t size>
constexpr std::array<value_list, size> value_lists(std::int32_t first) {
  std::array<value_list, size> lists{};
  for (std::uint32_t set = 0; set < size; ++set)
    lists[set] = list_of(set, first);
  return lists;
}
constexpr auto worth_lists = value_lists<512>(1);
constexpr auto debt_lists = value_lists<128>(13);

// The marks (top bits) of eight bytes as eight bits, byte i's as bit i.
constexpr std::uint32_t bits_of_marks(std::uint64_t marks) {
  return static_cast<std::uint32_t>((marks >> 7) * 0x0102040810204080u >> 56);
}

// Keeps how many letters hold each worth, `counts` of 1 to 8 a byte each and
// `nines`, and the hidden passion and karmic lessons they give: all eight
// counts compared at once.
[[gnu::always_inline]] inline void add_letter_counts(profile& result,
                                                     std::uint64_t counts,
                                                     std::int32_t nines) {
  std::int32_t most = nines;
  for (std::int32_t value = 1; value <= 8; ++value) {
    const auto count =
        static_cast<std::int32_t>(counts >> 8 * (value - 1) & 0xFF);
    result.letters_of_value[value] = count;
    most = std::max(most, count);
  }
  result.letters_of_value[9] = nines;
  if (most == 0) return;  // no letters: neither passion nor lessons
  const std::uint32_t lessons = bits_of_marks(zero_bytes(counts)) |
                                static_cast<std::uint32_t>(nines == 0) << 8;
  const std::uint32_t passion =
      bits_of_marks(bytes_equal(counts, static_cast<unsigned char>(most))) |
      static_cast<std::uint32_t>(nines == most) << 8;
  result.hidden_passion = worth_lists[passion];
  result.karmic_lessons = worth_lists[lessons];
}

// Adds up the worth of the vowels and of the other letters and how many
// letters hold each worth; returns the sums (as byte_meaning's).
[[gnu::always_inline]] inline std::uint64_t add_letter_sums(
    profile& result, std::string_view text, const school_rules& rules) {
  std::uint64_t counts = 0;
  std::uint64_t sums = 0;
  const auto add = [&](std::size_t at) {
    const byte_meaning& meaning = meaning_at(text, at);
    counts += meaning.worth_counts;
    sums += meaning.sums;
  };
  // Four bytes a step: a plain loop invites a vectorizer that gathers the
  // table a byte at a time, and names are short.
  std::size_t at = 0;
  for (; at + 4 <= text.size(); at += 4) {
    add(at);
    add(at + 1);
    add(at + 2);
    add(at + 3);
  }
  for (; at < text.size(); ++at) add(at);
  // Each y that is a vowel moves its worth from the consonants.
  for (at = 0; (sums >> y_shift & count_mask) != 0 && at < text.size(); ++at) {
    if (meaning_at(text, at).symbol != 'y') continue;
    sums -= std::uint64_t{1} << y_shift;
    if (!is_vowel_at(text, at, rules)) continue;
    const auto value = static_cast<std::uint64_t>(meaning_at(text, at).value);
    sums += value;
    sums -= value << consonant_shift;
  }
  // So does each w that is a vowel, where a school counts w so.
  for (at = 0; rules.w_vowel != w_rule::never && at < text.size(); ++at) {
    if (meaning_at(text, at).symbol != 'w' || !is_vowel_at(text, at, rules)) {
      continue;
    }
    const auto value = static_cast<std::uint64_t>(meaning_at(text, at).value);
    sums += value;
    sums -= value << consonant_shift;
  }
  add_letter_counts(result, counts,
                    static_cast<std::int32_t>(sums >> nine_shift & count_mask));
  set_reduced(result.heart, static_cast<std::int32_t>(sums & sum_mask),
              rules.masters);
  set_reduced(result.personality,
              static_cast<std::int32_t>(sums >> consonant_shift & sum_mask),
              rules.masters);
  return sums;
}

// The name's numbers from the sums of a walk over the name itself: a name
// of ASCII, or one read without folding, needs no walk of number_name's.
name_numbers numbers_of_sums(std::uint64_t sums) {
  const auto letters = static_cast<std::int32_t>(
      (sums & sum_mask) + (sums >> consonant_shift & sum_mask));
  return numbers_of_totals(
      static_cast<std::int32_t>(sums >> chaldean_shift & sum_mask),
      letters + static_cast<std::int32_t>(sums >> digit_shift & sum_mask));
}

// The worth of the first letter of each word.
std::int32_t first_letters_worth(std::string_view text) {
  std::int32_t worth = 0;
  bool in_word = false;
  for (const char byte : text) {
    const byte_meaning& meaning =
        byte_meanings[static_cast<unsigned char>(byte)];
    if (!in_word) worth += meaning.letter_worth;
    in_word = meaning.letter;
  }
  return worth;
}

counted_symbol symbol_at(std::string_view text, std::size_t at,
                         const school_rules& rules) {
  const byte_meaning& meaning = meaning_at(text, at);
  return {meaning.symbol, meaning.value, is_vowel_at(text, at, rules),
          at == 0 || !meaning_at(text, at - 1).letter};
}

// The expression's total by name: each word of letters reduced on its own
// first, each digit as it is.
std::int32_t total_by_name(std::string_view text, masters_rule masters) {
  std::int32_t total = 0;
  std::int32_t word = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const bool letter = at < text.size() && meaning_at(text, at).letter;
    if (letter) {
      word += meaning_at(text, at).value;
      continue;
    }
    if (word != 0) total += reduced(word, masters).number;
    word = 0;
    if (at < text.size()) total += meaning_at(text, at).value;
  }
  return total;
}

// The first word of letters: its first letter, last letter, first vowel,
// and the worth of its letters.
void add_first_word(profile& result, std::string_view text,
                    const school_rules& rules) {
  std::size_t start = 0;
  while (start < text.size() && !meaning_at(text, start).letter) ++start;
  if (start == text.size()) return;
  std::size_t end = start;
  std::int32_t total = 0;
  for (; end < text.size() && meaning_at(text, end).letter; ++end) {
    total += meaning_at(text, end).value;
  }
  result.cornerstone = symbol_at(text, start, rules);
  result.capstone = symbol_at(text, end - 1, rules);
  for (std::size_t at = start; at < end; ++at) {
    if (is_vowel_at(text, at, rules)) {
      result.first_vowel = symbol_at(text, at, rules);
      break;
    }
  }
  result.first_word = reduce_with_masters(total, rules.masters);
}

// Keeps the letters and digits of the readable text in order, each with its
// worth, for the report's working.
void collect_symbols(profile& result, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (meaning_at(text, at).symbol == 0) continue;
    result.symbols[result.symbol_count++] = symbol_at(text, at, result.rules);
  }
}

void add_karmic_debts(profile& result, const school_rules& rules) {
  // Bit d - 13 for debt d: 13, 14, 16 and 19 fit, and 0 (none) falls off.
  std::uint32_t debts = 0;
  for (const reduction* number :
       {&result.expression, &result.heart, &result.personality,
        &result.life_path, &result.birthday}) {
    debts |= (1u << number->karmic_debt) >> 13;
  }
  // The month (1 to 12) carries none, and the day is the birthday.
  if (rules.karmic_debt == karmic_debt_rule::parts) {
    debts |= (1u << result.year.karmic_debt) >> 13;
  }
  result.karmic_debts = debt_lists[debts];
}

// The numbers of the birth date and the maturity, which needs the
// expression's number. Each number is read from its look-up, not back from
// the profile: a read of a reduction just copied waits on the copy.
[[gnu::always_inline]] inline void add_date_numbers(profile& result,
                                                    const birth_date& date,
                                                    std::int32_t expression,
                                                    const school_rules& rules) {
  result.has_birth_date = true;
  result.date = date;
  if (is_default_school(rules)) {
    const reduction& month = small_reduction(date.month);
    const reduction& day = small_reduction(date.day);
    const reduction& life_path = small_reduction(
        month.number + day.number + number_keeping_masters(date.year));
    result.month = month;
    result.day = day;
    result.life_path = life_path;
    result.birthday = day;
    result.maturity = small_reduction(life_path.number + expression);
    return;
  }
  result.month = reduced(date.month, rules.masters);
  result.day = reduced(date.day, rules.masters);
  if (rules.karmic_debt == karmic_debt_rule::parts) {
    result.year = reduce_with_masters(date.year, rules.masters);
  }
  const std::int32_t digits =
      digit_sum(date.year) + digit_sum(date.month) + digit_sum(date.day);
  result.life_path =
      reduced(rules.life_path == life_path_rule::digits
                  ? digits
                  : result.month.number + result.day.number +
                        reduce_with_masters(date.year, rules.masters).number,
              rules.masters);
  result.birthday = result.day;
  result.maturity =
      reduced(result.life_path.number + expression, rules.masters);
}

// The four pinnacles, with the ages from the life path, and the four
// challenges.
void add_cycles(profile& result) {
  const masters_rule masters = result.rules.masters;
  const std::int32_t month = result.month.number;
  const std::int32_t day = result.day.number;
  const std::int32_t year = result.year.number;
  const reduction first = reduce_with_masters(month + day, masters);
  const reduction second = reduce_with_masters(day + year, masters);
  const reduction third =
      reduce_with_masters(first.number + second.number, masters);
  const reduction fourth = reduce_with_masters(month + year, masters);
  const std::int32_t first_end =
      36 - reduce_to_single(result.life_path.number).number;
  result.pinnacles = {pinnacle{first, 0, first_end},
                      pinnacle{second, first_end + 1, first_end + 9},
                      pinnacle{third, first_end + 10, first_end + 18},
                      pinnacle{fourth, first_end + 19, -1}};

  result.single_month = reduce_to_single(result.date.month);
  result.single_day = reduce_to_single(result.date.day);
  result.single_year = reduce_to_single(result.date.year);
  const auto difference = [](std::int32_t a, std::int32_t b) {
    return a > b ? a - b : b - a;
  };
  const std::int32_t single_month = result.single_month.number;
  const std::int32_t single_day = result.single_day.number;
  const std::int32_t single_year = result.single_year.number;
  result.challenges[0] = difference(single_month, single_day);
  result.challenges[1] = difference(single_day, single_year);
  result.challenges[2] = difference(result.challenges[0], result.challenges[1]);
  result.challenges[3] = difference(single_month, single_year);
}

// The personal year, month and day of the calendar date `on`.
void add_personal_numbers(profile& result, const birth_date& on) {
  const personal_numbers numbers = personal_numbers_on(result, on);
  result.calendar_year = numbers.calendar_year;
  result.personal_year = numbers.year;
  result.personal_month = numbers.month;
  result.personal_day = numbers.day;
}

// The numbers of the name's words: the first word's letters, the first
// letter of every word, and the subconscious self.
void add_word_numbers(profile& result, std::string_view text) {
  add_first_word(result, text, result.rules);
  result.balance = reduced(first_letters_worth(text), result.rules.masters);
  result.has_letters = result.cornerstone.symbol != 0;
  if (result.has_letters) {
    result.subconscious_self = 9 - result.karmic_lessons.count;
  }
}

// The numbers that join the name's and the birth date's: the bridges and
// the rational thought.
void add_joined_numbers(profile& result) {
  const auto single = [](const reduction& number) {
    return reduce_to_single(number.number).number;
  };
  const auto difference = [](std::int32_t a, std::int32_t b) {
    return a > b ? a - b : b - a;
  };
  result.heart_personality_bridge =
      difference(single(result.heart), single(result.personality));
  if (!result.has_birth_date) return;
  result.life_path_expression_bridge =
      difference(single(result.life_path), single(result.expression));
  if (result.has_letters) {
    result.rational_thought = reduce_with_masters(
        result.first_word.number + result.day.number, result.rules.masters);
  }
}

// Counts the letters of each plane of expression.
void add_planes(profile& result, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char symbol = meaning_at(text, at).symbol;
    if (symbol < 'a') continue;  // a digit belongs to no plane
    ++result.plane_letters[static_cast<std::size_t>(plane_of_letter(symbol))];
  }
}

// Zeroes the rest of a reading, which profile_detail::table leaves unset:
// the fields from single_month up to the symbols, at once.
void clear_reading(profile& result) {
  static_assert(std::is_standard_layout_v<profile>, "offsetof applies");
  constexpr std::size_t start = offsetof(profile, single_month);
  constexpr std::size_t end = offsetof(profile, symbols);
  std::memset(reinterpret_cast<char*>(&result) + start, 0, end - start);
}

// The rules of the programs' own school.
constexpr school_rules default_school{};

// The numbers of a profile that a table shows, of `name`, whose readable
// text is `text`, by `rules`, into `result`.
[[gnu::always_inline]] inline void add_table_numbers(
    profile& result, std::string_view name, bool fold_accents,
    std::string_view text, const birth_date* date, const school_rules& rules) {
  const std::uint64_t sums = add_letter_sums(result, text, rules);
  // A name whose accents were folded is numbered as number_name numbers
  // it, character by character.
  result.numbers = text.data() == name.data() ? numbers_of_sums(sums)
                                              : number_name(name, fold_accents);
  set_reduced(result.expression,
              rules.expression == expression_rule::by_name
                  ? total_by_name(text, rules.masters)
                  : result.numbers.pythagoras_total,
              rules.masters);
  if (date) add_date_numbers(result, *date, result.expression.number, rules);
  add_karmic_debts(result, rules);
}

}  // namespace

personal_numbers personal_numbers_on(const profile& person,
                                     const birth_date& on) {
  // From one birthday to the next, a day before the birthday is in the
  // personal year that began at the one before.
  const bool before_birthday =
      on.month < person.date.month ||
      (on.month == person.date.month && on.day < person.date.day);
  const bool year_before =
      person.rules.personal_year == personal_year_rule::birthday &&
      before_birthday;
  personal_numbers numbers;
  numbers.calendar_year = reduce_to_single(on.year - (year_before ? 1 : 0));
  numbers.year =
      reduce_to_single(person.single_month.number + person.single_day.number +
                       numbers.calendar_year.number);
  numbers.month = reduce_to_single(numbers.year.number + on.month);
  numbers.day = reduce_to_single(numbers.month.number + on.day);
  return numbers;
}

profile make_profile(std::string_view name, bool fold_accents,
                     const birth_date* date, const birth_date* on,
                     profile_detail detail, const school_rules& rules) {
  name = name.substr(0, longest_name);
  profile result;
  result.rules = rules;
  result.accents_folded = fold_accents;
  std::array<char, longest_name> room;
  const std::string_view text = readable_text(name, fold_accents, room);
  // The programs' own school is the rules of most tables: known while
  // compiling, each of them costs no look.
  if (is_default_school(rules)) {
    add_table_numbers(result, name, fold_accents, text, date, default_school);
  } else {
    add_table_numbers(result, name, fold_accents, text, date, rules);
  }
  if (detail == profile_detail::table) return result;

  clear_reading(result);
  add_word_numbers(result, text);
  if (on) {
    result.has_calendar_date = true;
    result.calendar_date = *on;
  }
  if (date) {
    result.year = reduce_with_masters(date->year, rules.masters);
    add_cycles(result);
    if (on) add_personal_numbers(result, *on);
  }
  add_joined_numbers(result);
  add_planes(result, text);
  if (detail == profile_detail::working) collect_symbols(result, text);
  return result;
}

namespace {

// Compares ASCII letters without regard to case.
bool same_letters(std::string_view text, std::string_view lower_case) {
  if (text.size() != lower_case.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char letter = text[at] >= 'A' && text[at] <= 'Z'
                            ? static_cast<char>(text[at] - 'A' + 'a')
                            : text[at];
    if (letter != lower_case[at]) return false;
  }
  return true;
}

}  // namespace

std::string_view generational_suffix(std::string_view name) {
  name = name.substr(0, longest_name);
  const std::size_t end = name.find_last_not_of(" \t");
  if (end == std::string_view::npos) return {};
  const std::size_t space = name.find_last_of(" \t", end);
  // A name of one word is no suffix.
  if (space == std::string_view::npos ||
      name.find_last_not_of(" \t", space) == std::string_view::npos) {
    return {};
  }
  const std::size_t start = space + 1;
  // Plain views: the bounds are checked, and the library links no C++
  // library to throw from.
  const std::string_view word(name.data() + start, end + 1 - start);
  const std::string_view bare(word.data(),
                              word.size() - (word.back() == '.' ? 1 : 0));
  constexpr std::string_view suffixes[] = {"jr", "sr", "ii", "iii", "iv"};
  for (const std::string_view suffix : suffixes) {
    if (same_letters(bare, suffix)) return word;
  }
  return {};
}

}  // namespace numerology::internal
