#pragma once

#include <cstddef>
#include <string_view>

#include "core/profile.h"
#include "text/json_string.h"
#include "text/report.h"

namespace numerology::internal {

// The most bytes that write_profile_json writes.
// The head and the working take no more room than the report they are
// taken from: a line's indent and its label give the room of its escapes.
inline constexpr std::size_t longest_profile_json =
    2 * json_string_room(longest_name) + 4096 + 1024 + longest_report;

// Writes the profile of `name` as one JSON object and a line end: every
// number, the lists as arrays, each number's karmic debt or null, the
// Chaldean reading (its Lo Shu grid with the birth and destiny numbers if
// `grid_with_numbers`), the pinnacles, challenges, personal numbers and the
// smaller numbers of the name, and null for the numbers of a birth date not
// given and of a name without letters; last, the rules of the school it was
// worked out by; then the name in use and its minor numbers, null without
// one, whose Chaldean name number the reading takes as write_report does;
// then the period cycles, the age with its transits and essence, the
// planes of expression and the birth chart; last, the report's head as its
// lines and each number's working, the report's text after its label, number
// and keywords, unwrapped, its lines joined by "\n", by the number's key in the
// report's order. Returns how many bytes it wrote.
std::size_t write_profile_json(char* to, std::string_view name,
                               const profile& person,
                               bool grid_with_numbers = false,
                               const name_in_use& in_use = {});

// Writes the forecast of write_forecast_report as one JSON object and a
// line end; returns how many bytes it wrote, at most longest_profile_json.
std::size_t write_forecast_json(char* to, std::string_view name,
                                const profile& person,
                                const year_forecast& year);

// Writes the comparison of write_comparison_report as one JSON object and
// a line end; returns how many bytes it wrote, at most longest_profile_json.
std::size_t write_comparison_json(char* to, std::string_view first_name,
                                  const profile& first,
                                  std::string_view second_name,
                                  const profile& second);

}  // namespace numerology::internal
