#pragma once

#include <array>
#include <cstdint>

namespace numerology::internal {

// The planes of expression: each letter of the name belongs to one of four
// planes, by the letter classes that Hans Decoz gives.

enum class expression_plane : std::uint8_t {
  physical,
  mental,
  emotional,
  intuitive
};

// The plane of a letter 'a' to 'z'.
expression_plane plane_of_letter(char letter);

}  // namespace numerology::internal
