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

// Why the titles alone do not tell a column: none says it, or two say it
// equally well.
enum class column_doubt : std::uint8_t { none, no_column, two_columns };

struct column_choice {
  std::array<std::size_t, most_name_columns> name_columns;  // 0-based
  std::size_t name_column_count;  // 0 when name_doubt is not none
  bool has_date_column;
  std::size_t date_column;  // 0-based, if has_date_column
  column_doubt name_doubt;
  column_doubt date_doubt;  // no_column as well when the titles name none
  // With two_columns, the first two columns that could be the name or the
  // birth date.
  std::array<std::size_t, 2> name_rivals;
  std::array<std::size_t, 2> date_rivals;
  // The column of the name one is known by, beside the name at birth.
  bool has_name_in_use_column;
  std::size_t name_in_use_column;  // 0-based, if has_name_in_use_column
  column_doubt name_in_use_doubt;  // none, or two_columns: none is no doubt
  std::array<std::size_t, 2> name_in_use_rivals;
};

// What choose_columns could not find: the text of a column named in
// `name_spec` or `date_spec` that is no title and no number of a column.
struct column_fault {
  bool is_name;  // true for name_spec, false for date_spec
  std::string_view unknown;
  bool is_name_in_use = false;  // for name_in_use_spec, whatever is_name says
};

// Chooses the columns among `titles`. `name_spec` and `date_spec` name them
// when not empty: a title (its case and the spaces around it do not count)
// or a 1-based number; `name_spec` may list several with commas, joined in
// that order. Without them the titles tell, compared without case, spaces,
// "_", "-" and accents, in English, French, German, Spanish, Italian,
// Portuguese and Dutch: the name is the column of a whole name ("name",
// "full name"), else those of a first and a last name with a middle name
// between ("first name" + "last name", "prénom" + "nom"), else one that
// names a person ("customer", "contact"); the birth date is the column that
// says birth ("date of birth", "dob"), else one titled "date" alone, never a
// place ("place of birth"). Where no column, or two equally good ones, are
// found, the doubt says so and no column is chosen. The name in use is the
// column `name_in_use_spec` names, as `date_spec` does, else one titled so
// ("known as", "preferred name", "nickname"), never a name's column; there
// may be none. Returns false, and what it did not find in `fault`, when a
// named column is not there.
bool choose_columns(const std::string_view* titles, std::size_t title_count,
                    std::string_view name_spec, std::string_view date_spec,
                    column_choice& choice, column_fault& fault,
                    std::string_view name_in_use_spec = {});

// True if `title` reads as the title of a birth date column ("Birth date",
// "DOB", "Date") or of a whole name ("Name"), as choose_columns reads
// titles: how the first line of a list shows that it holds titles.
bool is_date_title(std::string_view title);
bool is_name_title(std::string_view title);

// True if a field of `line`, split at commas or at semicolons, is a title
// that choose_columns reads as a name's, a part of one's or a date's: a
// sheet's titles given as a list.
bool reads_as_sheet_titles(std::string_view line);

// Writes the name of a record of `fields` (fewer than the titles where the
// record is short) at `to`: the chosen columns that are not empty, joined by
// one space. Returns its size, or a size above `room` (writing no more than
// `room`) when it does not fit.
std::size_t join_name(const std::string_view* fields, std::size_t field_count,
                      const column_choice& choice, char* to, std::size_t room);

}  // namespace numerology::internal
