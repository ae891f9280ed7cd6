// Fuzzes the profile. The first byte picks folding, whether there is a birth
// date, whether the date is made of numbers (mostly real dates) or of raw
// bytes, whether a calendar date follows in four bytes, and whether the Lo
// Shu grid holds the birth and destiny numbers; the rest gives the dates and
// the name. Checks every number against a computation of the fuzzer's own,
// that the date check accepts exactly the real dates, the generational
// suffix, the Chaldean reading (the grid's counts add up to the date's
// non-zero digits, the destiny number is the life path reduced to one
// digit), that the report and the JSON object fit their room and the
// report its 80 columns, and that each year's essence is the sum of its
// three transits, reduced, each transit a letter of its name lasting its
// worth in years, one after another.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/accent_folds.h"
#include "core/chaldean.h"
#include "core/profile.h"
#include "core/transits.h"
#include "tests/fuzz/capture.h"
#include "tests/fuzz/utf8_reference.h"
#include "text/profile_json.h"
#include "text/report.h"

using namespace numerology::internal;

namespace {

// The name's words: runs of letters a to z; its digits apart.
struct name_parts {
  std::vector<std::string> words;
  std::vector<int> digits;
};

bool is_combining_mark(char32_t code) {
  return (code >= 0x300 && code < 0x370) || (code >= 0x1AB0 && code < 0x1B00) ||
         (code >= 0x1DC0 && code < 0x1E00) ||
         (code >= 0x20D0 && code < 0x2100) || (code >= 0xFE20 && code < 0xFE30);
}

name_parts parts_of(const std::string& name, bool fold) {
  name_parts parts;
  bool in_word = false;
  const auto add_letter = [&](char letter) {
    if (!in_word) parts.words.emplace_back();
    parts.words.back() += letter;
    in_word = true;
  };
  for (std::size_t at = 0; at < name.size();) {
    const char byte = name[at];
    const auto [code, length] =
        fold ? utf8_at(name, at) : std::pair<char32_t, std::size_t>{0, 0};
    if (length > 1) {
      at += length;
      if (is_combining_mark(code)) continue;
      const std::string_view letters = ascii_fold(code);
      if (letters.empty()) in_word = false;
      for (const char letter : letters) add_letter(letter);
      continue;
    }
    ++at;
    if (byte >= 'A' && byte <= 'Z') {
      add_letter(static_cast<char>(byte + 32));
    } else if (byte >= 'a' && byte <= 'z') {
      add_letter(byte);
    } else {
      if (byte >= '1' && byte <= '9') parts.digits.push_back(byte - '0');
      in_word = false;
    }
  }
  return parts;
}

int pythagorean(char letter) { return (letter - 'a') % 9 + 1; }

int chaldean(char letter) {
  return "12345835112345781234666517"[letter - 'a'] - '0';
}

bool plain_vowel(char letter) {
  return std::string_view("aeiou").find(letter) != std::string_view::npos;
}

struct reference_reduction {
  int number;
  int debt;
};

reference_reduction reduced(int total) {
  reference_reduction result{total, 0};
  for (;;) {
    if (result.number == 13 || result.number == 14 || result.number == 16 ||
        result.number == 19) {
      result.debt = result.number;
    }
    const std::string digits = std::to_string(result.number);
    if (digits.size() == 1 || result.number == 11 || result.number == 22 ||
        result.number == 33) {
      return result;
    }
    result.number = 0;
    for (const char digit : digits) result.number += digit - '0';
  }
}

// Digit sums down to 0 to 9, masters too.
int single(int number) {
  while (number > 9) {
    int sum = 0;
    for (; number > 0; number /= 10) sum += number % 10;
    number = sum;
  }
  return number;
}

void require_reduction(const reduction& got, int total, const char* what) {
  const reference_reduction expected = reduced(total);
  require(got.total == total, what);
  require(got.number == expected.number, what);
  require(got.karmic_debt == expected.debt, what);
}

std::vector<int> values_of(const value_list& list) {
  return {list.values.begin(), list.values.begin() + list.count};
}

// True if `text` is YYYY-MM-DD naming a real date from year 1 to 9999.
bool is_real_date(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  const int year = std::stoi(text.substr(0, 4));
  const auto month = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
  const auto day = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
  return year >= 1 && std::chrono::year_month_day(std::chrono::year(year),
                                                  std::chrono::month(month),
                                                  std::chrono::day(day))
                          .ok();
}

bool is_vowel_in(const std::string& word, std::size_t at) {
  const bool neighbour_vowel =
      (at > 0 && plain_vowel(word[at - 1])) ||
      (at + 1 < word.size() && plain_vowel(word[at + 1]));
  return plain_vowel(word[at]) || (word[at] == 'y' && !neighbour_vowel);
}

void check_letters(const profile& person, const name_parts& parts) {
  int all = 0, vowels = 0, consonants = 0, chaldean_total = 0;
  std::vector<int> letters_of_value(10);
  for (const std::string& word : parts.words) {
    for (std::size_t at = 0; at < word.size(); ++at) {
      const char letter = word[at];
      const bool vowel = is_vowel_in(word, at);
      (vowel ? vowels : consonants) += pythagorean(letter);
      all += pythagorean(letter);
      chaldean_total += chaldean(letter);
      ++letters_of_value[pythagorean(letter)];
    }
  }
  for (const int digit : parts.digits) {
    all += digit;
    chaldean_total += digit;
  }
  require(person.numbers.pythagoras_total == all, "pythagorean total");
  require(person.numbers.chaldean_total == chaldean_total, "chaldean total");
  require_reduction(person.expression, all, "expression");
  require_reduction(person.heart, vowels, "heart's desire");
  require_reduction(person.personality, consonants, "personality");
  int most = 0;
  for (int value = 1; value <= 9; ++value) {
    most = std::max(most, letters_of_value[value]);
  }
  std::vector<int> passion, lessons;
  for (int value = 1; value <= 9 && most > 0; ++value) {
    if (letters_of_value[value] == most) passion.push_back(value);
    if (letters_of_value[value] == 0) lessons.push_back(value);
  }
  require(values_of(person.hidden_passion) == passion, "hidden passion");
  require(values_of(person.karmic_lessons) == lessons, "karmic lessons");
  for (int value = 1; value <= 9; ++value) {
    require(person.letters_of_value[value] == letters_of_value[value],
            "inclusion");
  }
  require(person.heart_personality_bridge ==
              std::abs(single(reduced(vowels).number) -
                       single(reduced(consonants).number)),
          "heart and personality bridge");
}

void check_words(const profile& person, const name_parts& parts) {
  require(person.has_letters == !parts.words.empty(), "has letters");
  if (parts.words.empty()) {
    require(person.cornerstone.symbol == 0 && person.capstone.symbol == 0 &&
                person.first_vowel.symbol == 0,
            "no letters of a first word");
    return;
  }
  const std::string& first = parts.words.front();
  char vowel = 0;
  int first_total = 0;
  for (std::size_t at = 0; at < first.size(); ++at) {
    if (!vowel && is_vowel_in(first, at)) vowel = first[at];
    first_total += pythagorean(first[at]);
  }
  require(person.cornerstone.symbol == first.front(), "cornerstone");
  require(person.capstone.symbol == first.back(), "capstone");
  require(person.first_vowel.symbol == vowel, "first vowel");
  for (const counted_symbol& letter :
       {person.cornerstone, person.capstone, person.first_vowel}) {
    if (letter.symbol != 0) {
      require(letter.value == pythagorean(letter.symbol),
              "worth of a letter of the first word");
    }
  }
  require_reduction(person.first_word, first_total, "first word");
  int first_letters = 0;
  for (const std::string& word : parts.words) {
    first_letters += pythagorean(word.front());
  }
  require_reduction(person.balance, first_letters, "balance");
  require(person.subconscious_self == 9 - person.karmic_lessons.count,
          "subconscious self");
}

// The last word after a space or tab, if it is a generational suffix.
std::string reference_suffix(const std::string& name) {
  const std::string kept = name.substr(0, 127);
  std::vector<std::string> words;
  std::string word;
  for (const char byte : kept + ' ') {
    if (byte == ' ' || byte == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += byte;
    }
  }
  if (words.size() < 2) return "";
  std::string bare = words.back();
  if (bare.back() == '.') bare.pop_back();
  for (char& letter : bare) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter + 32);
  }
  for (const char* suffix : {"jr", "sr", "ii", "iii", "iv"}) {
    if (bare == suffix) return words.back();
  }
  return "";
}

void check_date(const profile& person, const birth_date& date,
                const name_parts& parts) {
  const int month = reduced(date.month).number;
  const int day = reduced(date.day).number;
  const int year = reduced(date.year).number;
  require_reduction(person.life_path, month + day + year, "life path");
  require_reduction(person.birthday, date.day, "birthday");
  require_reduction(person.maturity,
                    person.life_path.number + person.expression.number,
                    "maturity");

  const int first = reduced(month + day).number;
  const int second = reduced(day + year).number;
  const int numbers[4] = {first, second, reduced(first + second).number,
                          reduced(month + year).number};
  const int first_end = 36 - single(person.life_path.number);
  const int from[4] = {0, first_end + 1, first_end + 10, first_end + 19};
  const int to[4] = {first_end, first_end + 9, first_end + 18, -1};
  for (int index = 0; index < 4; ++index) {
    require(person.pinnacles[index].number.number == numbers[index],
            "pinnacle");
    require(person.pinnacles[index].from_age == from[index], "pinnacle from");
    require(person.pinnacles[index].to_age == to[index], "pinnacle to");
  }

  const int single_month = single(date.month);
  const int single_day = single(date.day);
  const int single_year = single(date.year);
  const int first_challenge = std::abs(single_month - single_day);
  const int second_challenge = std::abs(single_day - single_year);
  const int challenges[4] = {first_challenge, second_challenge,
                             std::abs(first_challenge - second_challenge),
                             std::abs(single_month - single_year)};
  for (int index = 0; index < 4; ++index) {
    require(person.challenges[index] == challenges[index], "challenge");
  }

  require(person.life_path_expression_bridge ==
              std::abs(single(person.life_path.number) -
                       single(person.expression.number)),
          "life path and expression bridge");
  if (parts.words.empty()) {
    require(person.rational_thought.number == 0, "no rational thought");
  } else {
    require_reduction(person.rational_thought, person.first_word.number + day,
                      "rational thought");
  }
}

// The Chaldean reading: the grid holds each non-zero digit of the date as
// written, YYYY-MM-DD, and with `with_numbers` the birth and destiny
// numbers; the destiny number is the life path reduced to one digit, master
// or not; the birth number is the day's.
void check_chaldean(const profile& person, const birth_date& date,
                    bool with_numbers) {
  const chaldean_reading reading =
      read_chaldean(person.numbers.chaldean_total, &date, with_numbers);
  require(reading.destiny.number == single(person.life_path.number),
          "destiny number: the life path to one digit");
  require(reading.birth.number == single(date.day), "birth number");
  require(birth_number(date) == reading.birth.number &&
              destiny_number(date) == reading.destiny.number,
          "the table's birth and destiny numbers");
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month,
                date.day);
  std::array<int, 10> counts{};
  for (const char* digit = text; *digit; ++digit) ++counts[*digit - '0'];
  if (with_numbers) {
    ++counts[reading.birth.number];
    ++counts[reading.destiny.number];
  }
  int nonzero = 0;
  int counted = 0;
  for (int digit = 1; digit <= 9; ++digit) {
    nonzero += counts[digit];
    counted += reading.grid.counts[digit];
    require(reading.grid.counts[digit] == counts[digit], "a grid count");
    require(((reading.grid.missing.set >> digit) & 1) == (counts[digit] == 0),
            "the grid's missing digits");
  }
  require(counted == nonzero && reading.grid.counts[0] == 0,
          "the grid's counts add up to the non-zero digits");
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    int present = 0;
    for (const std::int8_t digit : lo_shu_line_at(index).digits) {
      present += counts[digit] != 0;
    }
    require(((reading.grid.full_lines >> index) & 1) == (present == 3),
            "a full line");
    require(((reading.grid.empty_lines >> index) & 1) == (present == 0),
            "an empty line");
  }
  const compound_meaning meaning = compound_meaning_of(reading.name_total);
  const bool read = reading.name_total >= 10 && reading.name_total <= 52;
  require((meaning.read_as != 0) == read &&
              (meaning.read_as == 0 ||
               (single(meaning.read_as) == single(reading.name_total) &&
                meaning.read_as <= reading.name_total &&
                !meaning.keywords.empty())),
          "the name's compound is read as one of its root, to 52");
}

void check_personal(const profile& person, const birth_date& born,
                    const birth_date& on) {
  const int year =
      single(single(born.month) + single(born.day) + single(on.year));
  const int month = single(year + on.month);
  require(person.personal_year.number == year, "personal year");
  require(person.personal_month.number == month, "personal month");
  require(person.personal_day.number == single(month + on.day), "personal day");
}

// Every line of the report within 80 characters.
void check_report(const std::string& name, const profile& person,
                  bool with_numbers) {
  static char report[longest_report];
  const std::size_t size = write_report(report, name, person, with_numbers);
  require(size < longest_report, "the report fits its room");
  // The name's own lines are indented: no line of it starts so.
  const bool suffix_line =
      std::string_view(report, size).find("\nThe last word, ") !=
      std::string_view::npos;
  require(suffix_line == !reference_suffix(name).empty(),
          "the suffix line exactly for a suffix");
  std::size_t width = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const auto byte = static_cast<unsigned char>(report[at]);
    if (byte == '\n') {
      width = 0;
    } else if ((byte & 0xC0) != 0x80) {
      require(++width <= report_width, "the report fits 80 columns");
    }
  }
  // Unwrapped, the same text but for spaces and line breaks, with as many
  // labelled lines after the head (whose lines wrap unindented), and no
  // longer.
  static char unwrapped[longest_report];
  const std::size_t unwrapped_size =
      write_report(unwrapped, name, person, with_numbers, {}, true);
  require(unwrapped_size <= size, "the unwrapped report is no longer");
  const auto shape = [](std::string_view text) {
    std::string letters;
    std::size_t starts = 0;
    const std::size_t head_end = text.find("\n\n");
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] != ' ' && text[at] != '\n') letters += text[at];
      if (at > head_end && text[at - 1] == '\n' && text[at] != ' ' &&
          text[at] != '\n') {
        ++starts;
      }
    }
    return std::pair{letters, starts};
  };
  require(shape({report, size}) == shape({unwrapped, unwrapped_size}),
          "the unwrapped report is the report's text, line for labelled line");
  static char json[longest_profile_json];
  require(write_profile_json(json, name, person, with_numbers) <=
              longest_profile_json,
          "the JSON object fits its room");
}

bool same(const reduction& a, const reduction& b) {
  return a.total == b.total && a.number == b.number &&
         a.karmic_debt == b.karmic_debt && a.step_count == b.step_count &&
         a.steps == b.steps;
}

bool same(const value_list& a, const value_list& b) {
  return a.count == b.count &&
         std::equal(a.values.begin(), a.values.begin() + a.count,
                    b.values.begin());
}

// The JSON object up to its head and working, which the working's detail
// gives: its numbers.
std::string_view json_numbers(const char* json, std::size_t size) {
  const std::string_view whole(json, size);
  return whole.substr(0, whole.rfind(",\"head\":["));
}

// Less detail gives the same numbers: without the working (the library's
// path) every number, as the JSON object holds them all; numerology-table's
// path those of its columns.
void check_less_detail(const std::string& name, const profile& person,
                       bool fold, const birth_date* date,
                       const birth_date* on) {
  const profile numbers =
      make_profile(name, fold, date, on, profile_detail::numbers);
  require(numbers.symbol_count == 0, "no working without the working");
  static char with_working[longest_profile_json];
  static char without[longest_profile_json];
  const std::size_t size = write_profile_json(with_working, name, person);
  require(json_numbers(with_working, size) ==
              json_numbers(without, write_profile_json(without, name, numbers)),
          "the same numbers without the working");
  const profile table =
      make_profile(name, fold, date, nullptr, profile_detail::table);
  require(
      std::memcmp(&table.numbers, &person.numbers, sizeof table.numbers) == 0 &&
          same(table.expression, person.expression) &&
          same(table.heart, person.heart) &&
          same(table.personality, person.personality) &&
          same(table.hidden_passion, person.hidden_passion) &&
          same(table.karmic_lessons, person.karmic_lessons) &&
          same(table.karmic_debts, person.karmic_debts) &&
          table.has_birth_date == person.has_birth_date &&
          same(table.life_path, person.life_path) &&
          same(table.birthday, person.birthday) &&
          same(table.maturity, person.maturity),
      "the table's numbers");
}

// The transits of every age to 130: each plane's letter of its name lasts
// its worth, the next beginning the year after; the essence is their sum
// reduced to 1 to 9, or 11 or 22.
void check_transits(const std::string& name, bool fold) {
  const transit_names names = read_transit_names(name, fold);
  if (names.fault != transit_fault::none) return;
  std::array<transit, 3> before{};
  for (std::int32_t age = 0; age <= 130; ++age) {
    const essence_year year = essence_at(names, age, masters_rule::to_33);
    std::int32_t total = 0;
    for (std::size_t plane = 0; plane < 3; ++plane) {
      const transit& letter = year.transits[plane];
      const transit_letters& letters = names.planes[plane];
      require(std::find(letters.letters.begin(),
                        letters.letters.begin() + letters.count,
                        letter.letter) != letters.letters.begin() + letters.count,
              "a transit is a letter of its name");
      require(letter.value == pythagorean(letter.letter) &&
                  letter.to_age - letter.from_age + 1 == letter.value &&
                  letter.from_age <= age && age <= letter.to_age,
              "a transit lasts its worth in years, the age among them");
      if (age > 0) {
        const bool same = before[plane].from_age == letter.from_age &&
                          before[plane].letter == letter.letter;
        require(same || letter.from_age == before[plane].to_age + 1,
                "each transit begins the year after the one before");
      }
      before[plane] = letter;
      total += letter.value;
    }
    std::int32_t number = total;
    while (number > 9 && number != 11 && number != 22) {
      number = number / 10 + number % 10;
    }
    require(year.essence.total == total && year.essence.number == number,
            "the essence is the sum of its three transits, reduced");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 6) return 0;
  const bool fold = data[0] & 1;
  const bool dated = data[0] & 2;
  const bool grid_with_numbers = data[0] & 16;
  std::string date_text;
  std::size_t name_at = 6;
  if (data[0] & 4) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d",
                  (data[1] << 8 | data[2]) % 10001, data[3] % 14, data[4] % 33);
    date_text = text;
  } else {
    const std::size_t length = std::min<std::size_t>(data[1] % 16, size - 2);
    date_text.assign(reinterpret_cast<const char*>(data) + 2, length);
    name_at = 2 + length;
  }
  // A calendar date, always a real one: the date check is fuzzed above.
  const bool has_on = (data[0] & 8) && size >= name_at + 4;
  birth_date on{};
  if (has_on) {
    const std::uint8_t* bytes = data + name_at;
    const int year = 1 + (bytes[0] << 8 | bytes[1]) % 9999;
    const int month = 1 + bytes[2] % 12;
    const auto last_day = static_cast<unsigned>(
        std::chrono::year_month_day_last(
            std::chrono::year(year),
            std::chrono::month_day_last(std::chrono::month(month)))
            .day());
    on = {year, month, 1 + static_cast<int>(bytes[3] % last_day)};
    name_at += 4;
  }
  const std::string name(reinterpret_cast<const char*>(data) + name_at,
                         std::min<std::size_t>(size - name_at, 127));

  birth_date date{};
  const bool real = parse_birth_date(date_text, date);
  require(real == is_real_date(date_text), "accepts exactly the real dates");
  if (real) {
    require(std::to_string(date.year) ==
                std::to_string(std::stoi(date_text.substr(0, 4))),
            "the year read");
  }
  const profile person = make_profile(
      name, fold, dated && real ? &date : nullptr, has_on ? &on : nullptr);
  require(person.has_birth_date == (dated && real), "has a birth date");
  require(person.has_calendar_date == has_on, "has a calendar date");
  const name_parts parts = parts_of(name, fold);
  check_letters(person, parts);
  check_words(person, parts);
  if (person.has_birth_date) {
    check_date(person, date, parts);
    check_chaldean(person, date, grid_with_numbers);
  }
  if (person.has_birth_date && has_on) check_personal(person, date, on);
  require(generational_suffix(name) == reference_suffix(name),
          "generational suffix");
  check_report(name, person, grid_with_numbers);
  check_transits(name, fold);
  check_less_detail(name, person, fold, dated && real ? &date : nullptr,
                    has_on ? &on : nullptr);
  return 0;
}
