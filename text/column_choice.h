#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerology::internal {

// Which columns of a sheet hold the name and the birth date, told from the
// column titles or from what the user named.

// The most columns that make one name ("First name,Middle name,Last name").
inline constexpr std::size_t most_name_columns = 8;

struct column_choice {
  std::array<std::size_t, most_name_columns> name_columns;  // 0-based
  std::size_t name_column_count;
  bool has_date_column;
  std::size_t date_column;  // 0-based, if has_date_column
};

// What choose_columns could not find: the text of a column named in
// `name_spec` or `date_spec` that is no title and no number of a column.
struct column_fault {
  bool is_name;  // true for name_spec, false for date_spec
  std::string_view unknown;
};

// Chooses the columns among `titles`. `name_spec` and `date_spec` name them
// when not empty: a title (its case and the spaces around it do not count)
// or a 1-based number; `name_spec` may list several with commas, joined in
// that order. Without `name_spec`, the name is the column titled "name" or
// "full name", else the columns of the first, middle and last name (or
// surname), else the first column; without `date_spec`, the date is the
// first column whose title holds "birth" or is "dob", "born" or "date", if
// any. Returns false, and what it did not find in `fault`, when a named
// column is not there.
bool choose_columns(const std::string_view* titles, std::size_t title_count,
                    std::string_view name_spec, std::string_view date_spec,
                    column_choice& choice, column_fault& fault);

// Writes the name of a record of `fields` (fewer than the titles where the
// record is short) at `to`: the chosen columns that are not empty, joined by
// one space. Returns its size, or a size above `room` (writing no more than
// `room`) when it does not fit.
std::size_t join_name(const std::string_view* fields, std::size_t field_count,
                      const column_choice& choice, char* to, std::size_t room);

}  // namespace numerology::internal
