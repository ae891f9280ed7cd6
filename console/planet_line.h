#pragma once

#include <cstdint>
#include <cstdio>

// Prints the line naming the planet that rules a Chaldean number of 1 to 9;
// prints nothing for any other number.
void print_planet_line(std::FILE* out, std::int32_t chaldean_number);
