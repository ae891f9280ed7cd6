/*
 * Offers the C++ interface by translating between its own plain types and the core's. Dates go in
 * through core_date, which copies them into locals of the calling function, and results come out
 * through the small converters, which profile_of applies field by field. Refused input comes back
 * as an empty optional. Most converters fill their results by position, so the field order of the
 * types on both sides matters.
 */
#include "numerology/numerology.hpp"

#include "core/name_tally.h"
#include "core/planets.h"
#include "core/profile.h"
#include "library/checked_profile.h"
#include "numerology/numerology.h"
#include "text/profile_json.h"
#include "text/report.h"

namespace numerology {
namespace {

// The header's version is the project's.
static_assert(std::string_view(NUMEROLOGY_VERSION) ==
              NUMEROLOGY_PROJECT_VERSION);
// numbers_of tests the public limit before it calls the core, so the two limits must agree.
static_assert(longest_name == static_cast<std::size_t>(internal::longest_name));
// A caller's buffer of longest_text bytes must hold either kind of text; a larger public value is
// fine.
static_assert(longest_text >= internal::longest_report &&
              longest_text >= internal::longest_profile_json);

// The planet is looked up by the Chaldean number, which must therefore be a valid index, 0
// included; the cast would turn a negative number into a huge one.
name_numbers numbers_from(const internal::name_numbers& numbers) {
  return {numbers.chaldean_total, numbers.pythagoras_total,
          numbers.chaldean_number, numbers.pythagoras_number,
          internal::lower_case_planets[static_cast<std::size_t>(numbers.chaldean_number)]
              .text()};
}

// Steps come before their count here, the reverse of numerology_reduction in the C header.
reduction reduction_from(const internal::reduction& reduced) {
  return {reduced.total, reduced.number, reduced.karmic_debt, reduced.steps,
          reduced.step_count};
}

// Only the first `count` values belong to the list, so the count has to travel with them.
number_list list_from(const internal::value_list& list) {
  return {list.values, list.count};
}

// The core's date of `given`, kept in `room`; null for null.
const internal::birth_date* core_date(const date* given, internal::birth_date& room) {
  if (!given) return nullptr;
  // Copies the fields unchecked; whether the date is real is for check_dates to find. The result
  // points into `room`, which must outlive its use.
  room = {given->year, given->month, given->day};
  return &room;
}

// Also runs for a date that was not given, so readers of a profile should look at has_birth_date
// or has_calendar_date first.
date date_from(const internal::birth_date& given) {
  return {given.year, given.month, given.day};
}

letter_worth letter_from(const internal::counted_symbol& symbol) {
  return {symbol.symbol, symbol.value};
}

}  // namespace

std::string_view version() noexcept { return NUMEROLOGY_VERSION; }

// `read` is used only after a successful parse, so a failed one cannot leak a half-read date.
std::optional<date> parse_date(std::string_view text) noexcept {
  internal::birth_date read{};
  if (!internal::parse_birth_date(text, read)) return std::nullopt;
  return date{read.year, read.month, read.day};
}

std::optional<name_numbers> numbers_of(std::string_view name,
                                       options how) noexcept {
  // The limit counts bytes, not letters: 64 letters of two bytes each make 128 and are refused,
  // while 127 ASCII letters pass.
  if (name.size() > longest_name) return std::nullopt;
  return numbers_from(internal::number_name(name, how.fold_accents));
}

std::optional<profile> profile_of(std::string_view name, const date* birth_date,
                                  const date* on, options how) noexcept {
  // Left unset when the matching date is null, as core_date then returns null and nothing points
  // here. Each date needs a room of its own because both are in use during the same call.
  internal::birth_date born;
  internal::birth_date calendar;
  const std::optional<internal::profile> person = internal::checked_profile(
      name, core_date(birth_date, born), core_date(on, calendar),
      how.fold_accents, internal::profile_detail::numbers);
  if (!person) return std::nullopt;
  // Value-initialized, so a field that is added to the public type but not copied below does not
  // hold garbage.
  profile result{};
  result.name = numbers_from(person->numbers);
  result.expression = reduction_from(person->expression);
  result.heart = reduction_from(person->heart);
  result.personality = reduction_from(person->personality);
  result.letters_of_value = person->letters_of_value;
  result.hidden_passion = list_from(person->hidden_passion);
  result.karmic_lessons = list_from(person->karmic_lessons);
  result.has_birth_date = person->has_birth_date;
  result.birth_date = date_from(person->date);
  result.life_path = reduction_from(person->life_path);
  result.birthday = reduction_from(person->birthday);
  result.maturity = reduction_from(person->maturity);
  result.karmic_debts = list_from(person->karmic_debts);
  // The bound is the public array's size, so the core must have at least as many pinnacles. The
  // ages are copied as they are, including the -1 that the C header gives for the rest of life.
  for (std::size_t index = 0; index < result.pinnacles.size(); ++index) {
    const internal::pinnacle& given = person->pinnacles[index];
    result.pinnacles[index] = {reduction_from(given.number), given.from_age,
                               given.to_age};
  }
  result.challenges = person->challenges;
  result.has_calendar_date = person->has_calendar_date;
  result.calendar_date = date_from(person->calendar_date);
  result.personal_year = reduction_from(person->personal_year);
  result.personal_month = reduction_from(person->personal_month);
  result.personal_day = reduction_from(person->personal_day);
  result.cornerstone = letter_from(person->cornerstone);
  result.capstone = letter_from(person->capstone);
  result.first_vowel = letter_from(person->first_vowel);
  result.has_letters = person->has_letters;
  result.balance = reduction_from(person->balance);
  result.subconscious_self = person->subconscious_self;
  result.rational_thought = reduction_from(person->rational_thought);
  result.life_path_expression_bridge = person->life_path_expression_bridge;
  result.heart_personality_bridge = person->heart_personality_bridge;
  return result;
}

// Differs from write_json only in the bare `false` after how.fold_accents, which picks the report
// over the JSON object.
std::optional<std::size_t> write_report(std::string_view name,
                                        const date* birth_date, const date* on,
                                        options how, char* to,
                                        std::size_t capacity) noexcept {
  internal::birth_date born;
  internal::birth_date calendar;
  return internal::write_checked_text(name, core_date(birth_date, born),
                            core_date(on, calendar), how.fold_accents, false,
                            to, capacity);
}

std::optional<std::size_t> write_json(std::string_view name,
                                      const date* birth_date, const date* on,
                                      options how, char* to,
                                      std::size_t capacity) noexcept {
  // These live in this frame because core_date returns pointers into them, which have to stay
  // valid until the text is written.
  internal::birth_date born;
  internal::birth_date calendar;
  return internal::write_checked_text(name, core_date(birth_date, born),
                            core_date(on, calendar), how.fold_accents, true, to,
                            capacity);
}

}  // namespace numerology
