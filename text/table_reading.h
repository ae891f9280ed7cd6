#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/code_pages.h"
#include "text/csv_reader.h"
#include "text/file_kind.h"
#include "text/line_splitter.h"
#include "text/list_rows.h"
#include "text/sheet_rows.h"

namespace numerology::internal {

// What every front end of the table does alike with a list or a sheet
// before and around its rows: the encoding it is read in, whether it is
// text at all, the header of its titles, and whether a further sheet has
// the titles of the first.

// How the input's text is read.
enum class input_encoding : std::uint8_t {
  guessed,  // a byte-order mark or UTF-16's zero bytes, else UTF-8, and a
            // line that is not UTF-8 in the legacy code page
  utf8,
  utf16le,
  utf16be,
  windows_1252,
  cp437,
  cp850,
};

// Sets how `form`'s lines are read in `encoding`, whose code page, if it
// names none, is `guessed`; returns the encoding the splitter is to take as
// named (unknown: it guesses).
text_encoding read_in(input_encoding encoding, code_page guessed,
                      list_form& form);

// The kind of an input in `encoding` whose first block is `start`: UTF-16 is
// always text.
file_kind kind_of_input(text_encoding encoding, std::string_view start);

// The most bytes that write_not_text writes.
inline constexpr std::size_t longest_not_text = 160;

// Writes what an input of `kind`, not text, is and what to give instead, as
// "an image, not text: give a list or a sheet saved as text"; returns the
// size.
std::size_t write_not_text(file_kind kind, char* to);

// Writes the CSV header of `sheet`'s titles, in its form, marked if
// `byte_order_mark` or the sheet had a mark; returns the size.
std::size_t write_titles_header(const sheet_reader& sheet, bool byte_order_mark,
                                bool profile, char* to);

// Writes the header of a table of sheets without even titles: the numbers'
// titles alone; returns the size.
std::size_t write_empty_sheet_header(bool byte_order_mark, bool profile,
                                     char* to);

// A sheet's titles as kept to be matched: each its size in two bytes, then
// its bytes, so that sheets of the same titles join whatever their separator
// and encoding.
struct kept_titles {
  char bytes[longest_record + 2 * most_fields];
  std::size_t size = 0;
};

// Keeps the titles of `sheet` in `kept`.
void keep_titles(const sheet_reader& sheet, kept_titles& kept);

// True if `sheet`'s titles are those `kept`.
bool has_kept_titles(const sheet_reader& sheet, const kept_titles& kept);

// What a CSV table holds: the rows of lists or those of sheets, whose
// columns differ. JSON Lines may mix them.
enum class table_kind : std::uint8_t { none, list, sheet };

// A table made of one input or of several in turn: the kind of its rows,
// and the titles and form of its first sheet, which every further sheet's
// must match. Set the first three and nothing else before the first input.
struct table_join {
  table_format format = table_format::csv;
  bool byte_order_mark = false;
  bool profile = false;
  table_kind kind = table_kind::none;  // of a CSV table's first input
  bool has_first_titles = false;
  bool read_empty_sheet = false;  // a sheet without even titles was read
  // How the table's CSV is written: as the first sheet came, its
  // separator, line ends and byte-order mark.
  sheet_form first_form{};
  kept_titles first_titles;
};

// Takes an input of `kind` into the table: the first that comes makes it a
// table of its kind, and a list's header is written to `to` (`size` says
// how many bytes, at most longest_row). False if it cannot join: a list and
// a sheet in one CSV table.
bool join_input(table_join& join, table_kind kind, char* to, std::size_t& size);

// Takes the titles of `sheet`: the first sheet's header is written to `to`
// (`size` says how many bytes, at most longest_sheet_row), and a later
// sheet's rows take the first's form. False if they are not the first
// sheet's titles.
bool join_titles(table_join& join, sheet_reader& sheet, char* to,
                 std::size_t& size);

// Takes the end of `sheet`, read whole.
void join_sheet_end(table_join& join, const sheet_reader& sheet);

// Writes what the table still needs at its end: the numbers' titles of a
// CSV table of sheets without even titles; returns the size, at most
// longest_sheet_row.
std::size_t write_table_end(const table_join& join, char* to);

}  // namespace numerology::internal
