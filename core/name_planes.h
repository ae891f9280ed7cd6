#pragma once

#include <array>
#include <cstdint>

#include "core/profile.h"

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

// How many of the name's letters (not its digits) each plane holds.
struct planes_of_expression {
  std::array<std::int32_t, 4> letters;  // by expression_plane
};

// The planes of the letters of a profile made with profile_detail::working.
planes_of_expression planes_of(const profile& person);

}  // namespace numerology::internal
