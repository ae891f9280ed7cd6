#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/birth_date.h"
#include "core/name_script.h"
#include "core/name_tally.h"
#include "core/schools.h"
#include "text/code_pages.h"
#include "text/quoted.h"
#include "text/row_writer.h"

namespace numerology::internal {

// The row of each line of a list, as numerology-table writes it: the name up
// to a tab, with a profile the birth date after it, a line that is not UTF-8
// read in a code page. The program and the library's table share it; the
// library's table may read a line's tabs as cells instead (write_cells_row).

// When a line's bytes above 0x7F are read in the list's code page.
enum class legacy_lines : std::uint8_t {
  when_not_utf8,  // only a line that is not UTF-8
  never,          // the text is UTF-8, or was UTF-16
  always,         // the list is in its code page
};

// How the rows of a list are made.
struct list_form {
  table_format format = table_format::csv;
  bool profile = false;  // the profile's columns, from NAME<TAB>DATE
  bool fold_accents = true;
  school_rules rules{};  // of the profile's columns
  date_order order = date_order::unknown;
  legacy_lines legacy = legacy_lines::when_not_utf8;
  code_page page = code_page::windows_1252;
};

// True if a cell of copied cells, read in `order`, is a date: one that
// read_birth_date reads, or refuses for its order, its century, its time or
// as a day that no calendar has; not a text with no date's form in it.
bool is_date_cell(std::string_view cell, date_order order);

// True if `text`, which holds a byte above 0x7F, is read in the code page.
bool is_legacy_line(legacy_lines legacy, std::string_view text);

// Why a line has no row, or only one without some of its numbers.
enum class line_fault : std::uint8_t {
  none,
  name_too_long,
  bad_date,
  // The name is refused as judge_name judges it (letters of another script,
  // or characters beyond ASCII and nothing that counts): its row has the
  // date's numbers alone.
  nothing_counts,
  // The first line is a sheet's titles, with commas or semicolons: no row.
  sheet_titles,
  // The line holds UTF-8 and a byte that is not: read in no code page, its
  // row is empty.
  damaged_utf8,
};

// What became of one line.
struct list_line {
  std::size_t row_size;  // the bytes of its row; 0 when it has none
  line_fault fault;
  std::string_view date_text;  // with bad_date: the refused text; with
                               // nothing_counts: the name; with
                               // sheet_titles or damaged_utf8: the line
  date_reading reading;        // with bad_date: why it was refused
  date_order order;            // with bad_date: the order it was read in
  name_judgement judgement{};  // with nothing_counts: why
  bool fold_accents = true;    // with nothing_counts: as the list's form
};

// Why a row of a list or a sheet has fewer numbers, or none: one reason
// for each that a caller may act on. The library gives each its result
// code; the program counts the ones that may repeat row after row.
enum class fault_reason : std::uint8_t {
  two_way_date,     // a date that both orders read otherwise
  bad_date,         // any other date that cannot be read
  long_name,        // a name longer than 127 bytes
  nothing_counts,   // a name in which nothing counts
  other_script,     // a name of letters of a script without a letter table
  counted_in_part,  // the same, beside letters or digits that count
  sheet_titles,     // a list's first line that reads as a sheet's titles
  damaged_text,     // UTF-8 with a byte that is not
  bad_record,       // a sheet's record whose quotes or fields are wrong
};
inline constexpr std::size_t fault_reasons = 9;

// The reason why a name that judge_name refused has no numbers.
fault_reason reason_of_name(const name_judgement& judgement);

// The reason why a date that read_birth_date refused gives no numbers.
fault_reason reason_of_date(const date_reading& reading);

// The reason of `line`'s fault, which has one.
fault_reason reason_of_fault(const list_line& line);

// A line decoded from a code page, kept while its row is written.
struct list_scratch {
  char decoded_line[code_page_room(longest_name + 1)];
  char joined_name[longest_name + 1];  // a line's cells' name
};

// Writes a date's refusal, `text` quoted and read in `order`, as
// write_date_fault does, and where the other order reads it, that reading
// ("'14/05/1990': there is no month 14; as day-first it is 1990-05-14");
// returns how many bytes it wrote, at most text.size() + date_note_room.
// The note comes only with an order given, and the hint to give one only
// without: never both.
inline constexpr std::size_t date_note_room = date_fault_room + 40;
std::size_t write_date_refusal(std::string_view text,
                               const date_reading& reading, date_order order,
                               char* to);

// Writes the row of line `number` of a list (longest_row bytes at most) to
// `to`. A first line that reads as column titles gets no row: with a tab,
// when its date is titled as a date ("Birth date", "DOB", "Date") or its
// name as a name ("Name"), and no fault; without, when a field between
// commas or semicolons is a sheet's title, and the fault sheet_titles.
list_line write_list_row(const list_form& form, list_scratch& scratch,
                         std::string_view line, long long number, char* to);

// Writes the row of line `number` of cells copied from a sheet, as
// write_list_row but for a line with a tab: the cells before the first that
// is_date_cell takes make the name, joined by one space, the spaces around
// each cell and the empty ones left out; with the profile that cell is the
// birth date. Cells after it are not read, and a NUL ends its cell. A line
// over 127 bytes once read in its code page is line_fault::name_too_long.
// A call of its own, so that a plain list's lines never pay for cells.
list_line write_cells_row(const list_form& form, list_scratch& scratch,
                          std::string_view line, long long number, char* to);

// Writes the row of line `number` of a list that cannot be read as a name
// (line_fault::name_too_long, damaged_utf8): its name empty and no numbers,
// so that every line keeps its row in its place; returns its size.
std::size_t write_too_long_row(const list_form& form, long long number,
                               char* to);

// The most bytes that write_line_fault writes.
inline constexpr std::size_t longest_line_fault = longest_name + 128;
static_assert(longest_line_fault >= longest_name + date_note_room);
static_assert(longest_line_fault >= 9 + damaged_utf8_room);
static_assert(longest_line_fault >= longest_name + name_fault_room);

// Writes why `line` had a fault, as numerology-table says it after the
// file's name and the line's number, without the program's hint of an
// option; returns how many bytes it wrote.
std::size_t write_line_fault(const list_line& line, char* to);

}  // namespace numerology::internal
