#include "core/comparison.h"

namespace numerology::internal {

std::int32_t natural_match_group(std::int32_t number) {
  // By the number reduced to 1 to 9: the groups 1-5-7, 2-4-8 and 3-6-9.
  constexpr std::array<std::int8_t, 10> groups = {-1, 0, 1, 2, 1,
                                                  0,  2, 0, 1, 2};
  return groups[reduce_to_single(number).number];
}

std::array<compared_pair, compared_count> compare_people(
    const profile& first, const profile& second) {
  const bool dates = first.has_birth_date && second.has_birth_date;
  const auto pair = [&](const reduction& one, const reduction& other,
                        bool of_date) {
    compared_pair compared{0, 0, -1, -1, false};
    if (of_date && !dates) return compared;
    compared.first = one.number;
    compared.second = other.number;
    compared.first_group = natural_match_group(one.number);
    compared.second_group = natural_match_group(other.number);
    compared.natural_match = compared.first_group >= 0 &&
                             compared.first_group == compared.second_group;
    return compared;
  };
  return {pair(first.life_path, second.life_path, true),
          pair(first.expression, second.expression, false),
          pair(first.heart, second.heart, false),
          pair(first.personality, second.personality, false),
          pair(first.birthday, second.birthday, true)};
}

}  // namespace numerology::internal
