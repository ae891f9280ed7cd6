#pragma once

#include <cstddef>
#include <string_view>

#include "core/profile.h"

namespace numerology::internal {

// Every line of a report is at most this many columns wide.
inline constexpr std::size_t report_width = 80;

// The most bytes that write_report writes.
inline constexpr std::size_t longest_report = 16 * 1024;

// Writes the readable profile of `name` to `to`: each number with its name
// and its working, the letters and their worth, the sums and the reduction
// steps, and the Chaldean reading, whose Lo Shu grid holds the birth and
// destiny numbers too with `grid_with_numbers`. The name is shown with
// control characters and ill-formed UTF-8 as U+FFFD. Returns how many bytes
// it wrote. `unwrapped`, each line of working is one line however long,
// for a reader that wraps the text itself.
std::size_t write_report(char* to, std::string_view name, const profile& person,
                         bool grid_with_numbers = false,
                         bool unwrapped = false);

}  // namespace numerology::internal
