#pragma once

#include <array>
#include <cstdint>

namespace numerology::internal {

// The worth of letters and digits in the two numerology systems. Every other
// byte, capitals and bytes from 0x80 up included, is worth nothing.

// Maps 'a'..'z' to the letter's Chaldean worth; no letter is worth 9.
inline constexpr std::array<std::int8_t, 26> chaldean_values = {
    1, 2, 3, 4, 5, 8, 3, 5, 1, 1, 2, 3, 4,
    5, 7, 8, 1, 2, 3, 4, 6, 6, 6, 5, 1, 7};

// Chaldean worth (1 to 8) of a letter 'a'..'z'.
constexpr std::int32_t chaldean_value(char letter) {
  return chaldean_values[letter - 'a'];
}

// Maps 'a'..'z' to the letter's Pythagorean worth: its place in the
// alphabet counted 1 to 9 over and over.
inline constexpr std::array<std::int8_t, 26> pythagoras_values = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4,
    5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8};

// Pythagorean worth (1 to 9) of a letter 'a'..'z'.
constexpr std::int32_t pythagoras_value(char letter) {
  return pythagoras_values[letter - 'a'];
}

// Face value (1 to 9) of a digit '1'..'9'; it counts in both systems.
constexpr std::int32_t digit_value(char digit) { return digit - '0'; }

}  // namespace numerology::internal
