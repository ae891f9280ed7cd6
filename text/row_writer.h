#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/name_tally.h"
#include "core/profile.h"
#include "text/json_string.h"

enum class table_format : std::uint8_t { csv, json_lines };

// The most bytes that write_header or write_row writes: a JSON name of 127
// escaped bytes, the keys, the numbers and the lists.
inline constexpr std::size_t longest_row = json_string_room(longest_name) + 512;

// Writes what comes before the rows to `to`: with `byte_order_mark` the
// UTF-8 byte-order mark, then the CSV header, with the profile's columns if
// `with_profile`, or nothing for JSON Lines. Returns how many bytes it wrote.
std::size_t write_header(char* to, table_format format, bool byte_order_mark,
                         bool with_profile = false);

// The name of a line as its row shows it.
struct row_name {
  std::string_view bytes;  // the line up to its first NUL
  bool needs_quotes;       // as a CSV field
};

// The name of a line of at most 127 bytes.
row_name name_of_line(std::string_view line);

// Writes the row of one name to `to`: the name's bytes, its totals, its
// numbers and the planet of its Chaldean number, in lower case, then, if
// `person` is not null, the profile's columns; `numbers` are as number_name
// gives them, totals of at most 127 * 9. Returns how many bytes it wrote.
std::size_t write_row(char* to, table_format format, const row_name& name,
                      const name_numbers& numbers,
                      const profile* person = nullptr);
