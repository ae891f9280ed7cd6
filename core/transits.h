#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/name_tally.h"
#include "core/profile.h"
#include "core/schools.h"

namespace numerology::internal {

// The transits and essences of Hans Decoz's method: the letters of the
// first name, the middle names and the last name each hold a plane of life
// (physical, mental, spiritual) for as many years as each is worth, from
// birth, one after the other and over again, from birthday to birthday;
// the worth of the three letters in transit in a year, added up and
// reduced, is that year's essence.

// The three planes that the names hold, in the order of the names.
enum class transit_plane : std::uint8_t { physical, mental, spiritual };

// The letters of the name that holds one plane, in order.
struct transit_letters {
  std::array<char, longest_name> letters;  // 'a' to 'z'
  std::int32_t count;
  std::int32_t years;  // the worth of them all: the years of one round
};

// Why a name has no transits.
enum class transit_fault : std::uint8_t {
  none,
  no_last_name,  // a single name: no plane has the letters of a last name
};

// A full name read as the method reads it: split at spaces and tabs into
// names, of which the first is the first name and the last the last name
// (a generational suffix, as generational_suffix finds it, is left out);
// the names between them are strung together into one middle name, and
// without one the last name holds the mental plane as well. Inside a name
// only its letters count (a hyphen, apostrophe or digit joins, it does not
// split), with accents folded as make_profile folds them.
struct transit_names {
  transit_fault fault;
  std::array<transit_letters, 3> planes;  // by transit_plane
  std::int32_t middle_names;              // how many were strung together
  bool suffix_left_out;                   // the name ended in a suffix
};

// Reads `name` (at most longest_name bytes of it) into its transit names.
transit_names read_transit_names(std::string_view name, bool fold_accents);

// One letter in transit and the ages it covers.
struct transit {
  char letter;            // 'a' to 'z'
  std::int32_t value;     // its Pythagorean worth: the years it lasts
  std::int32_t from_age;  // the age at the birthday it begins on
  std::int32_t to_age;    // the last age it covers
};

// The letter of `letters` in transit at `age`, 0 or more: the age from one
// birthday to the next. Without letters, or before birth, none (all 0).
transit transit_at(const transit_letters& letters, std::int32_t age);

// The three transits of an age and its essence.
struct essence_year {
  std::int32_t age;
  std::array<transit, 3> transits;  // by transit_plane
  reduction essence;  // of the three letters' worth, masters as `masters`
};

// The transits and essence of `names` (with no fault) at `age`, 0 or more.
essence_year essence_at(const transit_names& names, std::int32_t age,
                        masters_rule masters);

}  // namespace numerology::internal
