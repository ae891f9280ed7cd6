#pragma once

#include <cstddef>

namespace numerology::internal {

// The most bytes that write_decimal writes.
inline constexpr std::size_t longest_decimal = 20;

// Writes `number` in decimal at `to`, with no sign or padding; returns the
// end of what it wrote.
char* write_decimal(unsigned long long number, char* to);

}  // namespace numerology::internal
