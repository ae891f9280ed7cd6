#include "text/report.h"

#include <cstdint>
#include <cstring>

#include "core/planets.h"
#include "core/utf8.h"

namespace {

// The columns where each number and where its working begin.
constexpr std::size_t number_column = 19;
constexpr std::size_t working_column = number_column + 6;

// The report as it is written: words are added one at a time, and a line
// that would grow past report_width goes on below, indented.
struct report {
  char* end;
  std::size_t column;  // in characters
  std::size_t indent;  // of the lines that the current one goes on to
};

// How many characters the well-formed UTF-8 `text` holds.
std::size_t width_of(std::string_view text) {
  std::size_t width = 0;
  for (const char byte : text) {
    width += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }
  return width;
}

void append(report& out, std::string_view text) {
  if (text.empty()) return;  // its data may be null
  std::memcpy(out.end, text.data(), text.size());
  out.end += text.size();
  out.column += width_of(text);
}

void end_line(report& out) {
  *out.end++ = '\n';
  out.column = 0;
  out.indent = 0;
}

void pad_to(report& out, std::size_t column) {
  while (out.column < column) append(out, " ");
}

// Adds `word` after a space, or on the next line where it would not fit.
void add_word(report& out, std::string_view word) {
  if (out.column > out.indent) {
    if (out.column + 1 + width_of(word) > report_width) {
      const std::size_t indent = out.indent;
      end_line(out);
      out.indent = indent;
    } else {
      append(out, " ");
    }
  }
  pad_to(out, out.indent);
  append(out, word);
}

// The decimal digits of a number of 0 or more.
struct decimal {
  char digits[10];
  std::size_t size;
  std::string_view text() const {
    return {digits + sizeof digits - size, size};
  }
};

decimal decimal_of(std::int32_t number) {
  decimal result{};
  do {
    result.digits[sizeof result.digits - ++result.size] =
        static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  return result;
}

void add_number(report& out, std::int32_t number) {
  add_word(out, decimal_of(number).text());
}

// Starts the line of a number: its label, then the number, as "13/4" when
// it carries a karmic debt, then where its working goes.
void start_number(report& out, std::string_view label,
                  const reduction& number) {
  append(out, label);
  pad_to(out, number_column);
  if (number.karmic_debt != 0) {
    append(out, decimal_of(number.karmic_debt).text());
    append(out, "/");
  }
  append(out, decimal_of(number.number).text());
  pad_to(out, working_column);
  out.indent = working_column;
}

// Starts the line of something without a number of its own.
void start_line(report& out, std::string_view label) {
  append(out, label);
  pad_to(out, working_column);
  out.indent = working_column;
}

// The steps of a reduction after its total: "→ 13 → 4".
void add_steps(report& out, const reduction& number) {
  for (std::int32_t step = 0; step < number.step_count; ++step) {
    add_word(out, "\xE2\x86\x92");  // →
    add_number(out, number.steps[step]);
  }
}

bool is_letter(const counted_symbol& symbol) {
  return symbol.symbol >= 'a' && symbol.symbol <= 'z';
}

// A letter and its worth, "o 6", or a digit alone.
void add_symbol(report& out, const counted_symbol& symbol) {
  const char text[3] = {symbol.symbol, ' ',
                        static_cast<char>('0' + symbol.value)};
  add_word(out, is_letter(symbol) ? std::string_view(text, 3)
                                  : std::string_view(text + 2, 1));
}

// The sum of the symbols that `picks` takes, its total and its reduction.
template <typename Picks>
void add_sum(report& out, const profile& person, const reduction& number,
             Picks picks) {
  bool first = true;
  for (std::int32_t index = 0; index < person.symbol_count; ++index) {
    if (!picks(person.symbols[index])) continue;
    if (!first) add_word(out, "+");
    add_symbol(out, person.symbols[index]);
    first = false;
  }
  if (first) return add_word(out, "none");
  add_word(out, "=");
  add_number(out, number.total);
  add_steps(out, number);
}

// Adds the name's characters, a control character or a byte of ill-formed
// UTF-8 as U+FFFD, so that a terminal shows it as it is. Words go onto the
// next line where they do not fit; a word longer than a line is broken.
void add_name(report& out, std::string_view name) {
  constexpr std::size_t most_shown = 3 * longest_name;
  char shown[most_shown];
  std::size_t size = 0;
  for (std::size_t at = 0; at < name.size() && size + 3 <= most_shown;) {
    const auto byte = static_cast<unsigned char>(name[at]);
    const std::size_t length = byte < 0x80 ? 1 : utf8_length(name, at);
    const bool control = byte < 0x20 || byte == 0x7F;
    const std::string_view character =
        length == 0 || control ? "\xEF\xBF\xBD"
                               : std::string_view(name.data() + at, length);
    std::memcpy(shown + size, character.data(), character.size());
    size += character.size();
    at += length == 0 ? 1 : length;
  }
  std::string_view rest(shown, size);
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    const bool last = space == std::string_view::npos;
    const std::string_view word(rest.data(), last ? rest.size() : space);
    rest = last ? std::string_view()
                : std::string_view(rest.data() + space + 1,
                                   rest.size() - space - 1);
    if (word.empty()) continue;
    if (width_of(word) <= report_width - out.indent) {
      add_word(out, word);
      continue;
    }
    add_word(out, "");
    for (std::size_t at = 0; at < word.size();) {
      std::size_t length = 1;
      while (at + length < word.size() &&
             (static_cast<unsigned char>(word[at + length]) & 0xC0) == 0x80) {
        ++length;
      }
      if (out.column >= report_width) add_word(out, "");
      append(out, {word.data() + at, length});
      at += length;
    }
  }
}

void add_date(report& out, const birth_date& date) {
  char text[birth_date_size];
  write_birth_date(date, text);
  add_word(out, {text, sizeof text});
}

void add_life_path(report& out, const profile& person) {
  start_number(out, "Life path", person.life_path);
  const std::string_view names[] = {"month", "day", "year"};
  const reduction* const parts[] = {&person.month, &person.day, &person.year};
  for (int part = 0; part < 3; ++part) {
    if (part > 0) add_word(out, "+");
    add_word(out, names[part]);
    add_number(out, parts[part]->total);
    add_steps(out, *parts[part]);
  }
  add_word(out, "=");
  add_number(out, person.life_path.total);
  add_steps(out, person.life_path);
  end_line(out);
}

void add_letter_numbers(report& out, const profile& person) {
  start_number(out, "Expression", person.expression);
  add_sum(out, person, person.expression,
          [](const counted_symbol&) { return true; });
  end_line(out);
  start_number(out, "Heart's desire", person.heart);
  add_word(out, "vowels:");
  add_sum(out, person, person.heart, [](const counted_symbol& symbol) {
    return is_letter(symbol) && symbol.vowel;
  });
  end_line(out);
  start_number(out, "Personality", person.personality);
  add_word(out, "consonants:");
  add_sum(out, person, person.personality, [](const counted_symbol& symbol) {
    return is_letter(symbol) && !symbol.vowel;
  });
  end_line(out);
}

void add_date_numbers(report& out, const profile& person) {
  start_number(out, "Birthday", person.birthday);
  add_word(out, "day");
  add_number(out, person.birthday.total);
  add_steps(out, person.birthday);
  end_line(out);
  start_number(out, "Maturity", person.maturity);
  add_word(out, "life path");
  add_number(out, person.life_path.number);
  add_word(out, "+ expression");
  add_number(out, person.expression.number);
  add_word(out, "=");
  add_number(out, person.maturity.total);
  add_steps(out, person.maturity);
  end_line(out);
}

void add_values(report& out, const value_list& values) {
  for (std::int32_t index = 0; index < values.count; ++index) {
    add_number(out, values.values[index]);
  }
}

void add_passion_and_lessons(report& out, const profile& person) {
  std::int32_t letters = 0;
  for (const std::int32_t count : person.letters_of_value) letters += count;
  start_line(out, "Hidden passion");
  if (letters == 0) {
    add_word(out, "none: the name has no letters");
  } else {
    add_values(out, person.hidden_passion);
    add_word(out, person.hidden_passion.count == 1 ? "(the worth of"
                                                   : "(each the worth of");
    add_number(out, person.letters_of_value[person.hidden_passion.values[0]]);
    add_word(out, "of the");
    add_number(out, letters);
    add_word(out, "letters)");
  }
  end_line(out);
  start_line(out, "Karmic lessons");
  if (letters == 0) {
    add_word(out, "none: the name has no letters");
  } else if (person.karmic_lessons.count == 0) {
    add_word(out, "none: every worth from 1 to 9 is a letter's");
  } else {
    add_values(out, person.karmic_lessons);
    add_word(out, "(the worth of no letter)");
  }
  end_line(out);
}

void add_karmic_debt(report& out, const profile& person) {
  start_line(out, "Karmic debt");
  const std::string_view names[] = {"life path", "expression", "heart's desire",
                                    "personality", "birthday"};
  const reduction* const numbers[] = {&person.life_path, &person.expression,
                                      &person.heart, &person.personality,
                                      &person.birthday};
  bool any = false;
  for (int index = 0; index < 5; ++index) {
    const reduction& number = *numbers[index];
    if (number.karmic_debt == 0) continue;
    if (any) add_word(out, "and");
    const decimal debt = decimal_of(number.karmic_debt);
    const decimal reduced = decimal_of(number.number);
    char text[4];
    std::memcpy(text, debt.text().data(), 2);
    text[2] = '/';
    text[3] = reduced.text()[0];
    add_word(out, {text, 4});
    add_word(out, "in the");
    add_word(out, names[index]);
    any = true;
  }
  if (!any) add_word(out, "none");
  end_line(out);
}

void add_chaldean(report& out, const profile& person) {
  const name_numbers& numbers = person.numbers;
  append(out, "Chaldean number");
  pad_to(out, number_column);
  append(out, decimal_of(numbers.chaldean_number).text());
  pad_to(out, working_column);
  out.indent = working_column;
  add_word(out, "total");
  add_number(out, numbers.chaldean_total);
  if (numbers.chaldean_total != numbers.chaldean_number) {
    add_word(out, "\xE2\x86\x92");
    add_number(out, numbers.chaldean_number);
  }
  if (numbers.chaldean_number == 0) {
    add_word(out, "by the Chaldean table");
  } else {
    add_word(out, "by the Chaldean table;");
    add_word(out, "ruled by");
    add_word(out, lower_case_planets[numbers.chaldean_number].text());
  }
  end_line(out);
}

}  // namespace

std::size_t write_report(char* to, std::string_view name,
                         const profile& person) {
  report out{to, 0, 0};
  add_word(out, "Profile of");
  out.indent = 2;
  add_name(out, name);
  end_line(out);
  if (person.has_birth_date) {
    add_word(out, "Born");
    add_date(out, person.date);
  } else {
    add_word(out, "No birth date given (YYYY-MM-DD): no life path, birthday");
    add_word(out, "or maturity.");
  }
  end_line(out);
  end_line(out);
  if (person.has_birth_date) add_life_path(out, person);
  add_letter_numbers(out, person);
  if (person.has_birth_date) add_date_numbers(out, person);
  add_passion_and_lessons(out, person);
  add_karmic_debt(out, person);
  add_chaldean(out, person);
  return static_cast<std::size_t>(out.end - to);
}
