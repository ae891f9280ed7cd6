#pragma once

#include <cstddef>
#include <string_view>

#include "core/forecast.h"
#include "core/profile.h"

namespace numerology::internal {

// Every line of a report is at most this many columns wide.
inline constexpr std::size_t report_width = 80;

// The most bytes that write_report writes.
inline constexpr std::size_t longest_report = 16 * 1024;

// The name one is known by, beside the full name at birth, and its
// profile; none where `person` is null.
struct name_in_use {
  std::string_view name;
  const profile* person = nullptr;
};

// Writes the readable profile of `name` to `to`: each number with its name
// and its working, the letters and their worth, the sums and the reduction
// steps, and the Chaldean reading, whose Lo Shu grid holds the birth and
// destiny numbers too with `grid_with_numbers`. The name is shown with
// control characters and ill-formed UTF-8 as U+FFFD. With a name in use,
// its minor expression, heart's desire and personality too, and the
// Chaldean name number of the name that chaldean_name_source gives.
// `unwrapped`, each line of working is one line however long, for a
// reader that wraps the text itself. Returns how many bytes it wrote.
std::size_t write_report(char* to, std::string_view name, const profile& person,
                         bool grid_with_numbers = false,
                         const name_in_use& in_use = {},
                         bool unwrapped = false);

// Writes the forecast of one year of the person `name`, whose profile
// (of a birth date) `person` is: the age, the personal year and its twelve
// personal months, the essence and transits, and the pinnacle, challenge
// and period cycle in effect, each with its working. Returns how many
// bytes it wrote, at most longest_report.
std::size_t write_forecast_report(char* to, std::string_view name,
                                  const profile& person,
                                  const year_forecast& year);

// Writes two people's core numbers side by side, each pair with its
// relation by the natural-match groups, which it names. Returns how many
// bytes it wrote, at most longest_report.
std::size_t write_comparison_report(char* to, std::string_view first_name,
                                    const profile& first,
                                    std::string_view second_name,
                                    const profile& second);

}  // namespace numerology::internal
