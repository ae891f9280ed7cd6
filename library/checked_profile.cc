#include "library/checked_profile.h"

#include <cstring>

#include "core/forecast.h"
#include "core/name_script.h"
#include "core/transits.h"
#include "core/utf8.h"
#include "numerology/numerology.h"
#include "text/profile_json.h"
#include "text/quoted.h"
#include "text/report.h"

namespace numerology::internal {

namespace {

// The most bytes of a report or a JSON object.
constexpr std::size_t longest_text = longest_report > longest_profile_json
                                         ? longest_report
                                         : longest_profile_json;

// The last refusal's message, one for each thread; constant-initialized, so
// no constructor runs.
constexpr std::size_t longest_message = 256;
thread_local char last_message[longest_message];

}  // namespace

int refuse(int result, std::string_view message) {
  const std::size_t size = message.size() < longest_message - 1
                               ? message.size()
                               : longest_message - 1;
  if (size > 0) std::memcpy(last_message, message.data(), size);
  last_message[size] = '\0';
  return result;
}

namespace {

int refuse_nothing_to_count() {
  return refuse(NUMEROLOGY_NOTHING_TO_COUNT,
                "the name has no letter or digit to count");
}

}  // namespace

static_assert(reading_flags == (NUMEROLOGY_KEEP_ACCENTS | NUMEROLOGY_DAY_FIRST |
                                NUMEROLOGY_MONTH_FIRST));

// The result code of each fault_reason, in its order.
constexpr int reason_codes[fault_reasons] = {
    NUMEROLOGY_TWO_WAY_DATE,  NUMEROLOGY_BAD_DATE,
    NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_NOTHING_TO_COUNT,
    NUMEROLOGY_OTHER_SCRIPT,  NUMEROLOGY_COUNTED_IN_PART,
    NUMEROLOGY_SHEET_TITLES,  NUMEROLOGY_DAMAGED_TEXT,
    NUMEROLOGY_BAD_RECORD};

int code_of_reason(fault_reason reason) {
  return reason_codes[static_cast<std::size_t>(reason)];
}

int check_flags(std::uint32_t flags, std::uint32_t allowed) {
  if ((flags & ~allowed) != 0) {
    return refuse(NUMEROLOGY_MISUSE, "a flag that this call does not take");
  }
  constexpr std::uint32_t both_orders =
      NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST;
  if ((flags & both_orders) == both_orders) {
    return refuse(NUMEROLOGY_MISUSE,
                  "the flags say both day first and month first");
  }
  return NUMEROLOGY_OK;
}

int school_of(std::uint32_t flags, school_rules& rules) {
  if ((flags & NUMEROLOGY_Y_VOWEL_MASK) == NUMEROLOGY_Y_VOWEL_MASK) {
    return refuse(NUMEROLOGY_MISUSE,
                  "the flags say y is always and never a vowel");
  }
  if ((flags & NUMEROLOGY_MASTERS_MASK) == NUMEROLOGY_MASTERS_MASK) {
    return refuse(NUMEROLOGY_MISUSE,
                  "the flags say the masters to 44 and no masters");
  }
  const auto has = [&](std::uint32_t flag) { return (flags & flag) != 0; };
  rules = {};
  if (has(NUMEROLOGY_Y_ALWAYS_VOWEL)) rules.y_vowel = y_rule::always;
  if (has(NUMEROLOGY_Y_NEVER_VOWEL)) rules.y_vowel = y_rule::never;
  if (has(NUMEROLOGY_W_AFTER_VOWEL)) rules.w_vowel = w_rule::after_vowel;
  if (has(NUMEROLOGY_LIFE_PATH_DIGITS)) {
    rules.life_path = life_path_rule::digits;
  }
  if (has(NUMEROLOGY_EXPRESSION_BY_NAME)) {
    rules.expression = expression_rule::by_name;
  }
  if (has(NUMEROLOGY_MASTERS_TO_44)) rules.masters = masters_rule::to_44;
  if (has(NUMEROLOGY_NO_MASTERS)) rules.masters = masters_rule::none;
  if (has(NUMEROLOGY_PERSONAL_YEAR_BIRTHDAY)) {
    rules.personal_year = personal_year_rule::birthday;
  }
  if (has(NUMEROLOGY_KARMIC_DEBT_PARTS)) {
    rules.karmic_debt = karmic_debt_rule::parts;
  }
  if (has(NUMEROLOGY_CHALDEAN_MASTERS)) {
    rules.chaldean_masters = chaldean_masters_rule::to_22;
  }
  if (has(NUMEROLOGY_VEDIC_PLANETS)) rules.planets = planets_rule::vedic;
  return NUMEROLOGY_OK;
}

const char* last_message_text() { return last_message; }

int utf8_name(std::string_view& name, char (&room)[name_room]) {
  constexpr std::string_view too_long = "the name is longer than 127 bytes";
  if (name.size() > static_cast<std::size_t>(longest_name)) {
    return refuse(NUMEROLOGY_NAME_TOO_LONG, too_long);
  }
  const unmarked_text reading = read_unmarked(name);
  if (reading == unmarked_text::utf8) return NUMEROLOGY_OK;
  if (reading == unmarked_text::damaged_utf8) {
    constexpr std::string_view the_name = "the name ";
    char why[the_name.size() + damaged_utf8_room];
    std::memcpy(why, the_name.data(), the_name.size());
    const std::size_t size =
        the_name.size() + write_damaged_utf8(name, why + the_name.size());
    return refuse(NUMEROLOGY_DAMAGED_TEXT, {why, size});
  }
  name = {room, decode_code_page(code_page::windows_1252, name, room)};
  if (name.size() > static_cast<std::size_t>(longest_name)) {
    return refuse(NUMEROLOGY_NAME_TOO_LONG,
                  "the name, read as Windows-1252, is longer than 127 bytes");
  }
  return NUMEROLOGY_OK;
}

int check_dates(const birth_date* born, const birth_date* on) {
  if (born && !is_real_date(*born)) {
    return refuse(NUMEROLOGY_BAD_BIRTH_DATE,
                  "the birth date is not a real date from 0001-01-01 to "
                  "9999-12-31");
  }
  if (on && !is_real_date(*on)) {
    return refuse(NUMEROLOGY_BAD_CALENDAR_DATE,
                  "the calendar date is not a real date from 0001-01-01 to "
                  "9999-12-31");
  }
  if (born && on && is_before(*on, *born)) {
    return refuse(NUMEROLOGY_BEFORE_BIRTH,
                  "the calendar date is before the birth date");
  }
  return NUMEROLOGY_OK;
}

int check_script(std::string_view name, const name_numbers& numbers,
                 bool fold_accents) {
  const name_judgement judgement = judge_name(name, numbers);
  if (judgement.fault != name_fault::other_script &&
      judgement.fault != name_fault::counted_in_part) {
    return NUMEROLOGY_OK;
  }
  char why[longest_name + name_fault_room];
  const std::size_t size = write_name_fault(name, judgement, fold_accents, why);
  return refuse(code_of_reason(reason_of_name(judgement)), {why, size});
}

int check_name_counts(std::string_view name, bool fold_accents) {
  const name_numbers numbers = number_name(name, fold_accents);
  const int result = check_script(name, numbers, fold_accents);
  if (result != NUMEROLOGY_OK) return result;
  if (anything_counts(numbers)) return NUMEROLOGY_OK;
  return refuse_nothing_to_count();
}

int checked_profile(std::string_view& name, char (&room)[name_room],
                    const birth_date* born, const birth_date* on,
                    bool fold_accents, profile_detail detail, profile& person,
                    const school_rules& rules) {
  int result = utf8_name(name, room);
  if (result == NUMEROLOGY_OK) result = check_dates(born, on);
  if (result != NUMEROLOGY_OK) return result;
  person = make_profile(name, fold_accents, born, on, detail, rules);
  return check_script(name, person.numbers, fold_accents);
}

namespace {

// Writes what `write` writes to `to` if it fits in `capacity` bytes, with
// its size; refuses it (NUMEROLOGY_BUFFER_TOO_SMALL) if it does not.
template <class writer>
int write_if_it_fits(const writer& write, char* to, std::size_t capacity,
                     std::size_t& size) {
  if (capacity >= longest_text) {
    size = write(to);
    return NUMEROLOGY_OK;
  }
  char text[longest_text];
  size = write(text);
  if (size > capacity) {
    return refuse(NUMEROLOGY_BUFFER_TOO_SMALL,
                  "the buffer is too small for the text");
  }
  std::memcpy(to, text, size);
  return NUMEROLOGY_OK;
}

// The profile of a name checked as write_checked_text checks it.
int counted_profile(std::string_view& name, char (&room)[name_room],
                    const birth_date* born, bool fold_accents,
                    const school_rules& rules, profile& person) {
  const int result = checked_profile(name, room, born, nullptr, fold_accents,
                                     profile_detail::working, person, rules);
  if (result != NUMEROLOGY_OK) return result;
  return anything_counts(person.numbers) ? NUMEROLOGY_OK
                                         : refuse_nothing_to_count();
}

}  // namespace

int write_checked_text(std::string_view name, const birth_date* born,
                       const birth_date* on, bool fold_accents, bool json,
                       bool grid_with_numbers, char* to, std::size_t capacity,
                       std::size_t& size, const school_rules& rules,
                       const std::string_view* in_use_name, bool unwrapped) {
  char room[name_room];
  profile person;
  const int result = checked_profile(name, room, born, on, fold_accents,
                                     profile_detail::working, person, rules);
  if (result != NUMEROLOGY_OK) return result;
  if (!anything_counts(person.numbers)) return refuse_nothing_to_count();
  char in_use_room[name_room];
  profile in_use_person;
  name_in_use in_use{};
  if (in_use_name) {
    in_use.name = *in_use_name;
    const int in_use_result = utf8_name(in_use.name, in_use_room);
    if (in_use_result == NUMEROLOGY_NAME_TOO_LONG) {
      return refuse(in_use_result, "the name in use is longer than 127 bytes");
    }
    if (in_use_result != NUMEROLOGY_OK) return in_use_result;
    in_use_person = make_profile(in_use.name, fold_accents, nullptr, nullptr,
                                 profile_detail::working, rules);
    if (const int script =
            check_script(in_use.name, in_use_person.numbers, fold_accents)) {
      return script;
    }
    if (!anything_counts(in_use_person.numbers)) {
      return refuse(NUMEROLOGY_NOTHING_TO_COUNT,
                    "the name in use has no letter or digit to count");
    }
    in_use.person = &in_use_person;
  }
  const auto write = [&](char* into) {
    return json ? write_profile_json(into, name, person, grid_with_numbers,
                                     in_use)
                : write_report(into, name, person, grid_with_numbers, in_use,
                               unwrapped);
  };
  return write_if_it_fits(write, to, capacity, size);
}

int write_checked_forecast(std::string_view name, const birth_date& born,
                           std::int32_t year, bool fold_accents, bool json,
                           char* to, std::size_t capacity, std::size_t& size,
                           const school_rules& rules) {
  char room[name_room];
  profile person;
  const int result =
      counted_profile(name, room, &born, fold_accents, rules, person);
  if (result != NUMEROLOGY_OK) return result;
  if (year > 9999) {
    return refuse(NUMEROLOGY_BAD_CALENDAR_DATE, "the year is past 9999");
  }
  if (year < born.year) {
    return refuse(NUMEROLOGY_BEFORE_BIRTH, "the year is before the birth year");
  }
  const year_forecast forecast =
      forecast_of(person, read_transit_names(name, fold_accents), year);
  return write_if_it_fits(
      [&](char* into) {
        return json ? write_forecast_json(into, name, person, forecast)
                    : write_forecast_report(into, name, person, forecast);
      },
      to, capacity, size);
}

int write_checked_comparison(std::string_view name, const birth_date* born,
                             std::string_view other_name,
                             const birth_date* other_born, bool fold_accents,
                             bool json, char* to, std::size_t capacity,
                             std::size_t& size, const school_rules& rules) {
  char room[name_room];
  char other_room[name_room];
  profile person;
  profile other;
  int result = counted_profile(name, room, born, fold_accents, rules, person);
  if (result != NUMEROLOGY_OK) return result;
  result = counted_profile(other_name, other_room, other_born, fold_accents,
                           rules, other);
  if (result != NUMEROLOGY_OK) return result;
  return write_if_it_fits(
      [&](char* into) {
        return json ? write_comparison_json(into, name, person, other_name,
                                            other)
                    : write_comparison_report(into, name, person, other_name,
                                              other);
      },
      to, capacity, size);
}

}  // namespace numerology::internal
