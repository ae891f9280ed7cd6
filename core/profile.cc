#include "core/profile.h"

#include <algorithm>

#include "core/accent_folds.h"
#include "core/letter_values.h"
#include "core/utf8.h"

namespace {

bool is_master(std::int32_t number) {
  return number == 11 || number == 22 || number == 33;
}

bool is_karmic_debt(std::int32_t number) {
  return number == 13 || number == 14 || number == 16 || number == 19;
}

std::int32_t digit_sum(std::int32_t number) {
  std::int32_t sum = 0;
  for (; number > 0; number /= 10) sum += number % 10;
  return sum;
}

}  // namespace

reduction reduce_keeping_masters(std::int32_t total) {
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

namespace {

bool is_leap_year(std::int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
  constexpr std::array<std::int8_t, 12> days = {31, 28, 31, 30, 31, 30,
                                                31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

// The number of the `count` decimal digits at `at`, or -1 if one is not a
// digit.
std::int32_t digits_at(std::string_view text, std::size_t at,
                       std::size_t count) {
  std::int32_t number = 0;
  for (std::size_t index = at; index < at + count; ++index) {
    if (text[index] < '0' || text[index] > '9') return -1;
    number = number * 10 + (text[index] - '0');
  }
  return number;
}

}  // namespace

bool parse_birth_date(std::string_view text, birth_date& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const birth_date read{digits_at(text, 0, 4), digits_at(text, 5, 2),
                        digits_at(text, 8, 2)};
  if (read.year < 1 || read.month < 1 || read.month > 12 || read.day < 1 ||
      read.day > days_in_month(read.year, read.month)) {
    return false;
  }
  date = read;
  return true;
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

// Keeps the letters and digits of the name in order, each with its worth.
void collect_symbols(profile& result, std::string_view name,
                     bool fold_accents) {
  bool in_word = false;
  const auto add = [&](char symbol, std::int32_t value, bool letter) {
    result.symbols[result.symbol_count++] = {
        symbol, static_cast<std::int8_t>(value), false, !in_word};
    in_word = letter;
  };
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    const std::size_t length =
        byte < 0x80 || !fold_accents ? 1 : utf8_length(name, at);
    if (length <= 1) {  // ASCII, or a byte that starts no character
      const char lower = byte >= 'A' && byte <= 'Z'
                             ? static_cast<char>(byte - 'A' + 'a')
                             : static_cast<char>(byte);
      if (lower >= 'a' && lower <= 'z') {
        add(lower, pythagoras_value(lower), true);
      } else if (lower >= '1' && lower <= '9') {
        add(lower, digit_value(lower), false);
      } else {
        in_word = false;
      }
      ++at;
      continue;
    }
    const char32_t character = utf8_character(name, at, length);
    at += length;
    if (is_combining_mark(character)) continue;
    const std::string_view letters = ascii_fold(character);
    if (letters.empty()) in_word = false;
    for (const char letter : letters)
      add(letter, pythagoras_value(letter), true);
  }
}

bool is_plain_vowel(char letter) {
  return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' ||
         letter == 'u';
}

bool is_letter(const counted_symbol& symbol) {
  return symbol.symbol >= 'a' && symbol.symbol <= 'z';
}

// Marks the vowels: y is one where no letter beside it in its word is.
void mark_vowels(profile& result) {
  for (std::int32_t index = 0; index < result.symbol_count; ++index) {
    counted_symbol& symbol = result.symbols[index];
    if (symbol.symbol != 'y') {
      symbol.vowel = is_plain_vowel(symbol.symbol);
      continue;
    }
    const bool vowel_before =
        !symbol.starts_word && is_plain_vowel(result.symbols[index - 1].symbol);
    const bool vowel_after = index + 1 < result.symbol_count &&
                             !result.symbols[index + 1].starts_word &&
                             is_plain_vowel(result.symbols[index + 1].symbol);
    symbol.vowel = !vowel_before && !vowel_after;
  }
}

void add_letter_numbers(profile& result) {
  std::int32_t vowels = 0;
  std::int32_t consonants = 0;
  for (std::int32_t index = 0; index < result.symbol_count; ++index) {
    const counted_symbol& symbol = result.symbols[index];
    if (!is_letter(symbol)) continue;
    (symbol.vowel ? vowels : consonants) += symbol.value;
    ++result.letters_of_value[symbol.value];
  }
  result.heart = reduce_keeping_masters(vowels);
  result.personality = reduce_keeping_masters(consonants);
  result.expression = reduce_keeping_masters(result.numbers.pythagoras_total);

  const auto counts = result.letters_of_value.begin() + 1;
  const std::int32_t most = *std::max_element(counts, counts + 9);
  if (most == 0) return;  // no letters: neither passion nor lessons
  for (std::int8_t value = 1; value <= 9; ++value) {
    value_list& list = result.letters_of_value[value] == most
                           ? result.hidden_passion
                           : result.karmic_lessons;
    if (result.letters_of_value[value] == most ||
        result.letters_of_value[value] == 0) {
      list.values[list.count++] = value;
    }
  }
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
  profile result{};
  result.numbers = number_name(name, fold_accents);
  collect_symbols(result, name, fold_accents);
  mark_vowels(result);
  add_letter_numbers(result);
  if (date) add_date_numbers(result, *date);
  return result;
}
