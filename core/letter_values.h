#pragma once

#include <array>
#include <cstdint>

// The worth of the symbols of a lower-cased string in the two numerology
// systems. A byte is taken as a signed char, so bytes 0x80 and above are
// negative and fall in no class but `other`.

// Which tally of a name_tally a byte goes to.
enum class symbol_class : std::uint8_t { letter, digit, zero, space, other };

// Sorts one byte of a lower-cased string into its symbol_class.
constexpr symbol_class classify_byte(char byte) {
  if (byte >= 'a' && byte <= 'z') return symbol_class::letter;
  if (byte >= '1' && byte <= '9') return symbol_class::digit;
  if (byte == '0') return symbol_class::zero;
  if (byte == ' ') return symbol_class::space;
  return symbol_class::other;
}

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
