#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/birth_date.h"
#include "text/column_choice.h"
#include "text/csv_reader.h"
#include "text/line_splitter.h"
#include "text/list_rows.h"
#include "text/quoted.h"
#include "text/row_writer.h"

namespace numerology::internal {

// The rows of a sheet, as numerology-table writes them: its titles read and
// its columns chosen, then a row for each record, in its place, with what
// went wrong said as data. The program and the library's table share it.

// What went wrong with a record, or with the titles.
enum class sheet_fault : std::uint8_t {
  open_quote,       // its quote never closed: the record ends with its line
  record_too_long,  // over longest_record bytes: a row of empty fields
  damaged_utf8,     // UTF-8 and a byte that is not: a row of empty fields
  too_many_fields,  // over most_fields: a row of empty fields
  more_fields,      // more fields than titles: those past follow
  name_too_long,    // the row has its date's numbers alone
  bad_date,         // the row lacks the date's numbers
  nothing_counts,   // a name refused as judge_name judges it: no numbers
  // The name in use, over 127 bytes or refused as judge_name judges it:
  // the row has its date's numbers alone.
  name_in_use_too_long,
  name_in_use_refused,
  titles_too_long,   // the sheet is read no further
  too_many_columns,  // the sheet is read no further
  separator_doubt,   // two separators read it equally well: read no further
};

// One fault, in the order the sheet's reading met it.
struct sheet_note {
  sheet_fault fault;
  long long line;  // the record's first line
  long long row;   // as a spreadsheet numbers it; 0 for the titles' record,
                   // which is said by its line
  std::string_view person;         // "" when not known yet
  long long quote_line;            // open_quote: where the quote opened
  bool quote_at_end;               // open_quote: the input ended in it
  std::size_t field_count;         // more_fields
  std::string_view date_text;      // bad_date; damaged_utf8: the record
  date_reading reading;            // bad_date
  name_judgement judgement{};      // nothing_counts
  char rivals[2] = {};             // separator_doubt, with the titles'
                                   // fields in field_count
  std::string_view name_in_use{};  // name_in_use_refused
};

// What a sheet's titles do not tell, or tell wrong.
enum class columns_fault : std::uint8_t {
  none,
  no_date_column,     // with a profile, no column's title says birth: the
                      // rows come without the date's numbers
  unknown_column,     // a column chosen is not there: no rows
  name_doubt,         // no column, or two, could hold the name: no rows
  date_doubt,         // two columns could hold the birth date: no rows
  name_in_use_doubt,  // with a profile, two columns could hold the name in
                      // use: no rows
};

// How a sheet's rows are made.
struct sheet_settings {
  list_form form;              // the format, profile, accents, date order,
                               // code page
  std::string_view name_spec;  // the chosen name columns, "" for the titles'
  std::string_view date_spec;  // the chosen date column, "" likewise
  std::string_view name_in_use_spec{};  // the chosen name in use's column
};

// What next_sheet_step did.
enum class sheet_step : std::uint8_t {
  row,          // a record's row was written; its notes may have faults
  titles,       // the titles are read and the columns clear (or without a
                // date column, columns_problem says): write the header
  refused,      // the titles do not tell the columns: columns_problem says
                // why; no row is written, the sheet ends
  stopped,      // the titles cannot be read (a note says why): the sheet ends
  needs_input,  // hand the source its next block, then call again
  end,          // the sheet has ended
};

// The most faults one record may have: its quote, its length or fields,
// its name, its name in use and its date.
inline constexpr std::size_t most_sheet_notes = 5;

// What a sheet's titles tell: the columns, the keys and the form of its
// rows. Read only once the titles are read, so that rows may be made on
// several threads at once.
struct sheet_layout {
  sheet_settings settings;
  char title_record[longest_record];
  char title_text[longest_record];
  std::string_view titles[most_fields];
  std::size_t title_count;
  char separator;  // of the sheet's records
  column_choice columns;
  column_fault unknown;  // with columns_fault::unknown_column
  columns_fault columns_problem;
  sheet_form form;  // how the CSV is written: as the sheet came
  // The keys of the fields in JSON: the titles, and the column's number for
  // a title that is empty or repeats an earlier one.
  std::string_view keys[most_fields];
  char key_numbers[most_fields * 5];
  std::size_t keys_room;  // the most bytes the keys take in a JSON row
};

// True if the rows of `layout` take the name in use from its column: the
// minor numbers and the Chaldean name number, which the profile has.
bool takes_name_in_use(const sheet_layout& layout);

// Room for making the row of one record, and the faults it met: each thread
// that makes rows has its own.
struct sheet_scratch {
  char decoded[code_page_room(longest_record)];
  char field_text[longest_record];
  std::string_view fields[most_fields];
  char name[longest_name + 1];
  sheet_note notes[most_sheet_notes];
  std::size_t note_count;  // of the last step
};

// A sheet being read: the titles, the chosen columns and room for one
// record. Set `settings` and call start_sheet before the first record.
struct sheet_reader : sheet_layout, sheet_scratch {
  csv_splitter splitter;
  bool had_mark;  // the sheet began with a byte-order mark
  bool has_titles;
  long long record_number;  // the records so far, titles included
  // The input's first bytes, kept until they tell the separator, then read
  // again.
  char ahead[separator_bytes];
  std::size_t ahead_size;
};

// A record after the titles, as the splitter found it, so that its row may
// be made apart from the reading.
struct sheet_record {
  std::string_view text;  // without its line end; none when too long
  long long line;         // its first line
  long long row;          // as a spreadsheet numbers it
  record_step step;       // record, open_quote or too_long
  bool quote_at_end;      // open_quote: the input ended in it
  long long quote_line;   // open_quote: where the quote opened
  bool unquoted;          // it holds no quote, nor so a line break
};

// Begins a sheet: `separator` is '\t' for a sheet of tabs, '\0' to choose
// it from the first records; `had_mark` whether its input began with a
// byte-order mark.
void start_sheet(sheet_reader& sheet, char separator, bool had_mark);

// Reads the next record of `source`, split as take_block gave it, and
// writes its row to `to` (longest_sheet_row bytes), setting `size`.
sheet_step next_sheet_step(sheet_reader& sheet, line_splitter& source, char* to,
                           std::size_t& size);

// As next_sheet_step, for a record handed over whole, as a console's line:
// the first gives the titles and their separator, as they alone tell it;
// `row` as a spreadsheet numbers it.
sheet_step take_sheet_record(sheet_reader& sheet, std::string_view record,
                             long long line, long long row, char* to,
                             std::size_t& size);

// Reads the next record of `source` after the titles, with no row made:
// on record_step::record, open_quote or too_long, `record` holds it until
// the next call. Call once next_sheet_step has given the titles.
record_step next_sheet_record(sheet_reader& sheet, line_splitter& source,
                              sheet_record& record);

// The most bytes that make_sheet_row writes for a record of `text`.
std::size_t sheet_row_room(const sheet_layout& layout, std::string_view text);

// Writes the row of `record` of the sheet that `layout` tells to `to`
// (sheet_row_room bytes), with its faults in `scratch.notes`; returns its
// size. Threads may make rows at once, each with its own scratch.
std::size_t make_sheet_row(const sheet_layout& layout, sheet_scratch& scratch,
                           const sheet_record& record, char* to);

// The order that the birth date of `record`, a record after the titles,
// reads in alone (21/04/1955: day first), with `scratch` to split it in;
// unknown for a date that reads both ways alike, reads in neither or is
// not there, and for one that reads two ways, which sets
// `reads_two_ways`.
date_order order_told(const sheet_layout& layout, sheet_scratch& scratch,
                      const sheet_record& record, bool& reads_two_ways);

// The reason of `note`'s fault.
fault_reason reason_of_note(const sheet_note& note);

// The most bytes that write_sheet_note writes.
inline constexpr std::size_t longest_sheet_note =
    longest_record + date_note_room + 100;

// Writes why `note` is a fault of `sheet`, as numerology-table says it
// after the place; returns how many bytes it wrote.
std::size_t write_sheet_note(const sheet_layout& sheet, const sheet_note& note,
                             char* to);

// The most bytes that write_column_list writes: each title quoted.
inline constexpr std::size_t longest_column_list =
    32 + longest_record + (10 + quote_escape_room) * most_fields;

// Writes "the columns are: 1 'ID', 2 'Name'" for the sheet's titles.
std::size_t write_column_list(const sheet_reader& sheet, char* to);

// What the titles do not tell, as columns_problem says, in the library's
// words and in pieces, as they come before the column list: "no column's
// title says it holds the name". A piece may quote a title or a chosen
// column's text, of any size: write_columns_words writes them.
struct columns_words {
  std::string_view pieces[10];
  bool quotes[10];  // the piece is a title or a chosen column's text
  std::size_t count;
  char numbers[2][24];  // the rivals' numbers that two pieces view
};
void say_columns_fault(const sheet_reader& sheet, columns_words& words);

// The most bytes that write_columns_words writes: at most three pieces
// quote, each cut to a record's size.
inline constexpr std::size_t longest_columns_words =
    3 * quoted_room(longest_record) + 200;

// Writes the pieces of `words` in turn, those that quote through
// write_quoted; returns how many bytes it wrote.
std::size_t write_columns_words(const columns_words& words, char* to);

// Writes `person`, of a note, as messages name it: quoted, in at most
// longest_name bytes. Returns how many bytes it wrote.
std::size_t write_note_person(std::string_view person, char* to);

}  // namespace numerology::internal
