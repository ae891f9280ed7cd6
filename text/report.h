#pragma once

#include <cstddef>
#include <string_view>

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

// Where one number's working stands in a report written by
// write_report_workings: the JSON object's key of the number, and the
// bytes from..to of the text after its label, number and keywords.
struct working_span {
  std::string_view key;
  std::size_t from;
  std::size_t to;
};

// More than a report has numbers.
inline constexpr std::size_t most_working_spans = 48;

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

}  // namespace numerology::internal
