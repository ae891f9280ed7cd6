#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/schools.h"

namespace numerology::internal {

// Maps the Chaldean numbers 1 to 9, in order, to the planet that rules them,
// spelled as numerology's planet lines spell it.
inline constexpr std::array<std::string_view, 9> planet_names = {
    "sun",   "moon",    "Jupiter", "Uranus", "mercury",
    "venus", "Neptune", "Saturn",  "mars"};

// The planet of a Chaldean number of 1 to 9; empty for any other number.
constexpr std::string_view planet_name(std::int32_t chaldean_number) {
  if (chaldean_number < 1 || chaldean_number > 9) return {};
  return planet_names[chaldean_number - 1];
}

// A planet's name in lower case, as data gives it: there "Saturn" and
// "saturn" would be two values. Room for 8 letters, for a copy of a fixed
// size.
struct lower_case_planet {
  char letters[8];
  std::size_t size;
  constexpr std::string_view text() const { return {letters, size}; }
};

// Maps the Chaldean numbers 0 to 9 to their planet in lower case; 0 to none.
inline constexpr std::array<lower_case_planet, 10> lower_case_planets = [] {
  std::array<lower_case_planet, 10> planets{};
  for (std::int32_t number = 1; number <= 9; ++number) {
    lower_case_planet& planet = planets[number];
    for (const char letter : planet_name(number)) {
      const bool capital = letter >= 'A' && letter <= 'Z';
      planet.letters[planet.size++] =
          capital ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
  }
  return planets;
}();

// The planet that rules a Chaldean number of 1 to 9 in lower case, by the
// school of `planets`: Indian practice rules 4 by Rahu and 7 by Ketu. Empty
// for any other number.
constexpr std::string_view ruling_planet(std::int32_t chaldean_number,
                                         planets_rule planets) {
  if (chaldean_number < 0 || chaldean_number > 9) return {};
  if (planets == planets_rule::vedic) {
    if (chaldean_number == 4) return "rahu";
    if (chaldean_number == 7) return "ketu";
  }
  return lower_case_planets[chaldean_number].text();
}

}  // namespace numerology::internal
