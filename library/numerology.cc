#include "numerology/numerology.hpp"

#include <algorithm>
#include <cstring>

#include "core/name_tally.h"
#include "core/planets.h"
#include "core/profile.h"
#include "numerology/numerology.h"
#include "text/profile_json.h"
#include "text/report.h"

namespace numerology {
namespace {

// The header's version is the project's.
static_assert(std::string_view(NUMEROLOGY_VERSION) ==
              NUMEROLOGY_PROJECT_VERSION);
static_assert(longest_name == static_cast<std::size_t>(::longest_name));
static_assert(longest_text >= ::longest_report &&
              longest_text >= ::longest_profile_json);

name_numbers numbers_from(const ::name_numbers& numbers) {
  return {numbers.chaldean_total, numbers.pythagoras_total,
          numbers.chaldean_number, numbers.pythagoras_number,
          lower_case_planets[static_cast<std::size_t>(numbers.chaldean_number)]
              .text()};
}

reduction reduction_from(const ::reduction& reduced) {
  return {reduced.total, reduced.number, reduced.karmic_debt, reduced.steps,
          reduced.step_count};
}

number_list list_from(const value_list& list) {
  return {list.values, list.count};
}

// The profile of a name that fits and a date that is real, or nothing.
std::optional<::profile> checked_profile(std::string_view name,
                                         const date* birth_date, options how) {
  if (name.size() > longest_name) return std::nullopt;
  ::birth_date checked{};
  if (birth_date) {
    checked = {birth_date->year, birth_date->month, birth_date->day};
    if (!is_real_date(checked)) return std::nullopt;
  }
  return make_profile(name, how.fold_accents, birth_date ? &checked : nullptr);
}

// Writes the text that `write` makes of the profile to `to` if it fits.
template <typename Writer>
std::optional<std::size_t> write_text(std::string_view name,
                                      const date* birth_date, options how,
                                      char* to, std::size_t capacity,
                                      Writer write) {
  const std::optional<::profile> person =
      checked_profile(name, birth_date, how);
  if (!person) return std::nullopt;
  if (capacity >= longest_text) return write(to, name, *person);
  char text[longest_text];
  const std::size_t size = write(text, name, *person);
  if (size <= capacity) std::memcpy(to, text, size);
  return size;
}

}  // namespace

std::string_view version() noexcept { return NUMEROLOGY_VERSION; }

std::optional<date> parse_date(std::string_view text) noexcept {
  ::birth_date read{};
  if (!parse_birth_date(text, read)) return std::nullopt;
  return date{read.year, read.month, read.day};
}

std::optional<name_numbers> numbers_of(std::string_view name,
                                       options how) noexcept {
  if (name.size() > longest_name) return std::nullopt;
  return numbers_from(number_name(name, how.fold_accents));
}

std::optional<profile> profile_of(std::string_view name, const date* birth_date,
                                  options how) noexcept {
  const std::optional<::profile> person =
      checked_profile(name, birth_date, how);
  if (!person) return std::nullopt;
  profile result{};
  result.name = numbers_from(person->numbers);
  result.expression = reduction_from(person->expression);
  result.heart = reduction_from(person->heart);
  result.personality = reduction_from(person->personality);
  result.letters_of_value = person->letters_of_value;
  result.hidden_passion = list_from(person->hidden_passion);
  result.karmic_lessons = list_from(person->karmic_lessons);
  result.has_birth_date = person->has_birth_date;
  result.birth_date = {person->date.year, person->date.month, person->date.day};
  result.life_path = reduction_from(person->life_path);
  result.birthday = reduction_from(person->birthday);
  result.maturity = reduction_from(person->maturity);
  result.karmic_debts = list_from(person->karmic_debts);
  return result;
}

std::optional<std::size_t> write_report(std::string_view name,
                                        const date* birth_date, options how,
                                        char* to,
                                        std::size_t capacity) noexcept {
  return write_text(name, birth_date, how, to, capacity, ::write_report);
}

std::optional<std::size_t> write_json(std::string_view name,
                                      const date* birth_date, options how,
                                      char* to, std::size_t capacity) noexcept {
  return write_text(name, birth_date, how, to, capacity, write_profile_json);
}

}  // namespace numerology
