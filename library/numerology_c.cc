#include <cstring>

#include "core/chaldean.h"
#include "core/keywords.h"
#include "core/meanings.h"
#include "core/name_tally.h"
#include "core/planets.h"
#include "core/profile.h"
#include "library/checked_profile.h"
#include "numerology/numerology.h"

using namespace numerology::internal;
namespace internal = numerology::internal;

// The C interface stands on the core itself; the C++ one is inline code
// over it, in numerology.hpp.

namespace {

static_assert(NUMEROLOGY_LONGEST_NAME == longest_name);

bool fold_accents_of(uint32_t flags) {
  return (flags & NUMEROLOGY_KEEP_ACCENTS) == 0;
}

std::string_view text_of(const char* text, size_t size) {
  return size == 0 ? std::string_view() : std::string_view(text, size);
}

// True unless a pointer that must not be null is.
bool has_text(const char* text, size_t size) { return text || size == 0; }

numerology_numbers numbers_from(const name_numbers& numbers,
                                planets_rule planets = planets_rule::cheiro) {
  numerology_numbers result{numbers.chaldean_total,
                            numbers.pythagoras_total,
                            numbers.chaldean_number,
                            numbers.pythagoras_number,
                            {}};
  const std::string_view planet =
      ruling_planet(numbers.chaldean_number, planets);
  static_assert(sizeof result.planet == sizeof lower_case_planet{}.letters);
  std::memcpy(result.planet, planet.data(), planet.size());
  return result;
}

numerology_reduction reduction_from(const reduction& reduced) {
  return {reduced.total,
          reduced.number,
          reduced.karmic_debt,
          reduced.step_count,
          {reduced.steps[0], reduced.steps[1], reduced.steps[2]}};
}

numerology_date date_from(const birth_date& given) {
  return {given.year, given.month, given.day};
}

numerology_letter letter_from(const counted_symbol& letter) {
  return {letter.symbol, letter.value};
}

// The core's date of `given`, kept in `room`; null for null.
const birth_date* core_date(const numerology_date* given, birth_date& room) {
  if (!given) return nullptr;
  room = {given->year, given->month, given->day};
  return &room;
}

// Copies `list` into `values` and returns its count.
int32_t copy_list(const value_list& list, int32_t* values) {
  for (int32_t index = 0; index < list.count; ++index) {
    values[index] = list.values[static_cast<std::size_t>(index)];
  }
  return list.count;
}

// The structs keep their layout for every 1.x version, and copy_profile and
// copy_chaldean set each field: a size that changes is a new major version,
// or a field that these copies (and the bindings) must learn.
static_assert(sizeof(numerology_profile) == 704,
              "numerology_profile has a field that copy_profile does not set");
static_assert(
    sizeof(numerology_chaldean) == 620,
    "numerology_chaldean has a field that copy_chaldean does not set");

void copy_profile(const profile& person, numerology_profile& result) {
  result.name = numbers_from(person.numbers, person.rules.planets);
  result.expression = reduction_from(person.expression);
  result.heart = reduction_from(person.heart);
  result.personality = reduction_from(person.personality);
  std::memcpy(result.letters_of_value, person.letters_of_value.data(),
              sizeof result.letters_of_value);
  result.hidden_passion_count =
      copy_list(person.hidden_passion, result.hidden_passion);
  result.karmic_lesson_count =
      copy_list(person.karmic_lessons, result.karmic_lessons);
  result.has_birth_date = person.has_birth_date;
  result.birth_date = date_from(person.date);
  result.life_path = reduction_from(person.life_path);
  result.birthday = reduction_from(person.birthday);
  result.maturity = reduction_from(person.maturity);
  result.karmic_debt_count =
      copy_list(person.karmic_debts, result.karmic_debts);
  for (std::size_t index = 0; index < person.pinnacles.size(); ++index) {
    const pinnacle& given = person.pinnacles[index];
    result.pinnacles[index] = {reduction_from(given.number), given.from_age,
                               given.to_age};
  }
  std::memcpy(result.challenges, person.challenges.data(),
              sizeof result.challenges);
  result.has_calendar_date = person.has_calendar_date;
  result.calendar_date = date_from(person.calendar_date);
  result.personal_year = reduction_from(person.personal_year);
  result.personal_month = reduction_from(person.personal_month);
  result.personal_day = reduction_from(person.personal_day);
  result.cornerstone = letter_from(person.cornerstone);
  result.capstone = letter_from(person.capstone);
  result.first_vowel = letter_from(person.first_vowel);
  result.has_letters = person.has_letters;
  result.balance = reduction_from(person.balance);
  result.subconscious_self = person.subconscious_self;
  result.rational_thought = reduction_from(person.rational_thought);
  result.life_path_expression_bridge = person.life_path_expression_bridge;
  result.heart_personality_bridge = person.heart_personality_bridge;
}

// Refuses a null pointer where one is needed.
int misuse_of_pointer() {
  return refuse(NUMEROLOGY_MISUSE, "a pointer that is needed is null");
}

// Writes the report or the JSON object, and its terminating zero, if both
// fit.
int write_text(const char* name, size_t size, const numerology_date* birth_date,
               const numerology_date* on, uint32_t flags, bool json,
               char* buffer, size_t capacity, size_t* text_size,
               const char* in_use = nullptr, size_t in_use_size = 0) {
  if (!has_text(name, size) || !has_text(buffer, capacity) || !text_size ||
      !has_text(in_use, in_use_size)) {
    return misuse_of_pointer();
  }
  const std::string_view in_use_name = text_of(in_use, in_use_size);
  const std::uint32_t forms =
      NUMEROLOGY_GRID_WITH_NUMBERS | (json ? 0u : NUMEROLOGY_UNWRAPPED);
  if (const int result =
          check_flags(flags, reading_flags | forms | NUMEROLOGY_SCHOOL_MASK)) {
    return result;
  }
  school_rules rules;
  if (const int result = school_of(flags, rules)) return result;
  internal::birth_date born;
  internal::birth_date calendar;
  // Room for the zero after the text.
  const std::size_t room = capacity == 0 ? 0 : capacity - 1;
  const int result = write_checked_text(
      text_of(name, size), core_date(birth_date, born), core_date(on, calendar),
      fold_accents_of(flags), json, (flags & NUMEROLOGY_GRID_WITH_NUMBERS) != 0,
      buffer, room, *text_size, rules,
      in_use_name.empty() ? nullptr : &in_use_name,
      (flags & NUMEROLOGY_UNWRAPPED) != 0);
  if (result == NUMEROLOGY_OK) buffer[*text_size] = '\0';
  return result;
}

// Checks the flags of a forecast or a comparison into `rules`; the
// library's result.
int forecast_flags(uint32_t flags, school_rules& rules) {
  if (const int result =
          check_flags(flags, reading_flags | NUMEROLOGY_SCHOOL_MASK)) {
    return result;
  }
  return school_of(flags, rules);
}

// Writes a forecast's text, and its terminating zero, if both fit.
int write_forecast_text(const char* name, size_t size,
                        const numerology_date* birth_date, int32_t year,
                        uint32_t flags, bool json, char* buffer,
                        size_t capacity, size_t* text_size) {
  if (!has_text(name, size) || !has_text(buffer, capacity) || !text_size ||
      !birth_date) {
    return misuse_of_pointer();
  }
  school_rules rules;
  if (const int result = forecast_flags(flags, rules)) return result;
  internal::birth_date born;
  const internal::birth_date* date = core_date(birth_date, born);
  const std::size_t room = capacity == 0 ? 0 : capacity - 1;
  const int result = write_checked_forecast(text_of(name, size), *date, year,
                                            fold_accents_of(flags), json,
                                            buffer, room, *text_size, rules);
  if (result == NUMEROLOGY_OK) buffer[*text_size] = '\0';
  return result;
}

// Writes a comparison's text, and its terminating zero, if both fit.
int write_comparison_text(const char* name, size_t size,
                          const numerology_date* birth_date,
                          const char* other_name, size_t other_size,
                          const numerology_date* other_birth_date,
                          uint32_t flags, bool json, char* buffer,
                          size_t capacity, size_t* text_size) {
  if (!has_text(name, size) || !has_text(other_name, other_size) ||
      !has_text(buffer, capacity) || !text_size) {
    return misuse_of_pointer();
  }
  school_rules rules;
  if (const int result = forecast_flags(flags, rules)) return result;
  internal::birth_date born;
  internal::birth_date other_born;
  const std::size_t room = capacity == 0 ? 0 : capacity - 1;
  const int result = write_checked_comparison(
      text_of(name, size), core_date(birth_date, born),
      text_of(other_name, other_size), core_date(other_birth_date, other_born),
      fold_accents_of(flags), json, buffer, room, *text_size, rules);
  if (result == NUMEROLOGY_OK) buffer[*text_size] = '\0';
  return result;
}

// Copies `text` into `to`, zero-terminated; text that would not fit is
// cut (none does: the library's tests check every one).
template <std::size_t room>
void copy_text(char (&to)[room], std::string_view text) {
  const std::size_t size = text.size() < room ? text.size() : room - 1;
  if (size > 0) std::memcpy(to, text.data(), size);
  to[size] = '\0';
}

numerology_chaldean_number chaldean_number_from(std::int32_t total,
                                                std::int32_t number,
                                                planets_rule planets) {
  numerology_chaldean_number result{};
  const compound_meaning meaning = compound_meaning_of(total);
  result.total = total;
  result.number = number;
  result.read_as = meaning.read_as;
  copy_text(result.planet, ruling_planet(number, planets));
  copy_text(result.number_keywords,
            keywords_of(keyword_kind::chaldean, number));
  copy_text(result.symbol, meaning.symbol);
  copy_text(result.keywords, meaning.keywords);
  return result;
}

void copy_chaldean(const chaldean_reading& reading,
                   numerology_chaldean& result) {
  const planets_rule planets = reading.rules.planets;
  result.name =
      chaldean_number_from(reading.name_total, reading.name_number, planets);
  result.has_birth_date = reading.has_birth_date;
  if (!reading.has_birth_date) return;
  result.birth = reduction_from(reading.birth);
  copy_text(result.birth_planet, ruling_planet(reading.birth.number, planets));
  copy_text(result.birth_keywords,
            keywords_of(keyword_kind::chaldean, reading.birth.number));
  result.destiny = chaldean_number_from(reading.destiny.total,
                                        reading.destiny.number, planets);
  const lo_shu_grid& grid = reading.grid;
  result.grid_with_numbers = grid.with_numbers;
  std::memcpy(result.grid, grid.counts.data(), sizeof result.grid);
  result.missing_count = copy_list(grid.missing, result.missing);
  result.full_lines = grid.full_lines;
  result.empty_lines = grid.empty_lines;
}

}  // namespace

extern "C" {

const char* numerology_version(void) { return NUMEROLOGY_VERSION; }

long numerology_version_number(void) { return NUMEROLOGY_VERSION_NUMBER; }

const char* numerology_last_message(void) { return last_message_text(); }

const char* numerology_planet(int chaldean_number) {
  if (chaldean_number < 1 || chaldean_number > 9) return "";
  return lower_case_planets[static_cast<std::size_t>(chaldean_number)].letters;
}

const char* numerology_keywords(int kind, int number) {
  constexpr keyword_kind kinds[] = {
      keyword_kind::number, keyword_kind::karmic_debt,
      keyword_kind::karmic_lesson, keyword_kind::grid_missing};
  if (kind < 0 || kind > 3) return "";
  // Each keyword text is a zero-terminated literal.
  const std::string_view words =
      keywords_of(kinds[kind], static_cast<int32_t>(number));
  return words.empty() ? "" : words.data();
}

const char* numerology_meaning(const char* label, size_t size) {
  if (label == nullptr) return "";
  // The table's texts are string literals: each ends in its terminator.
  const std::string_view text = meaning_of({label, size});
  return text.empty() ? "" : text.data();
}
const char* numerology_message(int result) {
  switch (result) {
    case NUMEROLOGY_OK:
      return "no error";
    case NUMEROLOGY_NAME_TOO_LONG:
      return "the name is longer than 127 bytes";
    case NUMEROLOGY_BAD_DATE:
      return "the date, or the birth date, is refused";
    case NUMEROLOGY_BUFFER_TOO_SMALL:
      return "the buffer is too small for the text";
    case NUMEROLOGY_MISUSE:
      return "a null pointer, a flag not taken, or a call out of turn";
    case NUMEROLOGY_NO_DATE:
      return "no date was given";
    case NUMEROLOGY_NEEDS_INPUT:
      return "the table needs the list's next bytes";
    case NUMEROLOGY_BUFFER_FULL:
      return "the buffer is full: take its rows and call again";
    case NUMEROLOGY_LINE_FAULT:
      return "a line of the list has a fault";
    case NUMEROLOGY_END:
      return "the table is complete";
    case NUMEROLOGY_NOTHING_TO_COUNT:
      return "the name has no letter or digit to count";
    case NUMEROLOGY_BAD_CALENDAR_DATE:
      return "the calendar date is refused";
    case NUMEROLOGY_NOT_TEXT:
      return "the input is not text";
    case NUMEROLOGY_COLUMNS:
      return "the sheet's titles do not tell its columns";
    case NUMEROLOGY_DAMAGED_TEXT:
      return "the name is damaged UTF-8: UTF-8 with a byte that is not";
    case NUMEROLOGY_TWO_WAY_DATE:
      return "the date reads both day first and month first";
    case NUMEROLOGY_BEFORE_BIRTH:
      return "the calendar date is before the birth date";
    case NUMEROLOGY_OTHER_SCRIPT:
      return "the name holds letters of a script without a letter table";
    case NUMEROLOGY_COUNTED_IN_PART:
      return "only a part of the name would count: it also holds letters of "
             "a script without a letter table";
    case NUMEROLOGY_SHEET_TITLES:
      return "the list's first line reads as a sheet's titles";
    case NUMEROLOGY_BAD_RECORD:
      return "a record of the sheet cannot be read as its titles ask";
    default:
      return "unknown result";
  }
}

int numerology_parse_date(const char* text, size_t size,
                          numerology_date* date) {
  if (!has_text(text, size) || !date) return misuse_of_pointer();
  birth_date read{};
  if (!parse_birth_date(text_of(text, size), read)) {
    return refuse(NUMEROLOGY_BAD_DATE,
                  "not a real date from 0001-01-01 to 9999-12-31 in the form "
                  "YYYY-MM-DD");
  }
  *date = date_from(read);
  return NUMEROLOGY_OK;
}

int numerology_numbers_of(const char* name, size_t size, uint32_t flags,
                          numerology_numbers* numbers) {
  if (!has_text(name, size) || !numbers) return misuse_of_pointer();
  if (const int result = check_flags(flags, reading_flags)) return result;
  std::string_view text = text_of(name, size);
  char room[name_room];
  int result = utf8_name(text, room);
  if (result != NUMEROLOGY_OK) return result;
  const name_numbers counted = number_name(text, fold_accents_of(flags));
  result = check_script(text, counted, fold_accents_of(flags));
  if (result != NUMEROLOGY_OK) return result;
  *numbers = numbers_from(counted);
  return NUMEROLOGY_OK;
}

int numerology_profile_of(const char* name, size_t size,
                          const numerology_date* birth_date,
                          const numerology_date* on, uint32_t flags,
                          numerology_profile* profile) {
  if (!has_text(name, size) || !profile) return misuse_of_pointer();
  if (const int result =
          check_flags(flags, reading_flags | NUMEROLOGY_SCHOOL_MASK)) {
    return result;
  }
  school_rules rules;
  if (const int result = school_of(flags, rules)) return result;
  internal::birth_date born;
  internal::birth_date calendar;
  std::string_view text = text_of(name, size);
  char room[name_room];
  internal::profile person;
  const int result = checked_profile(
      text, room, core_date(birth_date, born), core_date(on, calendar),
      fold_accents_of(flags), profile_detail::numbers, person, rules);
  if (result != NUMEROLOGY_OK) return result;
  *profile = {};
  copy_profile(person, *profile);
  return NUMEROLOGY_OK;
}

int numerology_chaldean_of(const char* name, size_t size,
                           const numerology_date* birth_date, uint32_t flags,
                           numerology_chaldean* chaldean) {
  if (!has_text(name, size) || !chaldean) return misuse_of_pointer();
  if (const int result =
          check_flags(flags, reading_flags | NUMEROLOGY_GRID_WITH_NUMBERS |
                                 NUMEROLOGY_SCHOOL_MASK)) {
    return result;
  }
  school_rules rules;
  if (const int result = school_of(flags, rules)) return result;
  internal::birth_date born;
  const internal::birth_date* given_born = core_date(birth_date, born);
  std::string_view text = text_of(name, size);
  char room[name_room];
  int result = utf8_name(text, room);
  if (result == NUMEROLOGY_OK) result = check_dates(given_born, nullptr);
  if (result != NUMEROLOGY_OK) return result;
  const name_numbers numbers = number_name(text, fold_accents_of(flags));
  result = check_script(text, numbers, fold_accents_of(flags));
  if (result != NUMEROLOGY_OK) return result;
  *chaldean = {};
  copy_chaldean(
      read_chaldean(numbers.chaldean_total, given_born,
                    (flags & NUMEROLOGY_GRID_WITH_NUMBERS) != 0, rules),
      *chaldean);
  return NUMEROLOGY_OK;
}

const char* numerology_grid_line(int32_t line, int32_t digits[3]) {
  if (line < 0 || static_cast<std::size_t>(line) >= lo_shu_line_count) {
    return nullptr;
  }
  const lo_shu_line found = lo_shu_line_at(static_cast<std::size_t>(line));
  if (digits) {
    for (std::size_t at = 0; at < found.digits.size(); ++at) {
      digits[at] = found.digits[at];
    }
  }
  // The names are literals, each zero-terminated.
  return found.name.data();
}

int numerology_report(const char* name, size_t size,
                      const numerology_date* birth_date,
                      const numerology_date* on, uint32_t flags, char* buffer,
                      size_t capacity, size_t* text_size) {
  return write_text(name, size, birth_date, on, flags, false, buffer, capacity,
                    text_size);
}

int numerology_json(const char* name, size_t size,
                    const numerology_date* birth_date,
                    const numerology_date* on, uint32_t flags, char* buffer,
                    size_t capacity, size_t* text_size) {
  return write_text(name, size, birth_date, on, flags, true, buffer, capacity,
                    text_size);
}

int numerology_report_with_name_in_use(
    const char* name, size_t size, const char* name_in_use, size_t in_use_size,
    const numerology_date* birth_date, const numerology_date* on,
    uint32_t flags, char* buffer, size_t capacity, size_t* text_size) {
  return write_text(name, size, birth_date, on, flags, false, buffer, capacity,
                    text_size, name_in_use, in_use_size);
}

int numerology_json_with_name_in_use(
    const char* name, size_t size, const char* name_in_use, size_t in_use_size,
    const numerology_date* birth_date, const numerology_date* on,
    uint32_t flags, char* buffer, size_t capacity, size_t* text_size) {
  return write_text(name, size, birth_date, on, flags, true, buffer, capacity,
                    text_size, name_in_use, in_use_size);
}

int numerology_forecast(const char* name, size_t size,
                        const numerology_date* birth_date, int32_t year,
                        uint32_t flags, char* buffer, size_t capacity,
                        size_t* text_size) {
  return write_forecast_text(name, size, birth_date, year, flags, false, buffer,
                             capacity, text_size);
}

int numerology_forecast_json(const char* name, size_t size,
                             const numerology_date* birth_date, int32_t year,
                             uint32_t flags, char* buffer, size_t capacity,
                             size_t* text_size) {
  return write_forecast_text(name, size, birth_date, year, flags, true, buffer,
                             capacity, text_size);
}

int numerology_comparison(const char* name, size_t size,
                          const numerology_date* birth_date,
                          const char* other_name, size_t other_size,
                          const numerology_date* other_birth_date,
                          uint32_t flags, char* buffer, size_t capacity,
                          size_t* text_size) {
  return write_comparison_text(name, size, birth_date, other_name, other_size,
                               other_birth_date, flags, false, buffer, capacity,
                               text_size);
}

int numerology_comparison_json(const char* name, size_t size,
                               const numerology_date* birth_date,
                               const char* other_name, size_t other_size,
                               const numerology_date* other_birth_date,
                               uint32_t flags, char* buffer, size_t capacity,
                               size_t* text_size) {
  return write_comparison_text(name, size, birth_date, other_name, other_size,
                               other_birth_date, flags, true, buffer, capacity,
                               text_size);
}

}  // extern "C"
