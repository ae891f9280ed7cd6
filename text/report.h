#pragma once

#include <cstddef>
#include <cstdint>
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

// The most bytes of write_compound_reading.
inline constexpr std::size_t longest_compound_reading = 256;

// Writes the reading of the Chaldean compound `total` as the report sets it
// beside the Name number ("48 is read as 30: reflection, thought, mental
// power"); nothing for a total without one. Returns how many bytes it
// wrote.
std::size_t write_compound_reading(char* to, std::int32_t total);

// Where one number's working stands in a report written by
// write_report_workings: the JSON object's key of the number, and the
// bytes from..to of the text after its label, number and keywords.
struct working_span {
  std::string_view key;
  std::size_t from;
  std::size_t to;
};

// More than a report has numbers.
inline constexpr std::size_t most_working_spans = 64;

// The working of each number of a report, in its order, and where its head
// ends.
struct report_workings {
  working_span spans[most_working_spans];
  std::size_t count;
  std::size_t head_end;
};

// Writes the report unwrapped, as write_report does, and finds in `found`
// where its head and each number's working stand. Returns how many bytes
// it wrote.
std::size_t write_report_workings(char* to, std::string_view name,
                                  const profile& person, bool grid_with_numbers,
                                  const name_in_use& in_use,
                                  report_workings& found);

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
