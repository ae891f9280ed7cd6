#include "text/report.h"

#include <cstdint>
#include <cstring>

#include "core/birth_chart.h"
#include "core/chaldean.h"
#include "core/comparison.h"
#include "core/decimal.h"
#include "core/forecast.h"
#include "core/keywords.h"
#include "core/name_planes.h"
#include "core/period_cycles.h"
#include "core/planets.h"
#include "core/transits.h"
#include "core/utf8.h"
#include "text/timeline.h"

namespace numerology::internal {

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
  std::size_t width;   // report_width, or no limit for lines unwrapped
  char* begin = nullptr;
  // Where each number's working stands, for a reader of the working alone;
  // null for a report only.
  report_workings* found = nullptr;
  bool entry_open = false;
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

// A number's label in the report, and its key in the JSON object's
// working; a report that is no profile's (a forecast, a comparison) needs
// none.
struct entry_name {
  constexpr entry_name(std::string_view label_, std::string_view key_ = {})
      : label(label_), key(key_) {}
  constexpr entry_name(const char* label_) : label(label_) {}
  std::string_view label;
  std::string_view key;
};

// Where the text written so far ends, its last line ends and blank lines
// left out, but not before `from`.
std::size_t text_before(const report& out, std::size_t from) {
  auto to = static_cast<std::size_t>(out.end - out.begin);
  while (to > from && out.begin[to - 1] == '\n') --to;
  return to;
}

// Ends the working of the number being written at its last line of text.
void close_working(report& out) {
  if (!out.found || !out.entry_open) return;
  working_span& span = out.found->spans[out.found->count - 1];
  span.to = text_before(out, span.from);
  out.entry_open = false;
}

// Ends what was written before a number's label: the head, or the last
// number's working.
void end_before_entry(report& out) {
  if (!out.found) return;
  close_working(out);
  if (out.found->count == 0) out.found->head_end = text_before(out, 0);
}

// Begins the working of the number `key` here, after its label's line.
void open_working(report& out, std::string_view key) {
  if (!out.found || out.found->count == most_working_spans) return;
  out.found->spans[out.found->count++] = {
      key, static_cast<std::size_t>(out.end - out.begin), 0};
  out.entry_open = true;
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
    if (out.column + 1 + width_of(word) > out.width) {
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
  char digits[longest_decimal];
  std::size_t size;
  std::string_view text() const { return {digits, size}; }
};

decimal decimal_of(std::int32_t number) {
  decimal result{};
  result.size = static_cast<std::size_t>(
      write_decimal(static_cast<unsigned long long>(number), result.digits) -
      result.digits);
  return result;
}

void add_number(report& out, std::int32_t number) {
  add_word(out, decimal_of(number).text());
}

// The usual keywords of `number` as `kind`, as one run of words.
void add_keywords(report& out, keyword_kind kind, std::int32_t number) {
  const std::string_view words = keywords_of(kind, number);
  for (std::size_t at = 0; at < words.size();) {
    std::size_t space = words.find(' ', at);
    if (space == std::string_view::npos) space = words.size();
    add_word(out, {words.data() + at, space - at});
    at = space + 1;
  }
}

// Goes on to the next line, where the working of a number goes.
void next_working_line(report& out) {
  end_line(out);
  out.indent = working_column;
}

// Starts the lines of a number: its label, then the number, as "13/4" when
// it carries the karmic debt `debt`, then its keywords; its working goes on
// the next line.
void start_number(report& out, const entry_name& name, std::int32_t number,
                  std::int32_t debt = 0) {
  end_before_entry(out);
  append(out, name.label);
  pad_to(out, number_column);
  if (debt != 0) {
    append(out, decimal_of(debt).text());
    append(out, "/");
  }
  append(out, decimal_of(number).text());
  // A master that only some schools keep (44) has no keywords.
  if (!keywords_of(keyword_kind::number, number).empty()) {
    pad_to(out, working_column);
  }
  out.indent = working_column;
  add_keywords(out, keyword_kind::number, number);
  next_working_line(out);
  open_working(out, name.key);
}

void start_number(report& out, const entry_name& name,
                  const reduction& number) {
  start_number(out, name, number.number, number.karmic_debt);
}

// Starts the line of something without a number of its own.
void start_line(report& out, const entry_name& name) {
  end_before_entry(out);
  append(out, name.label);
  pad_to(out, working_column);
  out.indent = working_column;
  open_working(out, name.key);
}

// The steps of a reduction after its total: "→ 13 → 4". An arrow stays on
// the line of the number it leads to.
void add_steps(report& out, const reduction& number) {
  for (std::int32_t step = 0; step < number.step_count; ++step) {
    const decimal reduced = decimal_of(number.steps[step]);
    char text[4 + sizeof reduced.digits] = "\xE2\x86\x92 ";  // →
    std::memcpy(text + 4, reduced.text().data(), reduced.size);
    add_word(out, {text, 4 + reduced.size});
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
    if (width_of(word) <= out.width - out.indent) {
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
      if (out.column >= out.width) add_word(out, "");
      append(out, {word.data() + at, length});
      at += length;
    }
  }
}

// Adds the words of `text`, the last one followed by `after` ("," or ":"),
// which stays on its line.
void add_words(report& out, std::string_view text,
               std::string_view after = {}) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t space = text.find(' ', at);
    if (space == std::string_view::npos) space = text.size();
    const std::string_view word(text.data() + at, space - at);
    char joined[report_width];
    if (space < text.size() || after.empty() ||
        word.size() + after.size() > sizeof joined) {
      add_word(out, word);
    } else {
      std::memcpy(joined, word.data(), word.size());
      std::memcpy(joined + word.size(), after.data(), after.size());
      add_word(out, {joined, word.size() + after.size()});
    }
    at = space + 1;
  }
}

// A number followed by `after`, as "30:".
void add_number_then(report& out, std::int32_t number, std::string_view after) {
  add_words(out, decimal_of(number).text(), after);
}

void add_date(report& out, const birth_date& date) {
  char text[birth_date_size];
  write_birth_date(date, text);
  add_word(out, {text, sizeof text});
}

void add_life_path(report& out, const profile& person) {
  start_number(out, {"Life path", "life_path"}, person.life_path);
  if (person.rules.life_path == life_path_rule::digits) {
    add_word(out, "digits");
    const std::array<std::int8_t, 8> digits = date_digits(person.date);
    for (std::size_t at = 0; at < digits.size(); ++at) {
      if (at > 0) add_word(out, "+");
      add_number(out, digits[at]);
    }
    add_word(out, "=");
    add_number(out, person.life_path.total);
    add_steps(out, person.life_path);
    return end_line(out);
  }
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

// The expression by name: each part's sum and reduction, then the sum of
// their numbers, "j 1 + o 6 = 7; ...; names 7 + 2 = 9".
void add_expression_by_name(report& out, const profile& person) {
  std::int32_t part_total = 0;
  const auto end_part = [&] {
    const reduction part =
        reduce_with_masters(part_total, person.rules.masters);
    add_word(out, "=");
    add_number(out, part.total);
    add_steps(out, part);
    append(out, ";");
  };
  for (std::int32_t index = 0; index < person.symbol_count; ++index) {
    const counted_symbol& symbol = person.symbols[index];
    if (index > 0 && starts_name_part(symbol)) {
      end_part();
      part_total = 0;
    } else if (index > 0) {
      add_word(out, "+");
    }
    add_symbol(out, symbol);
    part_total += symbol.value;
  }
  if (person.symbol_count == 0) return add_word(out, "none");
  end_part();
  add_word(out, "names");
  bool first = true;
  part_total = 0;
  for (std::int32_t index = 0; index <= person.symbol_count; ++index) {
    if (index == person.symbol_count ||
        (index > 0 && starts_name_part(person.symbols[index]))) {
      if (!first) add_word(out, "+");
      add_number(out,
                 reduce_with_masters(part_total, person.rules.masters).number);
      first = false;
      part_total = 0;
    }
    if (index < person.symbol_count) {
      part_total += person.symbols[index].value;
    }
  }
  add_word(out, "=");
  add_number(out, person.expression.total);
  add_steps(out, person.expression);
}

// The expression, heart's desire and personality of the name, or with
// `minor` those of the name in use.
void add_letter_numbers(report& out, const profile& person,
                        bool minor = false) {
  start_number(out,
               minor ? entry_name{"Minor expression", "minor_expression"}
                     : entry_name{"Expression", "expression"},
               person.expression);
  if (person.rules.expression == expression_rule::by_name) {
    add_expression_by_name(out, person);
  } else {
    add_sum(out, person, person.expression,
            [](const counted_symbol&) { return true; });
  }
  end_line(out);
  start_number(out,
               minor ? entry_name{"Minor heart", "minor_heart"}
                     : entry_name{"Heart's desire", "heart"},
               person.heart);
  add_word(out, "vowels:");
  add_sum(out, person, person.heart, [](const counted_symbol& symbol) {
    return is_letter(symbol) && symbol.vowel;
  });
  end_line(out);
  start_number(out,
               minor ? entry_name{"Minor personality", "minor_personality"}
                     : entry_name{"Personality", "personality"},
               person.personality);
  add_word(out, "consonants:");
  add_sum(out, person, person.personality, [](const counted_symbol& symbol) {
    return is_letter(symbol) && !symbol.vowel;
  });
  end_line(out);
}

void add_date_numbers(report& out, const profile& person) {
  start_number(out, {"Birthday", "birthday"}, person.birthday);
  add_word(out, "day");
  add_number(out, person.birthday.total);
  add_steps(out, person.birthday);
  end_line(out);
  start_number(out, {"Maturity", "maturity"}, person.maturity);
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

// One line for each value of `values`, "5: freedom, change, adventure".
void add_keyword_lines(report& out, keyword_kind kind,
                       const value_list& values) {
  for (std::int32_t index = 0; index < values.count; ++index) {
    const std::int32_t value = values.values[index];
    const decimal number = decimal_of(value);
    char text[4];
    std::memcpy(text, number.text().data(), number.size);
    text[number.size] = ':';
    next_working_line(out);
    add_word(out, {text, number.size + 1});
    add_keywords(out, kind, value);
  }
}

void add_passion_and_lessons(report& out, const profile& person) {
  std::int32_t letters = 0;
  for (const std::int32_t count : person.letters_of_value) letters += count;
  start_line(out, {"Hidden passion", "hidden_passion"});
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
    add_keyword_lines(out, keyword_kind::number, person.hidden_passion);
  }
  end_line(out);
  start_line(out, {"Karmic lessons", "karmic_lessons"});
  if (letters == 0) {
    add_word(out, "none: the name has no letters");
  } else if (person.karmic_lessons.count == 0) {
    add_word(out, "none: every worth from 1 to 9 is a letter's");
  } else {
    add_values(out, person.karmic_lessons);
    add_word(out, "(the worth of no letter); to learn:");
    add_keyword_lines(out, keyword_kind::karmic_lesson, person.karmic_lessons);
  }
  end_line(out);
}

// How many letters hold each worth, as a grid of 3 by 3.
void add_inclusion(report& out, const profile& person) {
  start_line(out, {"Inclusion", "inclusion"});
  for (std::int32_t value = 1; value <= 9; ++value) {
    const char label[2] = {static_cast<char>('0' + value), ':'};
    if (value > 1 && value % 3 == 1) next_working_line(out);
    pad_to(out, working_column + 7 * static_cast<std::size_t>((value - 1) % 3));
    append(out, {label, 2});
    add_number(out, person.letters_of_value[value]);
  }
  end_line(out);
}

// "13/4", a karmic debt and the number it reduces to.
void add_debt(report& out, std::int32_t debt) {
  const decimal text = decimal_of(debt);
  char shown[4];
  std::memcpy(shown, text.text().data(), 2);
  shown[2] = '/';
  shown[3] = decimal_of(reduce_keeping_masters(debt).number).text()[0];
  add_word(out, {shown, 4});
}

void add_karmic_debt(report& out, const profile& person) {
  start_line(out, {"Karmic debt", "karmic_debt"});
  const std::string_view names[] = {"life path",      "expression",
                                    "heart's desire", "personality",
                                    "birthday",       "year"};
  const reduction* const numbers[] = {&person.life_path, &person.expression,
                                      &person.heart,     &person.personality,
                                      &person.birthday,  &person.year};
  // The year's debt counts where a school looks in the parts too.
  const int looked_in =
      person.rules.karmic_debt == karmic_debt_rule::parts ? 6 : 5;
  bool any = false;
  for (int index = 0; index < looked_in; ++index) {
    const reduction& number = *numbers[index];
    if (number.karmic_debt == 0) continue;
    if (any) add_word(out, "and");
    add_debt(out, number.karmic_debt);
    add_word(out, "in the");
    add_word(out, names[index]);
    any = true;
  }
  if (!any) add_word(out, "none");
  for (std::int32_t index = 0; index < person.karmic_debts.count; ++index) {
    next_working_line(out);
    add_debt(out, person.karmic_debts.values[index]);
    append(out, ":");
    add_keywords(out, keyword_kind::karmic_debt,
                 person.karmic_debts.values[index]);
  }
  end_line(out);
}

// A part of a sum with its name and reduction: "day 15 → 6".
void add_part(report& out, std::string_view name, const reduction& number) {
  add_word(out, name);
  add_number(out, number.total);
  add_steps(out, number);
}

// "= 14 → 5": the total of a sum and its reduction.
void add_result(report& out, const reduction& number) {
  add_word(out, "=");
  add_number(out, number.total);
  add_steps(out, number);
}

// "9 - 4 = 5", the larger less the smaller.
void add_difference(report& out, std::int32_t a, std::int32_t b) {
  add_number(out, a > b ? a : b);
  add_word(out, "-");
  add_number(out, a > b ? b : a);
  add_word(out, "=");
  add_number(out, a > b ? a - b : b - a);
}

// A letter of the first word, as "j 1", or `none`.
void add_letter_of_first_word(report& out, const profile& person,
                              const entry_name& label, std::string_view which,
                              const counted_symbol& letter) {
  if (letter.symbol == 0) {
    start_line(out, label);
    add_word(out, person.has_letters ? "none: the first word has no vowel"
                                     : "none: the name has no letters");
    end_line(out);
    return;
  }
  start_number(out, label, letter.value);
  add_word(out, which);
  add_word(out, "of the first word:");
  add_symbol(out, letter);
  end_line(out);
}

void add_word_numbers(report& out, const profile& person) {
  if (person.has_letters) {
    start_number(out, {"Balance", "balance"}, person.balance.number);
    add_word(out, "first letters:");
    add_sum(out, person, person.balance, [](const counted_symbol& symbol) {
      return is_letter(symbol) && symbol.starts_word;
    });
    end_line(out);
  }
  if (person.has_letters && person.has_birth_date) {
    start_number(out, {"Rational thought", "rational_thought"},
                 person.rational_thought.number);
    add_part(out, "first word", person.first_word);
    add_word(out, "+");
    add_part(out, "day", person.day);
    add_result(out, person.rational_thought);
    end_line(out);
  }
  if (person.has_letters) {
    start_number(out, {"Subconscious self", "subconscious_self"},
                 person.subconscious_self);
    add_word(out, "9 -");
    add_number(out, person.karmic_lessons.count);
    add_word(out, person.karmic_lessons.count == 1 ? "karmic lesson ="
                                                   : "karmic lessons =");
    add_number(out, person.subconscious_self);
    end_line(out);
  }
  add_letter_of_first_word(out, person, {"Cornerstone", "cornerstone"},
                           "first letter", person.cornerstone);
  add_letter_of_first_word(out, person, {"Capstone", "capstone"}, "last letter",
                           person.capstone);
  add_letter_of_first_word(out, person, {"First vowel", "first_vowel"},
                           "first vowel", person.first_vowel);
}

// A bridge: the two numbers, each to 1 to 9, and their difference.
void add_bridge(report& out, std::string_view key, std::int32_t bridge,
                std::string_view first_name, const reduction& first,
                std::string_view second_name, const reduction& second) {
  const reduction first_single = reduce_to_single(first.number);
  const reduction second_single = reduce_to_single(second.number);
  start_number(out, {"Bridge", key}, bridge);
  add_part(out, first_name, first_single);
  add_word(out, "and");
  add_part(out, second_name, second_single);
  add_word(out, "apart:");
  add_difference(out, first_single.number, second_single.number);
  end_line(out);
}

void add_bridges(report& out, const profile& person) {
  if (person.has_birth_date) {
    add_bridge(out, "life_path_expression_bridge",
               person.life_path_expression_bridge, "life path",
               person.life_path, "expression", person.expression);
  }
  add_bridge(out, "heart_personality_bridge", person.heart_personality_bridge,
             "heart's desire", person.heart, "personality", person.personality);
}

// "ages 0 to 29, from 1949:", or "age 48 on, from 1997:".
void add_ages(report& out, const profile& person, const pinnacle& cycle) {
  add_word(out, cycle.to_age < 0 ? "age" : "ages");
  add_number(out, cycle.from_age);
  if (cycle.to_age < 0) {
    add_word(out, "on,");
  } else {
    add_word(out, "to");
    const decimal to_age = decimal_of(cycle.to_age);
    char text[12];
    std::memcpy(text, to_age.text().data(), to_age.size);
    text[to_age.size] = ',';
    add_word(out, {text, to_age.size + 1});
  }
  add_word(out, "from");
  const decimal year = decimal_of(person.date.year + cycle.from_age);
  char text[12];
  std::memcpy(text, year.text().data(), year.size);
  text[year.size] = ':';
  add_word(out, {text, year.size + 1});
}

void add_pinnacles(report& out, const profile& person) {
  constexpr entry_name labels[] = {{"First pinnacle", "pinnacle_1"},
                                   {"Second pinnacle", "pinnacle_2"},
                                   {"Third pinnacle", "pinnacle_3"},
                                   {"Fourth pinnacle", "pinnacle_4"}};
  // The two numbers each pinnacle adds, by name.
  const std::string_view parts[4][2] = {{"month", "day"},
                                        {"day", "year"},
                                        {"first", "second"},
                                        {"month", "year"}};
  const reduction first_second[] = {
      reduce_keeping_masters(person.pinnacles[0].number.number),
      reduce_keeping_masters(person.pinnacles[1].number.number)};
  const reduction* const numbers[4][2] = {{&person.month, &person.day},
                                          {&person.day, &person.year},
                                          {&first_second[0], &first_second[1]},
                                          {&person.month, &person.year}};
  for (int index = 0; index < 4; ++index) {
    const pinnacle& cycle = person.pinnacles[index];
    start_number(out, labels[index], cycle.number.number);
    add_ages(out, person, cycle);
    add_part(out, parts[index][0], *numbers[index][0]);
    add_word(out, "+");
    add_part(out, parts[index][1], *numbers[index][1]);
    add_result(out, cycle.number);
    end_line(out);
  }
}

void add_challenges(report& out, const profile& person) {
  constexpr entry_name labels[] = {{"First challenge", "challenge_1"},
                                   {"Second challenge", "challenge_2"},
                                   {"Third challenge", "challenge_3"},
                                   {"Fourth challenge", "challenge_4"}};
  const std::string_view parts[4][2] = {{"month", "day"},
                                        {"day", "year"},
                                        {"first", "second"},
                                        {"month", "year"}};
  const reduction first_second[] = {reduce_to_single(person.challenges[0]),
                                    reduce_to_single(person.challenges[1])};
  const reduction* const numbers[4][2] = {
      {&person.single_month, &person.single_day},
      {&person.single_day, &person.single_year},
      {&first_second[0], &first_second[1]},
      {&person.single_month, &person.single_year}};
  for (int index = 0; index < 4; ++index) {
    start_number(out, labels[index], person.challenges[index]);
    if (index == 2) add_word(out, "the main one:");
    add_part(out, parts[index][0], *numbers[index][0]);
    add_word(out, "and");
    add_part(out, parts[index][1], *numbers[index][1]);
    add_word(out, "apart:");
    add_difference(out, numbers[index][0]->number, numbers[index][1]->number);
    end_line(out);
  }
}

void add_personal_numbers(report& out, const profile& person) {
  const birth_date& on = person.calendar_date;
  start_number(out, {"Personal year", "personal_year"},
               person.personal_year.number);
  if (person.rules.personal_year == personal_year_rule::birthday) {
    add_word(out, "from the birthday in");
    add_number_then(out, person.calendar_year.total, ":");
  } else {
    add_word(out, "of");
    add_number(out, on.year);
    add_word(out, "(January to December):");
  }
  add_part(out, "birth month", person.single_month);
  add_word(out, "+");
  add_part(out, "birth day", person.single_day);
  add_word(out, "+");
  add_part(out, "year", person.calendar_year);
  add_result(out, person.personal_year);
  end_line(out);
  start_number(out, {"Personal month", "personal_month"},
               person.personal_month.number);
  add_word(out, "personal year");
  add_number(out, person.personal_year.number);
  add_word(out, "+ month");
  add_number(out, on.month);
  add_result(out, person.personal_month);
  end_line(out);
  start_number(out, {"Personal day", "personal_day"},
               person.personal_day.number);
  add_word(out, "personal month");
  add_number(out, person.personal_month.number);
  add_word(out, "+ day");
  add_number(out, on.day);
  add_result(out, person.personal_day);
  end_line(out);
}

// Starts the lines of a Chaldean number: its label, the number, as "48/3"
// for a compound, its keywords by its planet, and the next line for its
// working.
void start_chaldean_number(report& out, const entry_name& name,
                           std::int32_t total, std::int32_t number) {
  end_before_entry(out);
  append(out, name.label);
  pad_to(out, number_column);
  if (total >= 10) {
    append(out, decimal_of(total).text());
    append(out, "/");
  }
  append(out, decimal_of(number).text());
  // A compound of four digits leaves no room before the keywords.
  if (out.column >= working_column) next_working_line(out);
  // A Chaldean master (11, 22) has no planet, nor its keywords.
  if (!keywords_of(keyword_kind::chaldean, number).empty()) {
    pad_to(out, working_column);
  }
  out.indent = working_column;
  add_keywords(out, keyword_kind::chaldean, number);
  next_working_line(out);
  open_working(out, name.key);
}

// "; ruled by jupiter" after the working of a number 1 to 9, by the school
// of `planets`.
void add_ruler(report& out, std::int32_t number, planets_rule planets) {
  if (number < 1 || number > 9) return;
  append(out, ";");
  add_word(out, "ruled by");
  add_word(out, ruling_planet(number, planets));
}

// The meaning of a compound: "16, the Shattered Citadel: sudden fall, ..."
// or "48 is read as 30: ...".
void add_compound_words(report& out, std::int32_t total,
                        const compound_meaning& meaning) {
  const std::string_view after = meaning.symbol.empty() ? ":" : ",";
  if (meaning.read_as == total) {
    add_number_then(out, total, after);
  } else {
    add_number(out, total);
    add_word(out, "is read as");
    add_number_then(out, meaning.read_as, after);
  }
  if (!meaning.symbol.empty()) add_words(out, meaning.symbol, ":");
  add_words(out, meaning.keywords);
}

// The meaning of a compound on a line of its own; nothing for a total
// without one.
void add_compound_meaning(report& out, std::int32_t total) {
  const compound_meaning meaning = compound_meaning_of(total);
  if (meaning.read_as == 0) return;
  next_working_line(out);
  add_compound_words(out, total, meaning);
}

// The Name number: its compound's reading beside it, where the compound has
// one, and its root's planet with that planet's keywords after the working;
// else the root planet's keywords beside it.
void add_name_compound(report& out, const chaldean_reading& reading,
                       bool of_name_in_use) {
  const compound_meaning meaning = compound_meaning_of(reading.name_total);
  if (meaning.read_as == 0) {
    start_chaldean_number(out, {"Name number", "name_number"},
                          reading.name_total, reading.name_number);
  } else {
    end_before_entry(out);
    append(out, "Name number");
    pad_to(out, number_column);
    append(out, decimal_of(reading.name_total).text());
    append(out, "/");
    append(out, decimal_of(reading.name_number).text());
    if (out.column >= working_column) next_working_line(out);
    pad_to(out, working_column);
    out.indent = working_column;
    add_compound_words(out, reading.name_total, meaning);
    next_working_line(out);
    open_working(out, "name_number");
  }
  if (of_name_in_use) add_word(out, "of the name in use:");
  add_word(out, "total");
  add_number(out, reading.name_total);
  if (reading.name_total != reading.name_number) {
    add_word(out, "\xE2\x86\x92");
    add_number(out, reading.name_number);
  }
  add_word(out, "by the Chaldean table");
  add_ruler(out, reading.name_number, reading.rules.planets);
  // A Chaldean master (11, 22) has no planet, nor its keywords.
  if (meaning.read_as != 0 &&
      !keywords_of(keyword_kind::chaldean, reading.name_number).empty()) {
    append(out, ":");
    add_keywords(out, keyword_kind::chaldean, reading.name_number);
  }
  end_line(out);
}

void add_birth_and_destiny(report& out, const chaldean_reading& reading) {
  start_chaldean_number(out, {"Birth number", "birth_number"}, 0,
                        reading.birth.number);
  add_part(out, "day", reading.birth);
  add_ruler(out, reading.birth.number, reading.rules.planets);
  end_line(out);

  const reduction& destiny = reading.destiny;
  start_chaldean_number(out, {"Destiny number", "destiny_number"},
                        destiny.total, destiny.number);
  const std::array<std::int8_t, 8> digits = date_digits(reading.date);
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0) add_word(out, "+");
    add_number(out, digits[at]);
  }
  add_result(out, destiny);
  add_ruler(out, destiny.number, reading.rules.planets);
  add_compound_meaning(out, destiny.total);
  end_line(out);
}

// The grid as three lines of three cells, each digit as often as it
// counts: "| 4  | 99 |    |".
void add_grid_cells(report& out, const lo_shu_grid& grid) {
  std::size_t width = 2;
  for (std::int32_t digit = 1; digit <= 9; ++digit) {
    const auto count = static_cast<std::size_t>(grid.counts[digit]);
    if (count > width) width = count;
  }
  for (std::size_t row = 0; row < 3; ++row) {
    if (row > 0) next_working_line(out);
    pad_to(out, working_column);
    for (std::size_t column = 0; column < 3; ++column) {
      const std::int32_t digit = lo_shu_digit_at(row, column);
      append(out, "| ");
      const auto count = static_cast<std::size_t>(grid.counts[digit]);
      for (std::size_t at = 0; at < width; ++at) {
        const char cell = at < count ? static_cast<char>('0' + digit) : ' ';
        append(out, {&cell, 1});
      }
      append(out, " ");
    }
    append(out, "|");
  }
}

// The full lines, "3-5-7 emotional plane, 4-5-6 diagonal", or with `absent`
// the lines of which no digit is present, "no 2-5-8 line (diagonal)"; or
// "none".
void add_grid_lines(report& out, std::string_view label, std::uint32_t lines,
                    bool absent) {
  next_working_line(out);
  add_word(out, label);
  if (lines == 0) return add_word(out, "none");
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    if ((lines >> index & 1) == 0) continue;
    const lo_shu_line line = lo_shu_line_at(index);
    const char digits[5] = {static_cast<char>('0' + line.digits[0]), '-',
                            static_cast<char>('0' + line.digits[1]), '-',
                            static_cast<char>('0' + line.digits[2])};
    lines &= lines - 1;
    const std::string_view after = lines >> index != 0 ? "," : "";
    if (!absent) {
      add_word(out, {digits, sizeof digits});
      add_words(out, line.name, after);
      continue;
    }
    add_word(out, "no");
    add_word(out, {digits, sizeof digits});
    add_word(out, "line");
    char name[24] = "(";
    const std::size_t size =
        line.name.size() < sizeof name - 3 ? line.name.size() : 0;
    std::memcpy(name + 1, line.name.data(), size);
    name[1 + size] = ')';
    add_words(out, {name, size + 2}, after);
  }
}

void add_grid(report& out, const chaldean_reading& reading) {
  const lo_shu_grid& grid = reading.grid;
  start_line(out, {"Lo Shu grid", "grid"});
  add_grid_cells(out, grid);
  next_working_line(out);
  add_word(out, "the birth date's digits, zeros left out");
  if (grid.with_numbers) {
    append(out, ",");
    add_word(out, "and the birth number");
    add_number(out, reading.birth.number);
    add_word(out, "and the destiny number");
    add_number(out, reading.destiny.number);
  }
  next_working_line(out);
  add_word(out, "missing:");
  if (grid.missing.count == 0) add_word(out, "none");
  // As the karmic lessons, each missing digit with what it asks for.
  for (std::int32_t index = 0; index < grid.missing.count; ++index) {
    const bool last = index + 1 == grid.missing.count;
    add_number_then(out, grid.missing.values[index], last ? ";" : "");
  }
  if (grid.missing.count != 0) {
    add_word(out, "to learn:");
    add_keyword_lines(out, keyword_kind::grid_missing, grid.missing);
  }
  add_grid_lines(out, "full lines:", grid.full_lines, false);
  add_grid_lines(out, "absent lines:", grid.empty_lines, true);
  end_line(out);
}

// The Chaldean reading, after Cheiro: the name's compound number, and with
// a birth date the birth and destiny numbers and the Lo Shu grid.
void add_chaldean(report& out, const profile& named, const profile& person,
                  bool grid_with_numbers, bool of_name_in_use) {
  const chaldean_reading reading =
      read_chaldean(named.numbers.chaldean_total,
                    person.has_birth_date ? &person.date : nullptr,
                    grid_with_numbers, person.rules);
  close_working(out);
  append(out, "Chaldean");
  end_line(out);
  add_name_compound(out, reading, of_name_in_use);
  if (!reading.has_birth_date) return;
  add_birth_and_destiny(out, reading);
  add_grid(out, reading);
}

// The rules of a school that are not the programs' own, as a sentence:
// "School: y always a vowel; life path by all digits."; nothing for the
// programs' own.
void add_school(report& out, const school_rules& rules) {
  if (is_default_school(rules)) return;
  std::string_view said[9];
  std::size_t count = 0;
  constexpr std::string_view y_words[] = {"", "y always a vowel",
                                          "y never a vowel"};
  constexpr std::string_view masters_words[] = {"", "masters 11, 22, 33 and 44",
                                                "no master numbers"};
  if (rules.y_vowel != y_rule::neighbours) {
    said[count++] = y_words[static_cast<int>(rules.y_vowel)];
  }
  if (rules.w_vowel == w_rule::after_vowel) {
    said[count++] = "w a vowel after a vowel";
  }
  if (rules.life_path == life_path_rule::digits) {
    said[count++] = "life path by all digits";
  }
  if (rules.expression == expression_rule::by_name) {
    said[count++] = "expression by name";
  }
  if (rules.masters != masters_rule::to_33) {
    said[count++] = masters_words[static_cast<int>(rules.masters)];
  }
  if (rules.personal_year == personal_year_rule::birthday) {
    said[count++] = "personal year from the birthday";
  }
  if (rules.karmic_debt == karmic_debt_rule::parts) {
    said[count++] = "karmic debt in the year too";
  }
  if (rules.chaldean_masters == chaldean_masters_rule::to_22) {
    said[count++] = "Chaldean masters 11 and 22";
  }
  if (rules.planets == planets_rule::vedic) {
    said[count++] = "4 and 7 ruled by Rahu and Ketu";
  }
  add_word(out, "School:");
  for (std::size_t index = 0; index < count; ++index) {
    add_words(out, said[index], index + 1 < count ? ";" : ".");
  }
  end_line(out);
}

void add_heading(report& out, std::string_view name, const profile& person,
                 const name_in_use& in_use) {
  add_word(out, "Profile of");
  out.indent = 2;
  add_name(out, name);
  end_line(out);
  if (in_use.person) {
    add_word(out, "Known as");
    out.indent = 2;
    add_name(out, in_use.name);
    append(out, ":");
    add_word(out, "the minor numbers and the Chaldean name number; the");
    add_word(out, "rest from the full name at birth.");
    end_line(out);
  }
  if (person.has_birth_date) {
    add_word(out, "Born");
    add_date(out, person.date);
    if (person.has_calendar_date) {
      append(out, ";");
      add_word(out, "personal numbers for");
      add_date(out, person.calendar_date);
    }
  } else {
    add_word(out, "No birth date given (YYYY-MM-DD): no life path, birthday,");
    add_word(out, "maturity, rational thought, life path bridge, pinnacles,");
    add_word(out, "challenges, personal numbers, birth and destiny numbers or");
    add_word(out, "Lo Shu grid.");
  }
  end_line(out);
  const std::string_view suffix = generational_suffix(name);
  if (!suffix.empty()) {
    add_word(out, "The last word,");
    char text[5];
    std::memcpy(text, suffix.data(), suffix.size());
    text[suffix.size()] = ',';
    add_word(out, {text, suffix.size() + 1});
    add_word(out, "is a generational suffix: numerologists usually leave it");
    add_word(out, "out. It counts here as typed.");
    end_line(out);
  }
  add_school(out, person.rules);
  end_line(out);
}

// The three period cycles, with their ages and what rules each.
void add_period_cycles(report& out, const profile& person) {
  const entry_name labels[] = {{"Period cycle 1", "period_cycle_1"},
                               {"Period cycle 2", "period_cycle_2"},
                               {"Period cycle 3", "period_cycle_3"}};
  constexpr std::string_view parts[] = {"month", "day", "year"};
  const std::array<period_cycle, 3> cycles = period_cycles_of(person);
  for (int index = 0; index < 3; ++index) {
    const period_cycle& cycle = cycles[index];
    start_number(out, labels[index], cycle.number.number);
    add_ages(out, person, pinnacle{cycle.number, cycle.from_age, cycle.to_age});
    add_part(out, parts[index], cycle.number);
    if (index == 0) {
      append(out, ";");
      add_word(out, "the second begins with the first personal year 1 from");
      add_word(out, "age 26 on, by life path");
      add_number(out, reduce_to_single(person.life_path.number).number);
    }
    end_line(out);
  }
}

// "thomas" as a word of its letters, after the words of `before` and
// followed by those of `after`; a word too long for a line is broken.
void add_letters(report& out, std::string_view before,
                 const transit_letters& name, std::string_view after) {
  char text[longest_name + 32];
  const auto count = static_cast<std::size_t>(name.count);
  std::memcpy(text, name.letters.data(), count);
  std::memcpy(text + count, after.data(), after.size());
  add_words(out, before);
  add_name(out, {text, count + after.size()});
}

// "1 year, 1982" or "9 years, 1977-1985".
void add_transit_years(report& out, const transit& letter,
                       std::int32_t birth_year, std::string_view after = {}) {
  add_number(out, letter.value);
  add_word(out, letter.value == 1 ? "year," : "years,");
  char text[2 * longest_decimal + 2];
  char* end = write_decimal(
      static_cast<unsigned long long>(birth_year + letter.from_age), text);
  if (letter.to_age > letter.from_age) {
    *end++ = '-';
    end = write_decimal(
        static_cast<unsigned long long>(birth_year + letter.to_age), end);
  }
  // What follows the years is written with them, so that it wraps with them.
  for (const char mark : after) *end++ = mark;
  add_word(out, {text, static_cast<std::size_t>(end - text)});
}

// The essence of one age of life, with its working, and its three
// transits, each from its name.
void add_essence(report& out, const profile& person, const transit_names& names,
                 const essence_year& year) {
  const std::int32_t age = year.age;
  start_number(out, {"Essence", "essence"}, year.essence.number);
  add_word(out, "of age");
  add_number_then(out, age, ",");
  add_word(out, "from the birthday in");
  add_number_then(out, person.date.year + age, ":");
  for (std::size_t plane = 0; plane < 3; ++plane) {
    if (plane > 0) add_word(out, "+");
    add_word(out, {&year.transits[plane].letter, 1});
    add_number(out, year.transits[plane].value);
  }
  add_result(out, year.essence);
  end_line(out);
  const entry_name labels[] = {{"Physical transit", "physical_transit"},
                               {"Mental transit", "mental_transit"},
                               {"Spiritual transit", "spiritual_transit"}};
  for (std::size_t plane = 0; plane < 3; ++plane) {
    const transit& letter = year.transits[plane];
    start_number(out, labels[plane], letter.value);
    add_word(out, {&letter.letter, 1});
    if (plane == 0) {
      add_letters(out, "of the first name,", names.planes[plane], ":");
    } else if (plane == 2) {
      add_letters(out, "of the last name,", names.planes[plane], ":");
    } else if (names.middle_names == 0) {
      add_letters(out, "of the last name,", names.planes[plane],
                  ", as there is no middle name:");
    } else if (names.middle_names == 1) {
      add_letters(out, "of the middle name,", names.planes[plane], ":");
    } else {
      add_letters(out, "of the middle names strung together,",
                  names.planes[plane], ":");
    }
    const bool suffix_said = plane == 2 && names.suffix_left_out;
    add_transit_years(out, letter, person.date.year, suffix_said ? ";" : "");
    if (suffix_said) add_word(out, "the generational suffix left out");
    end_line(out);
  }
}

// The transits and essence in effect on the calendar date, then the lines
// of the years around it.
void add_transits(report& out, std::string_view name, const profile& person) {
  const transit_names names = read_transit_names(name, person.accents_folded);
  if (names.fault != transit_fault::none) {
    start_line(out, {"Essence", "essence"});
    add_word(out, "none: the transits need a first and a last name.");
    end_line(out);
    return;
  }
  const birth_date& on = person.calendar_date;
  const std::int32_t age = age_on(person.date, on);
  add_essence(out, person, names, essence_at(names, age, person.rules.masters));
  char line[year_line_room];
  start_line(out, {"Transit years", "transit_years"});
  append(out, {line, write_year_heading(line)});
  out.column = 0;
  for (std::int32_t around = on.year - 2; around <= on.year + 2; ++around) {
    if (around < person.date.year) continue;
    const year_forecast forecast = forecast_of(person, names, around);
    pad_to(out, working_column);
    append(out, {line, write_year_line(line, forecast)});
    out.column = 0;
  }
}

// How many letters of each plane, and which.
void add_planes(report& out, const profile& person) {
  const entry_name labels[] = {{"Physical plane", "physical_plane"},
                               {"Mental plane", "mental_plane"},
                               {"Emotional plane", "emotional_plane"},
                               {"Intuitive plane", "intuitive_plane"}};
  for (std::size_t plane = 0; plane < 4; ++plane) {
    start_line(out, labels[plane]);
    add_number_then(out, person.plane_letters[plane],
                    person.plane_letters[plane] == 0 ? "" : ":");
    for (std::int32_t at = 0; at < person.symbol_count; ++at) {
      const char symbol = person.symbols[at].symbol;
      if (symbol < 'a' ||
          static_cast<std::size_t>(plane_of_letter(symbol)) != plane) {
        continue;
      }
      add_word(out, {&person.symbols[at].symbol, 1});
    }
    end_line(out);
  }
}

// The grid of the birth date's digits, top row 3 6 9, and its arrows.
void add_birth_chart(report& out, const profile& person) {
  const birth_chart chart = birth_chart_of(person.date);
  start_line(out, {"Birth chart", "birth_chart"});
  add_word(out, "the digits of");
  add_date(out, person.date);
  append(out, ",");
  add_word(out, "0 left out:");
  end_line(out);
  constexpr std::size_t cell_width = 9;  // a date has at most 8 digits
  for (std::int32_t row = 0; row < 3; ++row) {
    for (std::int32_t column = 0; column < 3; ++column) {
      pad_to(out, working_column + cell_width * column);
      const std::int32_t digit = 3 - row + 3 * column;
      const char shown = static_cast<char>('0' + digit);
      for (std::int32_t count = 0; count < chart.digits[digit]; ++count) {
        append(out, {&shown, 1});
      }
      if (chart.digits[digit] == 0) append(out, ".");
    }
    end_line(out);
  }
  const entry_name labels[] = {{"Arrows of strength", "arrows_of_strength"},
                               {"Arrows of weakness", "arrows_of_weakness"}};
  const std::uint32_t arrows[] = {chart.full_arrows, chart.empty_arrows};
  for (int kind = 0; kind < 2; ++kind) {
    start_line(out, labels[kind]);
    add_word(out, kind == 0 ? "full:" : "empty:");
    if (arrows[kind] == 0) add_word(out, "none");
    for (std::int32_t arrow = 0; arrow < arrow_count; ++arrow) {
      if ((arrows[kind] >> arrow & 1) == 0) continue;
      const auto digits = arrow_digits(arrow);
      const char text[] = {static_cast<char>('0' + digits[0]), '-',
                           static_cast<char>('0' + digits[1]), '-',
                           static_cast<char>('0' + digits[2])};
      add_word(out, {text, sizeof text});
    }
    end_line(out);
  }
}

// The parts of a reading over time and of the name's and date's charts.
void add_time_and_charts(report& out, std::string_view name,
                         const profile& person) {
  if (person.has_birth_date) {
    end_line(out);
    add_period_cycles(out, person);
  }
  if (person.has_birth_date && person.has_calendar_date) {
    end_line(out);
    add_transits(out, name, person);
  }
  end_line(out);
  add_planes(out, person);
  if (person.has_birth_date) {
    end_line(out);
    add_birth_chart(out, person);
  }
}

}  // namespace

namespace {

std::size_t write_into(report& out, std::string_view name,
                       const profile& person, bool grid_with_numbers,
                       const name_in_use& in_use) {
  char* const to = out.end;
  out.begin = to;
  add_heading(out, name, person, in_use);
  if (person.has_birth_date) add_life_path(out, person);
  add_letter_numbers(out, person);
  if (in_use.person) add_letter_numbers(out, *in_use.person, true);
  if (person.has_birth_date) add_date_numbers(out, person);
  add_passion_and_lessons(out, person);
  add_inclusion(out, person);
  add_karmic_debt(out, person);
  end_line(out);
  add_word_numbers(out, person);
  add_bridges(out, person);
  end_line(out);
  add_chaldean(out, chaldean_name_source(person, in_use.person), person,
               grid_with_numbers, in_use.person != nullptr);
  if (person.has_birth_date) {
    end_line(out);
    add_pinnacles(out, person);
    end_line(out);
    add_challenges(out, person);
  }
  if (person.has_birth_date && person.has_calendar_date) {
    end_line(out);
    add_personal_numbers(out, person);
  }
  add_time_and_charts(out, name, person);
  close_working(out);
  return static_cast<std::size_t>(out.end - to);
}

}  // namespace

std::size_t write_report(char* to, std::string_view name, const profile& person,
                         bool grid_with_numbers, const name_in_use& in_use,
                         bool unwrapped) {
  // Half the range: a column plus a word's width never wraps around.
  report out{to, 0, 0, unwrapped ? SIZE_MAX / 2 : report_width};
  return write_into(out, name, person, grid_with_numbers, in_use);
}

std::size_t write_compound_reading(char* to, std::int32_t total) {
  const compound_meaning meaning = compound_meaning_of(total);
  if (meaning.read_as == 0) return 0;
  report out{to, 0, 0, SIZE_MAX / 2};
  out.begin = to;
  add_compound_words(out, total, meaning);
  return static_cast<std::size_t>(out.end - to);
}

std::size_t write_report_workings(char* to, std::string_view name,
                                  const profile& person, bool grid_with_numbers,
                                  const name_in_use& in_use,
                                  report_workings& found) {
  found.count = 0;
  found.head_end = 0;
  report out{to, 0, 0, SIZE_MAX / 2};
  out.found = &found;
  return write_into(out, name, person, grid_with_numbers, in_use);
}

namespace {

// "of 2027: birth month 10 → 1 + birth day 9 + year 2027 → 11 → 2 = 3".
void add_personal_year_of(report& out, const profile& person,
                          const year_forecast& year) {
  start_number(out, "Personal year", year.personal_year.number);
  add_word(out, "beginning in");
  add_number_then(out, year.year, ":");
  add_part(out, "birth month", person.single_month);
  add_word(out, "+");
  add_part(out, "birth day", person.single_day);
  add_word(out, "+");
  add_part(out, "year", reduce_to_single(year.year));
  add_result(out, year.personal_year);
  end_line(out);
  start_line(out, "Personal months");
  add_word(out, "of the first day of each month:");
  constexpr std::string_view months[] = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  for (std::size_t month = 0; month < 12; ++month) {
    add_word(out, months[month]);
    add_number_then(out, year.personal_months[month].number,
                    month < 11 ? "," : "");
  }
  end_line(out);
}

}  // namespace

std::size_t write_forecast_report(char* to, std::string_view name,
                                  const profile& person,
                                  const year_forecast& year) {
  report out{to, 0, 0, report_width};
  add_word(out, "Forecast of");
  add_number(out, year.year);
  add_word(out, "for");
  out.indent = 2;
  add_name(out, name);
  end_line(out);
  add_word(out, "Born");
  add_date(out, person.date);
  append(out, ";");
  add_word(out, "age");
  add_number(out, year.age);
  add_word(out, "from the birthday in");
  add_number_then(out, year.year, ".");
  end_line(out);
  add_school(out, person.rules);
  end_line(out);
  add_personal_year_of(out, person, year);
  const transit_names names = read_transit_names(name, person.accents_folded);
  if (year.has_essence) {
    add_essence(out, person, names, year.essence);
  } else {
    start_line(out, "Essence");
    add_word(out, "none: the transits need a first and a last name.");
    end_line(out);
  }
  constexpr std::string_view pinnacle_labels[] = {
      "First pinnacle", "Second pinnacle", "Third pinnacle", "Fourth pinnacle"};
  constexpr std::string_view challenge_labels[] = {
      "First challenge", "Second challenge", "Third challenge",
      "Fourth challenge"};
  const pinnacle& in_effect = person.pinnacles[year.pinnacle];
  start_number(out, pinnacle_labels[year.pinnacle], in_effect.number.number);
  add_word(out, "in effect:");
  add_ages(out, person, in_effect);
  add_word(out, "its working is in the profile");
  end_line(out);
  start_number(out, challenge_labels[year.pinnacle], year.challenge);
  add_word(out, "the challenge of the same years");
  end_line(out);
  constexpr std::string_view cycle_labels[] = {
      "Period cycle 1", "Period cycle 2", "Period cycle 3"};
  constexpr std::string_view parts[] = {"month", "day", "year"};
  const period_cycle& cycle = year.period_cycles[year.current_cycle];
  start_number(out, cycle_labels[year.current_cycle], cycle.number.number);
  add_word(out, "in effect:");
  add_ages(out, person, pinnacle{cycle.number, cycle.from_age, cycle.to_age});
  add_part(out, parts[year.current_cycle], cycle.number);
  end_line(out);
  return static_cast<std::size_t>(out.end - to);
}

std::size_t write_comparison_report(char* to, std::string_view first_name,
                                    const profile& first,
                                    std::string_view second_name,
                                    const profile& second) {
  report out{to, 0, 0, report_width};
  const profile* people[] = {&first, &second};
  const std::string_view names[] = {first_name, second_name};
  constexpr std::string_view which[] = {"First:", "Second:"};
  for (int person = 0; person < 2; ++person) {
    add_word(out, which[person]);
    out.indent = 2;
    add_name(out, names[person]);
    if (people[person]->has_birth_date) {
      append(out, ",");
      add_word(out, "born");
      add_date(out, people[person]->date);
    } else {
      append(out, ",");
      add_word(out, "no birth date");
    }
    end_line(out);
  }
  add_school(out, first.rules);
  add_word(out, "Compared by the natural-match groups 1-5-7, 2-4-8 and 3-6-9,");
  add_word(out,
           "each number reduced to 1 to 9 first: two numbers of one group");
  add_word(out, "are natural matches; the rule says nothing of the others.");
  end_line(out);
  end_line(out);
  constexpr std::string_view labels[] = {
      "Life path", "Expression", "Heart's desire", "Personality", "Birthday"};
  constexpr std::string_view groups[] = {"1-5-7", "2-4-8", "3-6-9"};
  const auto pairs = compare_people(first, second);
  for (std::size_t index = 0; index < pairs.size(); ++index) {
    const compared_pair& pair = pairs[index];
    start_line(out, labels[index]);
    if (pair.first_group < 0 || pair.second_group < 0) {
      add_word(out, index == 0 || index == 4
                        ? "not compared: it needs both birth dates"
                        : "not compared: a number of 0 is in no group");
      end_line(out);
      continue;
    }
    add_number(out, pair.first);
    add_word(out, "of");
    add_words(out, groups[pair.first_group], ",");
    add_number(out, pair.second);
    add_word(out, "of");
    add_words(out, groups[pair.second_group], ":");
    add_word(out, pair.natural_match ? "a natural match" : "not one group");
    end_line(out);
  }
  return static_cast<std::size_t>(out.end - to);
}

}  // namespace numerology::internal
