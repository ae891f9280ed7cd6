#include "core/comparison.h"

#include <gtest/gtest.h>

#include "core/profile_test_support.h"

namespace numerology::internal {

namespace {

TEST(Comparison, NaturalMatchGroups) {
  struct row {
    std::int32_t number;
    std::int32_t group;
  };
  for (const row& r : {row{1, 0}, row{5, 0}, row{7, 0}, row{2, 1}, row{4, 1},
                       row{8, 1}, row{3, 2}, row{6, 2}, row{9, 2}, row{11, 1},
                       row{22, 1}, row{33, 2}, row{44, 1}, row{0, -1}}) {
    EXPECT_EQ(natural_match_group(r.number), r.group) << r.number;
  }
}

TEST(Comparison, PairsOfCoreNumbers) {
  const birth_date lennon_born = date_of("1940-10-09");
  const birth_date ono_born = date_of("1933-02-18");
  const profile lennon = make_profile("John Lennon", true, &lennon_born);
  const profile ono = make_profile("Yoko Ono", true, &ono_born);
  const auto pairs = compare_people(lennon, ono);
  // Life paths 6 and 9 (2 + 9 + 7 = 18): both of 3-6-9.
  const compared_pair& life_path = pairs[0];
  EXPECT_EQ(life_path.first, 6);
  EXPECT_EQ(life_path.second, 9);
  EXPECT_TRUE(life_path.natural_match);
  // Expressions 4 and 11, as 2: both of 2-4-8.
  EXPECT_EQ(pairs[1].second, 11);
  EXPECT_TRUE(pairs[1].natural_match);
  // Heart's desires 8 (2-4-8) and 3 (o o o o: 24, 3-6-9).
  EXPECT_EQ(pairs[2].second, 6);
  EXPECT_FALSE(pairs[2].natural_match);

  const profile fog = make_profile("Fog", true, nullptr);
  const auto undated = compare_people(lennon, fog);
  EXPECT_EQ(undated[0].first, 0);
  EXPECT_EQ(undated[0].first_group, -1);
  EXPECT_FALSE(undated[0].natural_match);
  EXPECT_EQ(undated[4].second_group, -1);
  EXPECT_EQ(undated[1].second, fog.expression.number);
}

}  // namespace

}  // namespace numerology::internal
