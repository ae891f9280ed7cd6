#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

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

// The planet's name as its line spells it, for a Chaldean number of 1 to 9;
// empty for any other number.
constexpr std::string_view planet_name(std::int32_t chaldean_number) {
  if (chaldean_number < 1 || chaldean_number > 9) return {};
  // Every line is "\nN is the chaldean number of NAME\n\n".
  constexpr std::size_t start =
      std::string_view("\n1 is the chaldean number of ").size();
  const std::string_view line = planet_lines[chaldean_number - 1];
  return line.substr(start, line.size() - 2 - start);
}
