// Fuzzes the profile. The first byte picks folding, whether there is a birth
// date, and whether the date is made of numbers (mostly real dates) or of
// raw bytes; the rest gives the date and the name. Checks every number
// against a computation of the fuzzer's own, that the date check accepts
// exactly the real dates, and that the report and the JSON object fit their
// room and the report its 80 columns.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/accent_folds.h"
#include "core/profile.h"
#include "text/profile_json.h"
#include "text/report.h"
#include "tests/fuzz/capture.h"
#include "tests/fuzz/utf8_reference.h"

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

void check_letters(const profile& person, const name_parts& parts) {
  int all = 0, vowels = 0, consonants = 0, chaldean_total = 0;
  std::vector<int> letters_of_value(10);
  for (const std::string& word : parts.words) {
    for (std::size_t at = 0; at < word.size(); ++at) {
      const char letter = word[at];
      const bool neighbour_vowel =
          (at > 0 && plain_vowel(word[at - 1])) ||
          (at + 1 < word.size() && plain_vowel(word[at + 1]));
      const bool vowel =
          plain_vowel(letter) || (letter == 'y' && !neighbour_vowel);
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
}

void check_date(const profile& person, const birth_date& date) {
  const int month = reduced(date.month).number;
  const int day = reduced(date.day).number;
  const int year = reduced(date.year).number;
  require_reduction(person.life_path, month + day + year, "life path");
  require_reduction(person.birthday, date.day, "birthday");
  require_reduction(person.maturity,
                    person.life_path.number + person.expression.number,
                    "maturity");
}

// Every line of the report within 80 characters.
void check_report(const std::string& name, const profile& person) {
  static char report[longest_report];
  const std::size_t size = write_report(report, name, person);
  require(size < longest_report, "the report fits its room");
  std::size_t width = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const auto byte = static_cast<unsigned char>(report[at]);
    if (byte == '\n') {
      width = 0;
    } else if ((byte & 0xC0) != 0x80) {
      require(++width <= report_width, "the report fits 80 columns");
    }
  }
  static char json[longest_profile_json];
  require(write_profile_json(json, name, person) <= longest_profile_json,
          "the JSON object fits its room");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 6) return 0;
  const bool fold = data[0] & 1;
  const bool dated = data[0] & 2;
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
  const profile person =
      make_profile(name, fold, dated && real ? &date : nullptr);
  require(person.has_birth_date == (dated && real), "has a birth date");
  check_letters(person, parts_of(name, fold));
  if (person.has_birth_date) check_date(person, date);
  check_report(name, person);
  return 0;
}
