#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
