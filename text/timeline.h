#pragma once

#include <cstddef>
#include <string_view>

#include "core/forecast.h"
#include "core/profile.h"
#include "core/transits.h"
#include "text/json_string.h"

namespace numerology::internal {

// The lines and JSON objects of a span of years: for each, the letters in
// transit and their worth, the essence and the personal year.

// The most bytes of one line of write_year_line or of write_year_heading.
inline constexpr std::size_t year_line_room = 96;

// Writes the heading of the lines of years; returns how many bytes.
std::size_t write_year_heading(char* to);

// Writes the line of `year`, a forecast of a year from the birth year on:
// "1982   20  a 1 + i 9 + h 8 = 18 → 9             3". Returns how many bytes.
std::size_t write_year_line(char* to, const year_forecast& year);

// The most bytes of write_essence_json.
inline constexpr std::size_t essence_json_room = 448;

// Writes "transits":{...},"essence":{...} of `year` for a person born in
// `birth_year`, each transit with its letter, worth, ages and years; with
// `known` false, both null. Returns how many bytes it wrote.
std::size_t write_essence_json(char* to, bool known, const essence_year& year,
                               std::int32_t birth_year);

// The most bytes of write_year_json.
inline constexpr std::size_t year_json_room = 512;

// Writes the JSON object of `year` (no line end): its year, age, the three
// transits (or null), the essence and the personal year. Returns how many
// bytes it wrote.
std::size_t write_year_json(char* to, const year_forecast& year);

// Writes the line of a year before the birth year, which has none of the
// numbers; returns how many bytes.
std::size_t write_year_before_birth(char* to, std::int32_t year);

// The most bytes of write_years_json_start.
inline constexpr std::size_t years_json_start_room =
    json_string_room(longest_name) + 64;

// Writes the start of the JSON object of a span of years, up to its first
// year's object: {"name":…,"birth_date":…,"years":[ . Returns how many
// bytes it wrote.
std::size_t write_years_json_start(char* to, std::string_view name,
                                   const birth_date& born);

// Writes the object of a year before the birth year: every number null.
std::size_t write_year_before_birth_json(char* to, std::int32_t year);

}  // namespace numerology::internal
