#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/profile.h"
#include "text/code_pages.h"
#include "text/list_rows.h"

namespace numerology::internal {

// What the C interface checks before it works out a profile, and the
// message of the last refusal, which every function of it sets.

// The room a name may need once read as UTF-8.
inline constexpr std::size_t name_room = code_page_room(longest_name);

// Keeps `message` as the calling thread's last refusal and returns `result`.
int refuse(int result, std::string_view message);

// The result code that says `reason`.
int code_of_reason(fault_reason reason);

// The flags that say how a name and a date read, which every call takes.
inline constexpr std::uint32_t reading_flags = 1u | 2u | 4u;

// Refuses (NUMEROLOGY_MISUSE) a flag outside `allowed`, and both date
// orders at once; NUMEROLOGY_OK otherwise.
int check_flags(std::uint32_t flags, std::uint32_t allowed);

// Reads the school's flags of `flags` into `rules`; refuses
// (NUMEROLOGY_MISUSE) a field of two bits with both set.
int school_of(std::uint32_t flags, school_rules& rules);

// The calling thread's last refusal, zero-terminated; "" before any.
const char* last_message_text();

// The name as UTF-8: `name` itself, or a name that is not UTF-8 read as
// Windows-1252 into `room`, as the programs read such a line. Refuses (with
// the library's result) damaged UTF-8, and a name over longest_name bytes,
// before or after.
int utf8_name(std::string_view& name, char (&room)[name_room]);

// Refuses a name that judge_name finds holds letters of a script without a
// letter table (NUMEROLOGY_OTHER_SCRIPT, NUMEROLOGY_COUNTED_IN_PART), its
// numbers `numbers`, with the reason's words; NUMEROLOGY_OK for another.
int check_script(std::string_view name, const name_numbers& numbers,
                 bool fold_accents);

// Refuses a date that is not real, or a calendar date before the birth
// date; the library's result, NUMEROLOGY_OK for none.
int check_dates(const birth_date* born, const birth_date* on);

// Refuses (NUMEROLOGY_NOTHING_TO_COUNT) a name of which nothing counts,
// whose profile would be zeros; NUMEROLOGY_OK otherwise.
int check_name_counts(std::string_view name, bool fold_accents);

// The name as utf8_name gives it, checked with the dates, into `person` to
// `detail`; the library's result.
int checked_profile(std::string_view& name, char (&room)[name_room],
                    const birth_date* born, const birth_date* on,
                    bool fold_accents, profile_detail detail, profile& person,
                    const school_rules& rules = {});

// Writes the report, or with `json` the JSON object, of what checked_profile
// accepts to the `capacity` bytes at `to` if it fits; sets `size` to its
// size. Refuses, as numerology-profile does, a name of which nothing counts.
// `grid_with_numbers` as numerology-profile's --grid-with-numbers; by the
// school's `rules`; with the minor numbers of `in_use_name` if not null,
// refused as the name is; `unwrapped` as write_report's.
int write_checked_text(std::string_view name, const birth_date* born,
                       const birth_date* on, bool fold_accents, bool json,
                       bool grid_with_numbers, char* to, std::size_t capacity,
                       std::size_t& size, const school_rules& rules = {},
                       const std::string_view* in_use_name = nullptr,
                       bool unwrapped = false);

// Writes numerology-profile --forecast's report, or with `json` its JSON
// object, of the forecast of `year` for the name and the birth date `born`,
// as write_checked_text writes: refuses a year before the birth year
// (NUMEROLOGY_BEFORE_BIRTH) and one past 9999 (NUMEROLOGY_BAD_CALENDAR_DATE)
// besides what write_checked_text refuses.
int write_checked_forecast(std::string_view name, const birth_date& born,
                           std::int32_t year, bool fold_accents, bool json,
                           char* to, std::size_t capacity, std::size_t& size,
                           const school_rules& rules = {});

// Writes numerology-profile --with's comparison of two people, each a name
// and a birth date or null, as write_checked_text writes; each name
// refused as write_checked_text refuses one.
int write_checked_comparison(std::string_view name, const birth_date* born,
                             std::string_view other_name,
                             const birth_date* other_born, bool fold_accents,
                             bool json, char* to, std::size_t capacity,
                             std::size_t& size, const school_rules& rules = {});

}  // namespace numerology::internal
