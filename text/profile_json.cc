#include "text/profile_json.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "core/birth_chart.h"
#include "core/chaldean.h"
#include "core/comparison.h"
#include "core/decimal.h"
#include "core/keywords.h"
#include "core/name_planes.h"
#include "core/period_cycles.h"
#include "core/planets.h"
#include "core/transits.h"
#include "text/timeline.h"

namespace numerology::internal {

namespace {

char* add(char* to, std::string_view text) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

char* add_number(char* to, std::int32_t number) {
  return write_decimal(static_cast<unsigned long long>(number), to);
}

// `key` and the number, or null when there is no birth date to give it.
char* add_field(char* to, std::string_view key, std::int32_t number,
                bool known = true) {
  to = add(to, key);
  return known ? add_number(to, number) : add(to, "null");
}

char* add_list(char* to, std::string_view key, const value_list& list) {
  to = add(to, key);
  *to++ = '[';
  for (std::int32_t index = 0; index < list.count; ++index) {
    if (index > 0) *to++ = ',';
    to = add_number(to, list.values[index]);
  }
  *to++ = ']';
  return to;
}

char* add_debt(char* to, std::string_view key, const reduction& number,
               bool known = true) {
  return add_field(to, key, number.karmic_debt,
                   known && number.karmic_debt != 0);
}

char* add_date(char* to, const birth_date& date) {
  *to++ = '"';
  write_birth_date(date, to);
  to += birth_date_size;
  *to++ = '"';
  return to;
}

// The planet of a Chaldean number by the school of `planets`; null for 0
// and for a master, which no planet rules.
char* add_planet(char* to, std::int32_t chaldean_number, planets_rule planets) {
  const std::string_view planet = ruling_planet(chaldean_number, planets);
  if (planet.empty()) return add(to, "null");
  *to++ = '"';
  to = add(to, planet);
  *to++ = '"';
  return to;
}

// A letter with its worth, or null for none.
char* add_letter(char* to, std::string_view key, const counted_symbol& symbol) {
  to = add(to, key);
  if (symbol.symbol == 0) return add(to, "null");
  to = add(to, "{\"letter\":\"");
  *to++ = symbol.symbol;
  to = add_field(to, "\",\"worth\":", symbol.value);
  *to++ = '}';
  return to;
}

char* add_pinnacles(char* to, const profile& person) {
  to = add(to, ",\"pinnacles\":");
  if (!person.has_birth_date) return add(to, "null");
  *to++ = '[';
  for (std::size_t index = 0; index < person.pinnacles.size(); ++index) {
    const pinnacle& cycle = person.pinnacles[index];
    to = add(to, index == 0 ? "{\"number\":" : ",{\"number\":");
    to = add_number(to, cycle.number.number);
    to = add_field(to, ",\"from_age\":", cycle.from_age);
    to = add_field(to, ",\"to_age\":", cycle.to_age, cycle.to_age >= 0);
    *to++ = '}';
  }
  *to++ = ']';
  return to;
}

char* add_challenges(char* to, const profile& person) {
  to = add(to, ",\"challenges\":");
  if (!person.has_birth_date) return add(to, "null");
  *to++ = '[';
  for (std::size_t index = 0; index < person.challenges.size(); ++index) {
    if (index > 0) *to++ = ',';
    to = add_number(to, person.challenges[index]);
  }
  *to++ = ']';
  return to;
}

char* add_inclusion(char* to, const profile& person) {
  to = add(to, ",\"inclusion\":[");
  for (std::int32_t value = 1; value <= 9; ++value) {
    if (value > 1) *to++ = ',';
    to = add_number(to, person.letters_of_value[value]);
  }
  *to++ = ']';
  return to;
}

// A JSON string of text made of letters, spaces, commas, hyphens and
// apostrophes, which need no escape; null for none.
char* add_text(char* to, std::string_view key, std::string_view text) {
  to = add(to, key);
  if (text.empty()) return add(to, "null");
  *to++ = '"';
  to = add(to, text);
  *to++ = '"';
  return to;
}

// A Chaldean number's fields: its total, its number, the compound it is
// read as (null where it is read as itself or has no reading), the
// compound's symbol and keywords, its planet and the number's keywords.
char* add_chaldean_number(char* to, std::int32_t total, std::int32_t number,
                          planets_rule planets) {
  const compound_meaning meaning = compound_meaning_of(total);
  to = add_field(to, "\"total\":", total);
  to = add_field(to, ",\"number\":", number);
  to = add_field(to, ",\"read_as\":", meaning.read_as,
                 meaning.read_as != 0 && meaning.read_as != total);
  to = add_text(to, ",\"symbol\":", meaning.symbol);
  to = add_text(to, ",\"keywords\":", meaning.keywords);
  to = add(to, ",\"planet\":");
  to = add_planet(to, number, planets);
  return add_text(
      to, ",\"number_keywords\":", keywords_of(keyword_kind::chaldean, number));
}

// The lines of `lines`, each as {"line":"3-5-7","name":"emotional plane"}.
char* add_grid_lines(char* to, std::string_view key, std::uint32_t lines) {
  to = add(to, key);
  *to++ = '[';
  bool first = true;
  for (std::size_t index = 0; index < lo_shu_line_count; ++index) {
    if ((lines >> index & 1) == 0) continue;
    const lo_shu_line line = lo_shu_line_at(index);
    to = add(to, first ? "{\"line\":\"" : ",{\"line\":\"");
    for (std::size_t at = 0; at < line.digits.size(); ++at) {
      if (at > 0) *to++ = '-';
      *to++ = static_cast<char>('0' + line.digits[at]);
    }
    to = add_text(to, "\",\"name\":", line.name);
    *to++ = '}';
    first = false;
  }
  *to++ = ']';
  return to;
}

char* add_grid(char* to, const lo_shu_grid& grid) {
  to = add(to, ",\"grid\":{\"with_numbers\":");
  to = add(to, grid.with_numbers ? "true" : "false");
  to = add(to, ",\"counts\":[");
  for (std::int32_t digit = 1; digit <= 9; ++digit) {
    if (digit > 1) *to++ = ',';
    to = add_number(to, grid.counts[digit]);
  }
  *to++ = ']';
  to = add_list(to, ",\"missing\":", grid.missing);
  to = add_grid_lines(to, ",\"full_lines\":", grid.full_lines);
  to = add_grid_lines(to, ",\"empty_lines\":", grid.empty_lines);
  *to++ = '}';
  return to;
}

// The Chaldean reading: the name's compound number, and the birth and
// destiny numbers and the Lo Shu grid, null without a birth date.
char* add_chaldean(char* to, const profile& named, const profile& person,
                   bool grid_with_numbers) {
  const chaldean_reading reading =
      read_chaldean(named.numbers.chaldean_total,
                    person.has_birth_date ? &person.date : nullptr,
                    grid_with_numbers, person.rules);
  const planets_rule planets = person.rules.planets;
  to = add(to, ",\"chaldean\":{");
  to =
      add_chaldean_number(to, reading.name_total, reading.name_number, planets);
  // The compound's reading as the report sets it beside the Name number.
  char compound[longest_compound_reading];
  const std::size_t compound_size =
      write_compound_reading(compound, reading.name_total);
  to = add(to, ",\"reading\":");
  if (compound_size == 0) {
    to = add(to, "null");
  } else {
    to += write_json_string({compound, compound_size}, to);
  }
  if (!reading.has_birth_date) {
    return add(to,
               ",\"birth_number\":null,\"destiny_number\":null,"
               "\"grid\":null}");
  }
  to = add_field(to, ",\"birth_number\":{\"day\":", reading.date.day);
  to = add_field(to, ",\"number\":", reading.birth.number);
  to = add(to, ",\"planet\":");
  to = add_planet(to, reading.birth.number, planets);
  to = add_text(to, ",\"keywords\":",
                keywords_of(keyword_kind::chaldean, reading.birth.number));
  to = add(to, "},\"destiny_number\":{");
  to = add_chaldean_number(to, reading.destiny.total, reading.destiny.number,
                           planets);
  *to++ = '}';
  to = add_grid(to, reading.grid);
  *to++ = '}';
  return to;
}

// The numbers after the Chaldean ones: cycles, personal numbers and the
// smaller numbers of the name.
char* add_reading(char* to, const profile& person) {
  const bool dated = person.has_birth_date;
  const bool personal = dated && person.has_calendar_date;
  to = add(to, ",\"on\":");
  to = person.has_calendar_date ? add_date(to, person.calendar_date)
                                : add(to, "null");
  to = add_field(to, ",\"personal_year\":", person.personal_year.number,
                 personal);
  to = add_field(to, ",\"personal_month\":", person.personal_month.number,
                 personal);
  to =
      add_field(to, ",\"personal_day\":", person.personal_day.number, personal);
  to = add_pinnacles(to, person);
  to = add_challenges(to, person);
  to = add_letter(to, ",\"cornerstone\":", person.cornerstone);
  to = add_letter(to, ",\"capstone\":", person.capstone);
  to = add_letter(to, ",\"first_vowel\":", person.first_vowel);
  const bool lettered = person.has_letters;
  to = add_field(to, ",\"balance\":", person.balance.number, lettered);
  to = add_field(to, ",\"rational_thought\":", person.rational_thought.number,
                 lettered && dated);
  to = add_field(to, ",\"subconscious_self\":", person.subconscious_self,
                 lettered);
  to = add_field(to, ",\"bridges\":{\"life_path_expression\":",
                 person.life_path_expression_bridge, dated);
  to =
      add_field(to, ",\"heart_personality\":", person.heart_personality_bridge);
  *to++ = '}';
  return add_inclusion(to, person);
}

// The lines of text..end as JSON: each line's leading spaces left out, and
// as an array of strings or one string of lines joined by "\n".
char* add_lines(char* to, const char* text, const char* end, bool as_array) {
  if (!as_array) *to++ = '"';
  bool first = true;
  while (text < end) {
    const char* line_end = static_cast<const char*>(
        std::memchr(text, '\n', static_cast<std::size_t>(end - text)));
    if (!line_end) line_end = end;
    while (text < line_end && *text == ' ') ++text;
    if (!first) to = add(to, as_array ? "," : "\\n");
    const std::size_t size = write_json_string(
        {text, static_cast<std::size_t>(line_end - text)}, to);
    if (as_array) {
      to += size;
    } else {
      // The line's text within the one string, without its own quotes.
      std::memmove(to, to + 1, size - 2);
      to += size - 2;
    }
    first = false;
    text = line_end + 1;
  }
  if (!as_array) *to++ = '"';
  return to;
}

// The report's head, as its lines, and the working of each number after
// its key, in the report's order.
char* add_working(char* to, std::string_view name, const profile& person,
                  bool grid_with_numbers, const name_in_use& in_use) {
  char report_text[longest_report];
  report_workings found;
  write_report_workings(report_text, name, person, grid_with_numbers, in_use,
                        found);
  to = add(to, ",\"head\":[");
  to = add_lines(to, report_text, report_text + found.head_end, true);
  to = add(to, "],\"working\":{");
  for (std::size_t index = 0; index < found.count; ++index) {
    const working_span& span = found.spans[index];
    if (index > 0) *to++ = ',';
    *to++ = '"';
    to = add(to, span.key);
    to = add(to, "\":");
    to = add_lines(to, report_text + span.from, report_text + span.to, false);
  }
  *to++ = '}';
  return to;
}

// The period cycles with their ages, or null without a birth date.
char* add_period_cycles(char* to, const profile& person) {
  to = add(to, ",\"period_cycles\":");
  if (!person.has_birth_date) return add(to, "null");
  const std::array<period_cycle, 3> cycles = period_cycles_of(person);
  for (std::size_t index = 0; index < cycles.size(); ++index) {
    to = add(to, index == 0 ? "[{\"number\":" : ",{\"number\":");
    to = add_number(to, cycles[index].number.number);
    to = add_field(to, ",\"from_age\":", cycles[index].from_age);
    to = add_field(to, ",\"to_age\":", cycles[index].to_age,
                   cycles[index].to_age >= 0);
    *to++ = '}';
  }
  *to++ = ']';
  return to;
}

// The age on the calendar date and the transits and essence of it; null
// without both dates or without a first and a last name.
char* add_transits(char* to, std::string_view name, const profile& person) {
  const transit_names names = read_transit_names(name, person.accents_folded);
  const bool dated = person.has_birth_date && person.has_calendar_date;
  std::int32_t age = 0;
  if (dated) {
    age = age_on(person.date, person.calendar_date);
  }
  to = add_field(to, ",\"age\":", age, dated);
  const bool known = dated && names.fault == transit_fault::none;
  const essence_year year =
      known ? essence_at(names, age, person.rules.masters) : essence_year{};
  *to++ = ',';
  return to + write_essence_json(to, known, year, person.date.year);
}

// The letters of each plane of expression, and the birth chart's digits
// and arrows (null without a birth date).
char* add_charts(char* to, const profile& person) {
  to = add_field(
      to, ",\"planes_of_expression\":{\"physical\":", person.plane_letters[0]);
  to = add_field(to, ",\"mental\":", person.plane_letters[1]);
  to = add_field(to, ",\"emotional\":", person.plane_letters[2]);
  to = add_field(to, ",\"intuitive\":", person.plane_letters[3]);
  to = add(to, "},\"birth_chart\":");
  if (!person.has_birth_date) return add(to, "null");
  const birth_chart chart = birth_chart_of(person.date);
  for (std::int32_t digit = 1; digit <= 9; ++digit) {
    to = add(to, digit == 1 ? "{\"digits\":[" : ",");
    to = add_number(to, chart.digits[digit]);
  }
  const std::uint32_t arrows[] = {chart.full_arrows, chart.empty_arrows};
  for (int kind = 0; kind < 2; ++kind) {
    to = add(to, kind == 0 ? "],\"full_arrows\":[" : "],\"empty_arrows\":[");
    bool first = true;
    for (std::int32_t arrow = 0; arrow < arrow_count; ++arrow) {
      if ((arrows[kind] >> arrow & 1) == 0) continue;
      const auto digits = arrow_digits(arrow);
      const char text[] = {',',
                           '"',
                           static_cast<char>('0' + digits[0]),
                           '-',
                           static_cast<char>('0' + digits[1]),
                           '-',
                           static_cast<char>('0' + digits[2]),
                           '"'};
      const std::size_t skip = first ? 1 : 0;
      to = add(to, {text + skip, sizeof text - skip});
      first = false;
    }
  }
  return add(to, "]}");
}

}  // namespace

// The rules the profile was worked out by, each as its choice's name.
char* add_school(char* to, const school_rules& rules) {
  const auto name = [](std::span<const std::string_view> names, auto rule) {
    return names[static_cast<std::size_t>(rule)];
  };
  to = add_text(to,
                ",\"school\":{\"y_vowel\":", name(y_rule_names, rules.y_vowel));
  to = add_text(to, ",\"w_vowel\":", name(w_rule_names, rules.w_vowel));
  to = add_text(to,
                ",\"life_path\":", name(life_path_rule_names, rules.life_path));
  to = add_text(
      to, ",\"expression\":", name(expression_rule_names, rules.expression));
  to = add_text(to, ",\"masters\":", name(masters_rule_names, rules.masters));
  to = add_text(to, ",\"personal_year\":",
                name(personal_year_rule_names, rules.personal_year));
  to = add_text(
      to, ",\"karmic_debt\":", name(karmic_debt_rule_names, rules.karmic_debt));
  to = add_text(to, ",\"chaldean_masters\":",
                name(chaldean_masters_rule_names, rules.chaldean_masters));
  to = add_text(to, ",\"planets\":", name(planets_rule_names, rules.planets));
  *to++ = '}';
  return to;
}

std::size_t write_profile_json(char* to, std::string_view name,
                               const profile& person, bool grid_with_numbers,
                               const name_in_use& in_use) {
  const bool dated = person.has_birth_date;
  char* end = add(to, "{\"name\":");
  end += write_json_string(name, end);
  end = add(end, ",\"birth_date\":");
  end = dated ? add_date(end, person.date) : add(end, "null");
  end = add_field(end, ",\"life_path\":", person.life_path.number, dated);
  end = add_field(end, ",\"expression\":", person.expression.number);
  end = add_field(end, ",\"heart\":", person.heart.number);
  end = add_field(end, ",\"personality\":", person.personality.number);
  end = add_field(end, ",\"birthday\":", person.birthday.number, dated);
  end = add_field(end, ",\"maturity\":", person.maturity.number, dated);
  end = add_list(end, ",\"hidden_passion\":", person.hidden_passion);
  end = add_list(end, ",\"karmic_lessons\":", person.karmic_lessons);
  end = add_debt(end, ",\"karmic_debt\":{\"life_path\":", person.life_path,
                 dated);
  end = add_debt(end, ",\"expression\":", person.expression);
  end = add_debt(end, ",\"heart\":", person.heart);
  end = add_debt(end, ",\"personality\":", person.personality);
  end = add_debt(end, ",\"birthday\":", person.birthday, dated);
  // The year's debt, where a school looks in the parts too.
  if (person.rules.karmic_debt == karmic_debt_rule::parts) {
    end = add_debt(end, ",\"year\":", person.year, dated);
  }
  end = add_field(end, "},\"life_path_total\":", person.life_path.total, dated);
  end = add_field(end, ",\"expression_total\":", person.expression.total);
  end = add_field(end, ",\"heart_total\":", person.heart.total);
  end = add_field(end, ",\"personality_total\":", person.personality.total);
  end = add_field(end, ",\"chaldean_total\":", person.numbers.chaldean_total);
  end = add_field(end, ",\"chaldean_number\":", person.numbers.chaldean_number);
  end = add(end, ",\"planet\":");
  end = add_planet(end, person.numbers.chaldean_number, person.rules.planets);
  end = add_chaldean(end, chaldean_name_source(person, in_use.person), person,
                     grid_with_numbers);
  end = add_reading(end, person);
  end = add_school(end, person.rules);
  end = add(end, ",\"name_in_use\":");
  if (!in_use.person) {
    end = add(end, "null,\"minor\":null");
  } else {
    end += write_json_string(in_use.name, end);
    end = add_field(
        end, ",\"minor\":{\"expression\":", in_use.person->expression.number);
    end = add_field(end, ",\"heart\":", in_use.person->heart.number);
    end =
        add_field(end, ",\"personality\":", in_use.person->personality.number);
    *end++ = '}';
  }
  end = add_period_cycles(end, person);
  end = add_transits(end, name, person);
  end = add_charts(end, person);
  end = add_working(end, name, person, grid_with_numbers, in_use);
  end = add(end, "}\n");
  return static_cast<std::size_t>(end - to);
}

std::size_t write_forecast_json(char* to, std::string_view name,
                                const profile& person,
                                const year_forecast& year) {
  char* end = add(to, "{\"name\":");
  end += write_json_string(name, end);
  end = add(end, ",\"birth_date\":");
  end = add_date(end, person.date);
  end = add_field(end, ",\"year\":", year.year);
  end = add_field(end, ",\"age\":", year.age);
  end = add_field(end, ",\"personal_year\":", year.personal_year.number);
  for (std::size_t month = 0; month < year.personal_months.size(); ++month) {
    end = add(end, month == 0 ? ",\"personal_months\":[" : ",");
    end = add_number(end, year.personal_months[month].number);
  }
  end = add(end, "],");
  end +=
      write_essence_json(end, year.has_essence, year.essence, person.date.year);
  const pinnacle& in_effect = person.pinnacles[year.pinnacle];
  end = add_field(end, ",\"pinnacle\":{\"index\":", year.pinnacle + 1);
  end = add_field(end, ",\"number\":", in_effect.number.number);
  end = add_field(end, ",\"from_age\":", in_effect.from_age);
  end = add_field(end, ",\"to_age\":", in_effect.to_age, in_effect.to_age >= 0);
  end = add_field(end, "},\"challenge\":{\"index\":", year.pinnacle + 1);
  end = add_field(end, ",\"number\":", year.challenge);
  const period_cycle& cycle = year.period_cycles[year.current_cycle];
  end =
      add_field(end, "},\"period_cycle\":{\"index\":", year.current_cycle + 1);
  end = add_field(end, ",\"number\":", cycle.number.number);
  end = add_field(end, ",\"from_age\":", cycle.from_age);
  end = add_field(end, ",\"to_age\":", cycle.to_age, cycle.to_age >= 0);
  end = add(end, "}");
  end = add_school(end, person.rules);
  end = add(end, "}\n");
  return static_cast<std::size_t>(end - to);
}

std::size_t write_comparison_json(char* to, std::string_view first_name,
                                  const profile& first,
                                  std::string_view second_name,
                                  const profile& second) {
  const profile* people[] = {&first, &second};
  const std::string_view names[] = {first_name, second_name};
  char* end = to;
  for (int person = 0; person < 2; ++person) {
    end = add(
        end, person == 0 ? "{\"first\":{\"name\":" : "},\"second\":{\"name\":");
    end += write_json_string(names[person], end);
    end = add(end, ",\"birth_date\":");
    end = people[person]->has_birth_date ? add_date(end, people[person]->date)
                                         : add(end, "null");
  }
  end = add(end, "},\"rule\":\"natural-match groups 1-5-7, 2-4-8, 3-6-9\"");
  constexpr std::string_view numbers[] = {"life_path", "expression", "heart",
                                          "personality", "birthday"};
  constexpr std::string_view groups[] = {"\"1-5-7\"", "\"2-4-8\"", "\"3-6-9\""};
  const auto pairs = compare_people(first, second);
  for (std::size_t index = 0; index < pairs.size(); ++index) {
    const compared_pair& pair = pairs[index];
    const bool known = pair.first_group >= 0 && pair.second_group >= 0;
    end =
        add(end, index == 0 ? ",\"pairs\":[{\"number\":\"" : ",{\"number\":\"");
    end = add(end, numbers[index]);
    const bool dated = (index != 0 && index != 4) ||
                       (first.has_birth_date && second.has_birth_date);
    end = add_field(end, "\",\"first\":", pair.first, dated);
    end = add_field(end, ",\"second\":", pair.second, dated);
    end = add(end, ",\"first_group\":");
    end = add(end, pair.first_group >= 0 ? groups[pair.first_group] : "null");
    end = add(end, ",\"second_group\":");
    end = add(end, pair.second_group >= 0 ? groups[pair.second_group] : "null");
    end = add(end, ",\"natural_match\":");
    end = add(end, !known ? "null" : pair.natural_match ? "true" : "false");
    *end++ = '}';
  }
  end = add(end, "]");
  end = add_school(end, first.rules);
  end = add(end, "}\n");
  return static_cast<std::size_t>(end - to);
}

}  // namespace numerology::internal
