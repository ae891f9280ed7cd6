#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/profile.h"

// What both interfaces check before they work out a profile.

// The profile of a name of at most longest_name bytes and of dates that
// are real (each may be null), to `detail`; nothing otherwise.
std::optional<profile> checked_profile(std::string_view name,
                                       const birth_date* born,
                                       const birth_date* on, bool fold_accents,
                                       profile_detail detail);

// Writes the report, or with `json` the JSON object, of what checked_profile
// accepts to the `capacity` bytes at `to` if it fits; returns its size, or
// nothing for what checked_profile refuses and for a name of which nothing
// counts, as numerology-profile refuses them. `grid_with_numbers` as
// numerology-profile's --grid-with-numbers.
std::optional<std::size_t> write_checked_text(std::string_view name,
                                              const birth_date* born,
                                              const birth_date* on,
                                              bool fold_accents, bool json,
                                              char* to, std::size_t capacity,
                                              bool grid_with_numbers = false);
