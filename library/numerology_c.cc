#include <cstring>

#include "core/name_tally.h"
#include "core/planets.h"
#include "core/profile.h"
#include "library/checked_profile.h"
#include "numerology/numerology.h"

// The C interface stands on the core itself, as the C++ one does: neither
// pays for the other's types.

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

numerology_numbers numbers_from(const name_numbers& numbers) {
  numerology_numbers result{numbers.chaldean_total,
                            numbers.pythagoras_total,
                            numbers.chaldean_number,
                            numbers.pythagoras_number,
                            {}};
  const lower_case_planet& planet =
      lower_case_planets[static_cast<std::size_t>(numbers.chaldean_number)];
  static_assert(sizeof result.planet == sizeof planet.letters);
  std::memcpy(result.planet, planet.letters, sizeof result.planet);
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

void copy_profile(const profile& person, numerology_profile& result) {
  result.name = numbers_from(person.numbers);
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

// Why a profile of these was refused.
int refusal(size_t name_size, const birth_date* born, const birth_date* on) {
  if (name_size > NUMEROLOGY_LONGEST_NAME) return NUMEROLOGY_NAME_TOO_LONG;
  if ((born && !is_real_date(*born)) || (on && !is_real_date(*on))) {
    return NUMEROLOGY_BAD_DATE;
  }
  return NUMEROLOGY_NOTHING_TO_COUNT;
}

// Writes the report or the JSON object, and its terminating zero, if both
// fit.
int write_text(const char* name, size_t size, const numerology_date* birth_date,
               const numerology_date* on, uint32_t flags, bool json,
               char* buffer, size_t capacity, size_t* text_size) {
  if (!has_text(name, size) || !has_text(buffer, capacity) || !text_size) {
    return NUMEROLOGY_MISUSE;
  }
  ::birth_date born;
  ::birth_date calendar;
  // Room for the zero after the text.
  const std::size_t room = capacity == 0 ? 0 : capacity - 1;
  const ::birth_date* given_born = core_date(birth_date, born);
  const ::birth_date* given_on = core_date(on, calendar);
  const std::optional<std::size_t> written =
      write_checked_text(text_of(name, size), given_born, given_on,
                         fold_accents_of(flags), json, buffer, room);
  if (!written) return refusal(size, given_born, given_on);
  *text_size = *written;
  if (*written > room) return NUMEROLOGY_BUFFER_TOO_SMALL;
  buffer[*written] = '\0';
  return NUMEROLOGY_OK;
}

}  // namespace

extern "C" {

const char* numerology_version(void) { return NUMEROLOGY_VERSION; }

const char* numerology_message(int result) {
  switch (result) {
    case NUMEROLOGY_OK:
      return "no error";
    case NUMEROLOGY_NAME_TOO_LONG:
      return "the name is longer than 127 bytes";
    case NUMEROLOGY_BAD_DATE:
      return "the birth date is not a real date in the form YYYY-MM-DD";
    case NUMEROLOGY_BUFFER_TOO_SMALL:
      return "the buffer is too small for the text";
    case NUMEROLOGY_MISUSE:
      return "a pointer that is needed is null, or a call out of turn";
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
    case NUMEROLOGY_NOT_TEXT:
      return "the input is not text";
    default:
      return "unknown result";
  }
}

int numerology_parse_date(const char* text, size_t size,
                          numerology_date* date) {
  if (!has_text(text, size) || !date) return NUMEROLOGY_MISUSE;
  birth_date read{};
  if (!parse_birth_date(text_of(text, size), read)) return NUMEROLOGY_BAD_DATE;
  *date = date_from(read);
  return NUMEROLOGY_OK;
}

int numerology_numbers_of(const char* name, size_t size, uint32_t flags,
                          numerology_numbers* numbers) {
  if (!has_text(name, size) || !numbers) return NUMEROLOGY_MISUSE;
  if (size > NUMEROLOGY_LONGEST_NAME) return NUMEROLOGY_NAME_TOO_LONG;
  *numbers =
      numbers_from(number_name(text_of(name, size), fold_accents_of(flags)));
  return NUMEROLOGY_OK;
}

int numerology_profile_of(const char* name, size_t size,
                          const numerology_date* birth_date,
                          const numerology_date* on, uint32_t flags,
                          numerology_profile* profile) {
  if (!has_text(name, size) || !profile) return NUMEROLOGY_MISUSE;
  ::birth_date born;
  ::birth_date calendar;
  const ::birth_date* given_born = core_date(birth_date, born);
  const ::birth_date* given_on = core_date(on, calendar);
  const std::optional<::profile> person =
      checked_profile(text_of(name, size), given_born, given_on,
                      fold_accents_of(flags), profile_detail::numbers);
  if (!person) return refusal(size, given_born, given_on);
  *profile = {};
  copy_profile(*person, *profile);
  return NUMEROLOGY_OK;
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

}  // extern "C"
