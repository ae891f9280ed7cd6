#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "system/line_reader.h"
#include "table/list_batch.h"
#include "table/sheet_batch.h"
#include "text/list_rows.h"
#include "text/sheet_rows.h"
#include "text/table_reading.h"
#include "text/table_stream.h"

namespace numerology::internal {

// numerology-table's engine: the rows of lists and sheets, read from a
// descriptor or typed at a console, made on two cores and written in large
// blocks. What goes wrong is handed to the front end, which words it.

// Rows wait here, and go out in one write when it fills or before the
// engine waits for more input.
inline constexpr std::size_t row_room = 256 * 1024;

// What a table works in, too large for the stack. Taken zeroed from calloc,
// which makes an aggregate (an implicit-lifetime type) with every member
// zero, the state its parts begin from: so each run starts afresh with
// nothing reset by hand, and, as for a program's zeroed data, a page is
// touched only once it is used.
struct table_room {
  char pending_rows[row_room];
  // Room for a list's rows with another separator: a name may gain quotes.
  char separated_rows[2 * row_room];
  list_scratch scratch;
  // Room for why a line or a sheet's row has a fault, and for a sheet's
  // list of columns and what its titles do not tell.
  char fault_text[longest_row_fault];
  held_records held;  // a sheet's records while its dates tell their order
  char column_list[longest_column_list];
  char columns_text[longest_columns_words];
  sheet_reader sheet;  // the sheet being read
  // The lines of the list, or the records of the sheet, being read whose
  // rows are still to be made: one batch at work while the next is read.
  list_batch list_pair[2];
  sheet_batch sheet_pair[2];
};

// One input being read: its name in messages, and how it is read.
struct table_input {
  const char* name;
  list_form form;        // its code page included
  text_encoding named;   // the splitter's, if the user named one
  char sheet_separator;  // a sheet's, if its name tells it, else '\0'
};

// What the front end is told, to word it: each call is given `context`.
// Called for faults only, never for a row that has none. (Functions, not
// virtual ones: a musl build links no C++ runtime for their type data.)
struct table_voice {
  void* context;
  // True if a fault of `kind` is to be said; asked once for each.
  bool (*says)(void* context, fault_reason kind);
  // Says `fault` of `input`.
  void (*fault)(void* context, const table_input& input,
                const row_fault& fault);
  // Says what the titles of `sheet` do not tell, and its columns: a sheet
  // without a birth date column goes on, any other such sheet is refused.
  void (*columns)(void* context, const table_input& input,
                  const sheet_reader& sheet);
  // Says that `input`, whose titles are not the first sheet's, is refused.
  void (*other_titles)(void* context, const table_input& input);
  // Says that `input` is of `kind`, not text.
  void (*not_text)(void* context, const table_input& input, file_kind kind);
  // Says why the input named `name` could not be read: errno tells.
  void (*failure)(void* context, const char* name);
  // Says the order that a sheet's birth dates told, as `stream` holds it,
  // once the sheet is read.
  void (*date_order)(void* context, const table_input& input,
                     const table_stream& stream);
};

// A table being made: where its rows go, how they are written, and what it
// holds so far.
struct table_engine {
  table_room& room;
  table_voice voice;
  std::FILE* out;
  std::size_t read_size;         // of each read, at most largest_read
  char separator;                // of a list's CSV, if not the comma ('\0')
  std::string_view name_column;  // a sheet's, as chosen; empty: guessed
  std::string_view date_column;
  std::size_t pending = 0;  // bytes of room.pending_rows not yet written
  table_join join{};        // set its format, mark and profile before it starts
  std::string_view name_in_use_column{};  // a sheet's, as chosen; empty:
                                          // found by its title, if any
};

// Takes an input of `kind` into the table: the first makes it a table of
// its kind, and a list's header goes out. False if it cannot join.
bool join_table(table_engine& table, table_kind kind);

// Adds the rows of descriptor `file`, a list or a sheet.
void tabulate(table_engine& table, int file, const table_input& input,
              table_kind kind);

// Adds a row for each line typed at a Windows console `in`, each shown as
// soon as Enter is pressed; as a sheet, the first line holds the titles.
void tabulate_console(table_engine& table, std::FILE* in,
                      const table_input& input, table_kind kind);

// Adds what the table needs at its end, and writes every row still pending.
void end_table(table_engine& table);

// Writes the rows still pending, and flushes them.
void write_pending(table_engine& table);

}  // namespace numerology::internal
