#include "table/batch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace numerology::internal {

namespace {

// claim_back's `fits` for items whose sizes are `sizes`, in chunks of at
// most `room`.
struct fits_sizes {
  const std::vector<std::size_t>& sizes;
  std::size_t room;
  std::size_t taken = 0;
  void restart() { taken = 0; }
  bool operator()(std::size_t item) {
    if (taken + sizes[item] > room) return false;
    taken += sizes[item];
    return true;
  }
};

// Both threads claiming at once take every item exactly once, the front in
// order from the first, the back in order from the last.
TEST(BatchClaims, TwoThreadsTakeEveryItemOnce) {
  for (const std::size_t count : {0u, 1u, 127u, 128u, 129u, 100000u}) {
    for (int round = 0; round < 20; ++round) {
      batch_claims claims;
      reset_claims(claims, count);
      std::vector<int> owner(count, 0);
      std::size_t back_front = count;  // where the back's claims reached
      std::thread back([&] {
        std::size_t first = 0;
        std::size_t end = 0;
        while (claim_back(claims, 64, every_item_fits{}, first, end)) {
          ASSERT_EQ(end, back_front);
          ASSERT_LE(end - first, 64u);
          for (std::size_t at = first; at < end; ++at) owner[at] += 2;
          back_front = first;
        }
      });
      std::size_t next = 0;
      std::size_t first = 0;
      std::size_t end = 0;
      while (claim_front(claims, 128, first, end)) {
        ASSERT_EQ(first, next);
        ASSERT_LE(end - first, 128u);
        for (std::size_t at = first; at < end; ++at) owner[at] += 1;
        next = end;
      }
      back.join();
      EXPECT_EQ(next, back_front) << count;
      for (std::size_t at = 0; at < count; ++at) {
        ASSERT_TRUE(owner[at] == 1 || owner[at] == 2)
            << "item " << at << " of " << count << " claimed as " << owner[at];
      }
    }
  }
}

// The back claims only the items whose sizes fit beside each other, and
// nothing once the last unclaimed item alone is too big.
TEST(BatchClaims, TheBackTakesWhatFits) {
  const std::vector<std::size_t> sizes = {5, 1, 4, 3, 3, 2, 9};
  batch_claims claims;
  reset_claims(claims, sizes.size());
  std::size_t first = 0;
  std::size_t end = 0;
  const auto claim = [&] {
    return claim_back(claims, 3, fits_sizes{sizes, 6}, first, end);
  };
  EXPECT_FALSE(claim());    // the 9 alone is over 6
  reset_claims(claims, 6);  // without the 9
  ASSERT_TRUE(claim());
  EXPECT_EQ(first, 4u);  // 3 + 2; another 3 would be over 6
  EXPECT_EQ(end, 6u);
  ASSERT_TRUE(claim());
  EXPECT_EQ(first, 3u);  // 3 + 4 is over 6: the 3 alone
  EXPECT_EQ(end, 4u);
  ASSERT_TRUE(claim());
  EXPECT_EQ(first, 1u);  // 4 + 1; at most 3 items, but 5 more is over 6
  EXPECT_EQ(end, 3u);
  ASSERT_TRUE(claim());
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(end, 1u);
  EXPECT_FALSE(claim());  // nothing is left
}

}  // namespace

}  // namespace numerology::internal
