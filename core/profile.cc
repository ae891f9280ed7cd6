#include "core/profile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/accent_folds.h"
#include "core/letter_values.h"
#include "core/utf8.h"

namespace {

constexpr bool is_master(std::int32_t number) {
  return number == 11 || number == 22 || number == 33;
}

constexpr bool is_karmic_debt(std::int32_t number) {
  return number == 13 || number == 14 || number == 16 || number == 19;
}

constexpr std::int32_t digit_sum(std::int32_t number) {
  std::int32_t sum = 0;
  for (; number > 0; number /= 10) sum += number % 10;
  return sum;
}

constexpr reduction reduce_by_sums(std::int32_t total) {
  reduction result{};
  result.total = total;
  result.karmic_debt = is_karmic_debt(total) ? total : 0;
  std::int32_t number = total;
  // A total below 2^31 needs three sums at most: the first leaves at most 90.
  while (number > 9 && !is_master(number)) {
    number = digit_sum(number);
    result.steps[result.step_count++] = number;
    if (is_karmic_debt(number)) result.karmic_debt = number;
  }
  result.number = number;
  return result;
}

// The reductions of the totals that names give (at most 127 * 9) and of the
// parts of a date, worked out once: the table reduces several numbers a
// name.
constexpr std::int32_t most_looked_up = longest_name * 9;
constexpr std::array<reduction, most_looked_up + 1> reductions = [] {
  std::array<reduction, most_looked_up + 1> table{};
  for (std::int32_t total = 0; total <= most_looked_up; ++total) {
    table[total] = reduce_by_sums(total);
  }
  return table;
}();

}  // namespace

reduction reduce_keeping_masters(std::int32_t total) {
  if (total >= 0 && total <= most_looked_up) return reductions[total];
  return reduce_by_sums(total);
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

// What a byte that stands for itself (ASCII, or any byte without folding)
// adds to the profile, all in a few numbers, so that the walk over a name
// adds them up without a branch on its letters.
struct byte_meaning {
  counted_symbol symbol;  // the byte as a symbol, starts_word unset
  bool counts;            // a letter or a digit: kept as a symbol
  bool letter;            // a to z in either case: part of a word
  // How many letters of each worth v, 7 bits from bit 7 * (v - 1): a name
  // has at most 127.
  std::uint64_t worth_counts;
  // The worth of the vowels in bits 0 to 15, of the other letters in bits 16
  // to 31, and the count of y from bit 32. A y counts as a consonant until
  // its neighbours are known.
  std::uint64_t sums;
};

constexpr int consonant_shift = 16;
constexpr int y_shift = 32;
constexpr std::uint64_t sum_mask = 0xFFFF;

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
        {letter, static_cast<std::int8_t>(value), vowel, false},
        true,
        true,
        std::uint64_t{1} << 7 * (value - 1),
        static_cast<std::uint64_t>(value) << (vowel ? 0 : consonant_shift) |
            static_cast<std::uint64_t>(letter == 'y') << y_shift};
    meanings[static_cast<unsigned char>(letter)] = meaning;
    meanings[static_cast<unsigned char>(letter - 'a' + 'A')] = meaning;
  }
  for (char digit = '1'; digit <= '9'; ++digit) {
    meanings[static_cast<unsigned char>(digit)] = {
        {digit, static_cast<std::int8_t>(digit_value(digit)), false, true},
        true,
        false,
        0,
        0};
  }
  return meanings;
}();

// The name's letters and digits in order, as collect_symbols finds them.
struct symbol_walk {
  profile& result;
  bool in_word = false;
  std::uint64_t worth_counts = 0;
  std::uint64_t sums = 0;

  // Without a branch on the byte: the symbol is stored in the next place
  // either way, and kept only if it counts.
  void add(const byte_meaning& meaning) {
    counted_symbol& symbol = result.symbols[result.symbol_count];
    std::memcpy(&symbol, &meaning.symbol, sizeof symbol);  // one move
    symbol.starts_word = !in_word;
    result.symbol_count += meaning.counts;
    in_word = meaning.letter;
    worth_counts += meaning.worth_counts;
    sums += meaning.sums;
  }
};

// Marks each y that is a vowel (no letter beside it in its word is one) and
// moves its worth from the consonants to the vowels.
void mark_vowel_ys(profile& result, std::uint64_t& sums) {
  const auto plain_vowel_at = [&](std::int32_t index) {
    return is_plain_vowel(result.symbols[index].symbol);
  };
  for (std::int32_t index = 0; index < result.symbol_count; ++index) {
    counted_symbol& symbol = result.symbols[index];
    if (symbol.symbol != 'y') continue;
    const bool vowel_before = !symbol.starts_word && plain_vowel_at(index - 1);
    const bool vowel_after = index + 1 < result.symbol_count &&
                             !result.symbols[index + 1].starts_word &&
                             plain_vowel_at(index + 1);
    symbol.vowel = !vowel_before && !vowel_after;
    if (symbol.vowel) {
      sums += static_cast<std::uint64_t>(symbol.value);
      sums -= static_cast<std::uint64_t>(symbol.value) << consonant_shift;
    }
  }
}

// Keeps the letters and digits of the name in order, each with its worth,
// marks the vowels, and adds up the worth of the vowels and of the other
// letters, and how many letters hold each worth.
void collect_symbols(profile& result, std::string_view name,
                     bool fold_accents) {
  symbol_walk walk{result};
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x80 || !fold_accents) {
      walk.add(byte_meanings[byte]);
      ++at;
      continue;
    }
    const std::size_t length = utf8_length(name, at);
    if (length == 0) {  // a byte that starts no character
      walk.add(byte_meanings[byte]);
      ++at;
      continue;
    }
    const char32_t character = utf8_character(name, at, length);
    at += length;
    if (is_combining_mark(character)) continue;
    const std::string_view letters = ascii_fold(character);
    if (letters.empty()) walk.in_word = false;
    for (const char letter : letters) {
      walk.add(byte_meanings[static_cast<unsigned char>(letter)]);
    }
  }
  std::uint64_t sums = walk.sums;
  if (sums >> y_shift != 0) mark_vowel_ys(result, sums);
  std::uint64_t counts = walk.worth_counts;
  for (std::int32_t value = 1; value <= 9; ++value, counts >>= 7) {
    result.letters_of_value[value] = static_cast<std::int32_t>(counts & 127);
  }
  result.heart =
      reduce_keeping_masters(static_cast<std::int32_t>(sums & sum_mask));
  result.personality = reduce_keeping_masters(
      static_cast<std::int32_t>(sums >> consonant_shift & sum_mask));
}

// The values whose bits are set in `values`, in ascending order, each
// plus `first`.
value_list list_of(std::uint32_t values, std::int32_t first = 0) {
  value_list list{};
  for (; values != 0; values &= values - 1) {
    list.values[list.count++] =
        static_cast<std::int8_t>(first + std::countr_zero(values));
  }
  return list;
}

void add_karmic_debts(profile& result) {
  // Bit d - 13 for debt d: 13, 14, 16 and 19 fit, and 0 (none) falls off.
  std::uint32_t debts = 0;
  for (const reduction* number :
       {&result.expression, &result.heart, &result.personality,
        &result.life_path, &result.birthday}) {
    debts |= (1u << number->karmic_debt) >> 13;
  }
  result.karmic_debts = list_of(debts, 13);
}

void add_letter_numbers(profile& result) {
  result.expression = reduce_keeping_masters(result.numbers.pythagoras_total);

  const auto counts = result.letters_of_value.begin() + 1;
  const std::int32_t most = *std::max_element(counts, counts + 9);
  if (most == 0) return;  // no letters: neither passion nor lessons
  std::uint32_t passion = 0;
  std::uint32_t lessons = 0;
  for (std::uint32_t value = 1; value <= 9; ++value) {
    passion |=
        static_cast<std::uint32_t>(result.letters_of_value[value] == most)
        << value;
    lessons |= static_cast<std::uint32_t>(result.letters_of_value[value] == 0)
               << value;
  }
  result.hidden_passion = list_of(passion);
  result.karmic_lessons = list_of(lessons);
}

void add_date_numbers(profile& result, const birth_date& date) {
  result.has_birth_date = true;
  result.date = date;
  result.month = reduce_keeping_masters(date.month);
  result.day = reduce_keeping_masters(date.day);
  result.year = reduce_keeping_masters(date.year);
  result.life_path = reduce_keeping_masters(
      result.month.number + result.day.number + result.year.number);
  result.birthday = result.day;
  result.maturity = reduce_keeping_masters(result.life_path.number +
                                           result.expression.number);
}

}  // namespace

profile make_profile(std::string_view name, bool fold_accents,
                     const birth_date* date) {
  name = name.substr(0, longest_name);
  profile result;
  result.numbers = number_name(name, fold_accents);
  collect_symbols(result, name, fold_accents);
  add_letter_numbers(result);
  if (date) add_date_numbers(result, *date);
  add_karmic_debts(result);
  return result;
}
