#pragma once

// What the profile's and the Chaldean reading's tests both need.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/birth_date.h"
#include "core/profile.h"

namespace numerology::internal {

// The date that `text` gives as YYYY-MM-DD; a failed test if none.
inline birth_date date_of(std::string_view text) {
  birth_date date{};
  EXPECT_TRUE(parse_birth_date(text, date)) << text;
  return date;
}

// The values of `list`, in order.
inline std::vector<int> values_of(const value_list& list) {
  return {list.values.begin(), list.values.begin() + list.count};
}

}  // namespace numerology::internal
