#include <cstring>

#include "numerology/numerology.h"
#include "numerology/numerology.hpp"

namespace {

static_assert(NUMEROLOGY_LONGEST_NAME == numerology::longest_name);
static_assert(NUMEROLOGY_LONGEST_TEXT == numerology::longest_text);

numerology::options options_of(uint32_t flags) {
  return {.fold_accents = (flags & NUMEROLOGY_KEEP_ACCENTS) == 0};
}

std::string_view text_of(const char* text, size_t size) {
  return size == 0 ? std::string_view() : std::string_view(text, size);
}

numerology_numbers numbers_from(const numerology::name_numbers& numbers) {
  numerology_numbers result{numbers.chaldean_total,
                            numbers.pythagoras_total,
                            numbers.chaldean_number,
                            numbers.pythagoras_number,
                            {}};
  std::memcpy(result.planet, numbers.planet.data(), numbers.planet.size());
  return result;
}

numerology_reduction reduction_from(const numerology::reduction& reduced) {
  return {reduced.total,
          reduced.number,
          reduced.karmic_debt,
          reduced.step_count,
          {reduced.steps[0], reduced.steps[1], reduced.steps[2]}};
}

// Copies `list` into `values` and returns its count.
int32_t copy_list(const numerology::number_list& list, int32_t* values) {
  for (int32_t index = 0; index < list.count; ++index) {
    values[index] = list.values[static_cast<std::size_t>(index)];
  }
  return list.count;
}

void copy_profile(const numerology::profile& person,
                  numerology_profile& result) {
  result.name = numbers_from(person.name);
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
  result.birth_date = {person.birth_date.year, person.birth_date.month,
                       person.birth_date.day};
  result.life_path = reduction_from(person.life_path);
  result.birthday = reduction_from(person.birthday);
  result.maturity = reduction_from(person.maturity);
  result.karmic_debt_count =
      copy_list(person.karmic_debts, result.karmic_debts);
}

// Why a profile of these was refused.
int refusal(size_t name_size) {
  return name_size > NUMEROLOGY_LONGEST_NAME ? NUMEROLOGY_NAME_TOO_LONG
                                             : NUMEROLOGY_BAD_DATE;
}

// Writes the text that `write` makes, and its terminating zero, if both fit.
template <typename Writer>
int write_text(const char* name, size_t size, const numerology_date* birth_date,
               uint32_t flags, char* buffer, size_t capacity, size_t* text_size,
               Writer write) {
  if ((!name && size != 0) || (!buffer && capacity != 0) || !text_size) {
    return NUMEROLOGY_MISUSE;
  }
  const numerology::date date =
      birth_date ? numerology::date{birth_date->year, birth_date->month,
                                    birth_date->day}
                 : numerology::date{};
  // Room for the zero after the text.
  const std::size_t room = capacity == 0 ? 0 : capacity - 1;
  const std::optional<std::size_t> written =
      write(text_of(name, size), birth_date ? &date : nullptr,
            options_of(flags), buffer, room);
  if (!written) return refusal(size);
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
      return "a pointer that is needed is null";
    default:
      return "unknown result";
  }
}

int numerology_parse_date(const char* text, size_t size,
                          numerology_date* date) {
  if ((!text && size != 0) || !date) return NUMEROLOGY_MISUSE;
  const std::optional<numerology::date> read =
      numerology::parse_date(text_of(text, size));
  if (!read) return NUMEROLOGY_BAD_DATE;
  *date = {read->year, read->month, read->day};
  return NUMEROLOGY_OK;
}

int numerology_numbers_of(const char* name, size_t size, uint32_t flags,
                          numerology_numbers* numbers) {
  if ((!name && size != 0) || !numbers) return NUMEROLOGY_MISUSE;
  const std::optional<numerology::name_numbers> result =
      numerology::numbers_of(text_of(name, size), options_of(flags));
  if (!result) return NUMEROLOGY_NAME_TOO_LONG;
  *numbers = numbers_from(*result);
  return NUMEROLOGY_OK;
}

int numerology_profile_of(const char* name, size_t size,
                          const numerology_date* birth_date, uint32_t flags,
                          numerology_profile* profile) {
  if ((!name && size != 0) || !profile) return NUMEROLOGY_MISUSE;
  const numerology::date date =
      birth_date ? numerology::date{birth_date->year, birth_date->month,
                                    birth_date->day}
                 : numerology::date{};
  const std::optional<numerology::profile> person = numerology::profile_of(
      text_of(name, size), birth_date ? &date : nullptr, options_of(flags));
  if (!person) return refusal(size);
  *profile = {};
  copy_profile(*person, *profile);
  return NUMEROLOGY_OK;
}

int numerology_report(const char* name, size_t size,
                      const numerology_date* birth_date, uint32_t flags,
                      char* buffer, size_t capacity, size_t* text_size) {
  return write_text(name, size, birth_date, flags, buffer, capacity, text_size,
                    numerology::write_report);
}

int numerology_json(const char* name, size_t size,
                    const numerology_date* birth_date, uint32_t flags,
                    char* buffer, size_t capacity, size_t* text_size) {
  return write_text(name, size, birth_date, flags, buffer, capacity, text_size,
                    numerology::write_json);
}

}  // extern "C"
