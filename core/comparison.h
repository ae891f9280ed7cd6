#pragma once

#include <array>
#include <cstdint>

#include "core/profile.h"

namespace numerology::internal {

// Two people's core numbers compared by one rule: the groups of natural
// matches 1-5-7, 2-4-8 and 3-6-9, each number reduced to 1 to 9 first. The
// rule says which numbers share a group and nothing more.

// The group (0 for 1-5-7, 1 for 2-4-8, 2 for 3-6-9) of a number of 1 or
// more, reduced to 1 to 9; -1 for 0, which has none.
std::int32_t natural_match_group(std::int32_t number);

// The core numbers compared, in this order.
enum class compared_number : std::uint8_t {
  life_path,
  expression,
  heart,
  personality,
  birthday
};
inline constexpr std::int32_t compared_count = 5;

struct compared_pair {
  std::int32_t first;        // the first person's number; 0 for none
  std::int32_t second;       // the second's
  std::int32_t first_group;  // natural_match_group of each
  std::int32_t second_group;
  bool natural_match;  // both have a group, and it is the same
};

// Compares the profiles of two people; the birth date's numbers count only
// where both have one (else they are 0, and no match).
std::array<compared_pair, compared_count> compare_people(const profile& first,
                                                         const profile& second);

}  // namespace numerology::internal
