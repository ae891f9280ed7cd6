#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/name_tally.h"
#include "core/profile.h"
#include "text/csv_reader.h"
#include "text/json_string.h"

namespace numerology::internal {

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
  std::string_view bytes;  // the line up to its first NUL or tab
  bool needs_quotes;       // as a CSV field
  bool beyond_ascii;       // its line holds a byte above 0x7F
};

// The name of a line of at most 127 bytes: a tab ends it, as it ends the
// first field of a list, and so does a NUL byte.
row_name name_of_line(std::string_view line);

// Writes the row of one name to `to`: the name's bytes, its totals, its
// numbers and the planet of its Chaldean number, in lower case, then, if
// `person` is not null, the profile's columns; `numbers` are as number_name
// gives them, totals of at most 127 * 9. A JSON object begins with the
// number of its `line` when that is above 0. Returns how many bytes it wrote.
std::size_t write_row(char* to, table_format format, const row_name& name,
                      const name_numbers& numbers,
                      const profile* person = nullptr, long long line = 0);

// Writes the row of a name that could not be counted to `to`, as write_row
// does but with the numbers' columns empty (null in JSON) and, if `person`
// is not null, of the profile's only those of the birth date alone: the
// date, the life path and the birthday. Returns how many bytes it wrote.
std::size_t write_uncounted_row(char* to, table_format format,
                                const row_name& name, const profile* person,
                                long long line = 0);

// The most bytes that write_sheet_header or write_sheet_row writes: titles
// and fields of at most longest_record bytes each, all escaped for JSON.
inline constexpr std::size_t longest_sheet_row =
    json_string_room(2 * longest_record) + 8 * most_fields + longest_row +
    json_string_room(longest_name) + 96;  // a name in use's minor numbers

// How a sheet's CSV is written, as the sheet came: its separator (a comma,
// a semicolon or a tab) and its line ends.
struct sheet_form {
  char separator = ',';
  bool crlf = false;
};

// Writes `rows`, whole rows of a list's CSV table as write_header and
// write_row write them, to `to` with `separator` (a semicolon or a tab)
// between the fields: a name that holds the separator gets quotes. At most
// rows.size() + 2 bytes a row; returns how many bytes it wrote.
std::size_t separate_list_rows(std::string_view rows, char separator, char* to);

// Writes the CSV header of a sheet to `to`: with `byte_order_mark` the UTF-8
// byte-order mark, then the sheet's own `titles`, then the numbers' columns
// and, `with_profile`, the profile's (only they when there are no titles),
// and `with_minor` the minor numbers' of a name in use, in `form`. Returns
// how many bytes it wrote.
std::size_t write_sheet_header(char* to, const std::string_view* titles,
                               std::size_t title_count, bool byte_order_mark,
                               bool with_profile, sheet_form form = {},
                               bool with_minor = false);

// One record of a sheet and what was worked out from it.
struct sheet_row {
  long long line;  // where the record begins in its file
  long long row;   // its row as a spreadsheet numbers it: the titles are 1
  const std::string_view* titles;
  std::size_t title_count;
  const std::string_view* fields;  // fewer or more than the titles at times
  std::size_t field_count;
  std::string_view name;        // as counted, for JSON
  const name_numbers* numbers;  // null when the name could not be used
  // With the profile's columns; may be null. Without `numbers`, only its
  // birth date's own columns are written.
  const profile* person;
  sheet_form form;  // how CSV writes it
  // The record itself when it holds no quote nor line break and its
  // `fields` fill the titles, one each, split at form.separator; else empty.
  std::string_view record{};
  // With the minor numbers' columns, after the profile's: those of `minor`,
  // the name in use's, where it and `numbers` are not null, else empty. The
  // Chaldean numbers of `numbers` are then the name in use's.
  bool with_minor = false;
  const profile* minor = nullptr;
  std::string_view in_use{};  // the name in use as the row has it, for JSON
};

// Writes the row of a sheet's record to `to`: in CSV, in row.form, its own
// fields as they were under the titles (empty where it has fewer), then the
// numbers' columns, empty without `numbers`, and `with_profile` the profile's,
// empty without `person` and the date's without its birth date, then the fields
// past the titles, so that the numbers stay under their titles. In JSON the
// line, the row, the fields under their titles (or their column's number
// past the titles), the name and the numbers, null where there are none,
// and with_minor "minor". Returns how many bytes it wrote.
std::size_t write_sheet_row(char* to, table_format format, bool with_profile,
                            const sheet_row& row);

}  // namespace numerology::internal
