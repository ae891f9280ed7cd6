#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/planets.h"

namespace numerology::internal {

// Maps the Chaldean numbers 1 to 9, in order, to the line of their planet.
inline constexpr std::array<std::string_view, 9> planet_lines = {
    "\n1 is the chaldean number of sun\n\n",
    "\n2 is the chaldean number of moon\n\n",
    "\n3 is the chaldean number of Jupiter\n\n",
    "\n4 is the chaldean number of Uranus\n\n",
    "\n5 is the chaldean number of mercury\n\n",
    "\n6 is the chaldean number of venus\n\n",
    "\n7 is the chaldean number of Neptune\n\n",
    "\n8 is the chaldean number of Saturn\n\n",
    "\n9 is the chaldean number of mars\n\n",
};

// Prints the line naming the planet that rules a Chaldean number of 1 to 9;
// prints nothing for any other number.
void print_planet_line(std::FILE* out, std::int32_t chaldean_number);

// Each line names its number and the planet that core/planets.h gives it.
constexpr bool planet_lines_match_planet_names() {
  constexpr std::string_view middle = " is the chaldean number of ";
  for (std::int32_t number = 1; number <= 9; ++number) {
    const std::string_view line = planet_lines[number - 1];
    const std::string_view name = planet_name(number);
    const bool matches = line.size() == 2 + middle.size() + name.size() + 2 &&
                         line[0] == '\n' && line[1] == '0' + number &&
                         line.substr(2, middle.size()) == middle &&
                         line.substr(2 + middle.size(), name.size()) == name &&
                         line.substr(line.size() - 2) == "\n\n";
    if (!matches) return false;
  }
  return true;
}
static_assert(planet_lines_match_planet_names());

}  // namespace numerology::internal
