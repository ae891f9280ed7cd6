#pragma once

#include <cstddef>
#include <string_view>

#include "core/profile.h"
#include "text/json_string.h"

// The most bytes that write_profile_json writes.
inline constexpr std::size_t longest_profile_json =
    json_string_room(longest_name) + 1024;

// Writes the profile of `name` as one JSON object and a line end: every
// number, the lists as arrays, each number's karmic debt or null, and null
// for the numbers of a birth date not given. Returns how many bytes it
// wrote.
std::size_t write_profile_json(char* to, std::string_view name,
                               const profile& person);
