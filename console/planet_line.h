#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// Prints the line naming the planet that rules a Chaldean number of 1 to 9;
// prints nothing for any other number.
void print_planet_line(std::FILE* out, std::int32_t chaldean_number);

// The planet's name as its line spells it, for a Chaldean number of 1 to 9;
// empty for any other number.
std::string_view planet_name(std::int32_t chaldean_number);
