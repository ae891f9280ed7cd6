#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/file_kind.h"
#include "text/line_splitter.h"
#include "text/list_rows.h"
#include "text/sheet_rows.h"
#include "text/table_reading.h"

namespace numerology::internal {

// One input of a table, a list or a sheet, read into its rows a step at a
// time from the blocks its source is handed: what numerology-table and the
// library's table make of an input, from its first bytes to its end. The
// program makes the bulk of the rows on two threads, from the same source;
// the stream hands it the lines, or the records after the titles, for that.

// What next_stream_step did.
enum class stream_step : std::uint8_t {
  full,          // no room is left for the next row: take the rows, call again
  fault,         // `fault` tells a row's fault, its row written; call again
  lines,         // a list's lines are next, and the stream hands them over
  titles,        // a sheet's titles are taken and their header written; with
                 // the records handed over, the rest of the rows are the
                 // caller's to make
  date_order,    // a sheet's birth dates told their order (told_order says
                 // which, told_row where): the rows go on
  no_date,       // the titles tell no birth date column: the rows go on
                 // without the dates' numbers (sheet.columns_problem says)
  refused,       // the titles do not tell the columns: the input ends
  other_titles,  // the titles are not the table's first sheet's: it ends
  not_text,      // the first block is no text, `kind` tells what: it ends
  needs_input,   // hand the source its next block, then call again
  end,           // the input has ended
};

// A row's fault and the place it names: a list's line, or a sheet's row
// (not 0) and its person if known. A fault of a sheet's titles is of row 0
// and names their line.
struct row_fault {
  long long line;
  long long row;
  std::string_view person;
  std::string_view text;
  fault_reason reason;
};

// The most bytes of a row_fault's text.
inline constexpr std::size_t longest_row_fault =
    longest_line_fault > longest_sheet_note ? longest_line_fault
                                            : longest_sheet_note;

// The records of a sheet kept while its birth dates do not yet tell which
// order they are written in: from the first date that reads two ways on,
// until a date that reads one way alone tells it, so that the first rows
// too read their dates in the order the column shows. Only the first
// most_held_records - 1 records may tell it.
inline constexpr std::size_t held_text_room = 64 * 1024;
inline constexpr std::size_t most_held_records = 1024;
struct held_records {
  char text[held_text_room];
  sheet_record records[most_held_records];
};

// The rooms an input is read in, the caller's, and how it is read. Set
// them, then call start_stream.
struct stream_rooms {
  line_splitter* source;  // handed each block by the caller
  table_join* join;       // the table's, which may take several inputs
  sheet_reader* sheet;    // null for a list
  list_scratch* scratch;  // a list's
  char* fault_text;       // longest_row_fault bytes
  // A sheet's records while its dates' order is not known; null where
  // records are handed over whole, which read their dates as they come.
  held_records* held;
};

struct table_stream {
  stream_rooms rooms;
  list_form form;
  bool cells;       // a list's lines are copied cells
  bool hands_over;  // the caller makes the bulk of the rows itself
  // What is still to be said, in this order, before the next record.
  // The first block's kind is known to be text; set it for records handed
  // over whole.
  bool checked_kind;
  std::size_t next_note;  // of the sheet's last step
  bool no_date_to_say;
  bool refused;
  bool titles_taken;  // and still to join the table
  bool ended;
  bool deciding;             // the sheet's dates are still to tell their order
  bool order_to_say;         // the order they told is still to be given
  bool hand_over_due;        // the titles step is to be given once they told
  std::size_t records_read;  // while deciding
  std::size_t held_count;    // records held, the first next_held made
  std::size_t next_held;
  std::size_t held_size;  // bytes of their text
  date_order told_order;  // with stream_step::date_order
  long long told_row;
  long long rows;   // rows written; the caller sets it 0 when it wishes
  file_kind kind;   // with stream_step::not_text
  row_fault fault;  // with stream_step::fault
};

// Begins reading an input of `form` in `rooms`: a sheet of `separator`
// ('\t' for a sheet of tabs, '\0' to choose it from its first records)
// chosen by `settings`, or a list whose lines are `cells` if so; with
// `hands_over`, the stream gives stream_step::lines for a list and stops
// after the titles of a sheet.
void start_stream(table_stream& stream, const stream_rooms& rooms,
                  const list_form& form, bool cells, bool hands_over,
                  const sheet_settings& settings, char separator,
                  bool had_mark);

// Writes the rows of what the source holds to `to`, which has `room` bytes
// (at least longest_sheet_row for a sheet, longest_row for a list), until
// something needs the caller; `written` says how many bytes.
stream_step next_stream_step(table_stream& stream, char* to, std::size_t room,
                             std::size_t& written);

// Takes `record`, line `number` of a sheet handed over whole, as a
// console's line, writing its row to `to` (longest_sheet_row bytes) and
// setting `written`; next_stream_step then says what it met, and asks for
// input when it is done. The first record gives the titles and their
// separator, as they alone tell it.
void take_stream_record(table_stream& stream, std::string_view record,
                        long long number, char* to, std::size_t& written);

// The fault of a line too long to be a name, line `number` of a list or
// row `row` of a sheet, with its text in `to` (longest_line_fault bytes).
row_fault too_long_fault(long long number, long long row, char* to);

// The fault of `line`, a list's line `number`, which has one, with its
// text in `to` (longest_line_fault bytes).
row_fault line_fault_of(const list_line& line, long long number, char* to);

// The fault of `note` of `sheet`'s last step, with its text in `to`
// (longest_sheet_note bytes).
row_fault note_fault(const sheet_layout& sheet, const sheet_note& note,
                     char* to);

}  // namespace numerology::internal
