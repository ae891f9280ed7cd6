#include "table/table_run.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/birth_date.h"
#include "core/name_tally.h"
#include "core/profile.h"
#include "core/utf8.h"
#include "system/command_line.h"
#include "system/output_check.h"
#include "system/platform.h"
#include "table/list_batch.h"
#include "table/sheet_batch.h"
#include "table/table_options.h"
#include "text/code_pages.h"
#include "text/column_choice.h"
#include "text/csv_reader.h"
#include "text/file_kind.h"
#include "text/list_rows.h"
#include "text/row_writer.h"
#include "text/sheet_rows.h"
#include "text/table_reading.h"

namespace numerology::internal {

namespace {

// Rows wait here, and go out in one write when it fills or before the
// program waits for more input.
constexpr std::size_t row_room = 256 * 1024;

// How many rows of each kind of message an input has had: the first ones
// are said in full, the rest counted, and one line at the input's end says
// how many more there were and what to do.
constexpr std::size_t said_in_full = 10;
struct message_counts {
  std::array<long long, message_kinds> rows;
};

// What a run works in, too large for the stack. It is taken zeroed from
// calloc, which makes an aggregate (an implicit-lifetime type) with every
// member zero, the state its parts begin from: so each run starts afresh
// with nothing reset by hand, and, as for a program's zeroed data, a page is
// touched only once it is used.
struct table_room {
  char pending_rows[row_room];
  // Room for a list's rows with --separator: a name may gain its quotes.
  char separated_rows[2 * row_room];
  list_scratch scratch;
  // Room for why a line or a sheet's row has a fault, and for a sheet's
  // list of columns.
  char line_fault_text[longest_line_fault];
  char note_text[longest_sheet_note];
  char column_list[longest_column_list];
  char columns_text[longest_columns_words];
  // The sheet being read.
  sheet_reader sheet;
  // The lines of the list, or the records of the sheet, being read whose
  // rows are still to be made: one batch at work while the next is read.
  list_batch list_pair[2];
  sheet_batch sheet_pair[2];
};

static_assert(std::is_aggregate_v<table_room> &&
              std::is_trivially_destructible_v<table_room>);

struct table_run {
  const table_options& options;
  std::FILE* in;
  std::FILE* out;
  std::FILE* err;
  std::size_t read_size;
  table_room& room;
  std::size_t pending = 0;  // bytes of room.pending_rows not yet written
  bool complete = true;     // every line so far got its row
  bool misused = false;     // a usage error ends the run
  message_counts counts{};  // of the input being read
  table_join join{};
};

// One input being read: its name in messages, and how its lines are read,
// its code page included.
struct table_input {
  const char* name;
  list_form form;
  text_encoding named;  // the splitter's, if --encoding names one
};

// The input named `name` as --encoding reads it, whose code page, if that
// names none, is `guessed`.
table_input input_of(const table_options& options, const char* name,
                     code_page guessed) {
  table_input input{name, {}, {}};
  input.form.format = options.format;
  input.form.profile = options.profile;
  input.form.fold_accents = options.fold_accents;
  input.form.order = options.order;
  input.named = read_in(options.encoding, guessed, input.form);
  return input;
}

// Writes `rows` of the table, a list's with the separator asked for.
void write_rows(table_run& run, std::string_view rows) {
  const char separator = run.options.separator;
  if (separator != '\0' && separator != ',' &&
      run.join.kind == table_kind::list) {
    for (std::size_t at = 0; at < rows.size();) {
      // Whole rows, at most row_room bytes at a time.
      std::size_t end = std::min(rows.size(), at + row_room);
      if (end < rows.size()) end = rows.rfind('\n', end - 1) + 1;
      const std::size_t size = separate_list_rows(
          rows.substr(at, end - at), separator, run.room.separated_rows);
      write_text(run.out, {run.room.separated_rows, size});
      at = end;
    }
    return;
  }
  write_text(run.out, rows);
}

void write_pending(table_run& run) {
  write_rows(run, {run.room.pending_rows, run.pending});
  run.pending = 0;
  std::fflush(run.out);
}

// Makes room for a row of up to `size` bytes.
void make_room(table_run& run, std::size_t size) {
  if (row_room - run.pending < size) write_pending(run);
}

// Begins a message about line `number` of a list, or, when `row` is not
// 0, about that row of a sheet and its person if known:
// "customers.csv: row 302 ('Ann Lee'): ".
void report_place(table_run& run, const table_input& input, long long number,
                  long long row = 0, std::string_view person = {}) {
  if (row == 0) {
    std::fprintf(run.err, "numerology-table: %s:%lld: ", input.name, number);
    return;
  }
  std::fprintf(run.err, "numerology-table: %s: row %lld", input.name, row);
  if (!person.empty()) {
    char quoted[longest_name];
    std::fputs(" ('", run.err);
    std::fwrite(quoted, 1, write_note_person(person, quoted), run.err);
    std::fputs("')", run.err);
  }
  std::fputs(": ", run.err);
}

// What the rows counted at the end are, for each kind of message.
constexpr std::string_view rows_of_kind[message_kinds] = {
    "",
    "whose dates read two ways: give --date-order dmy or mdy",
    "whose dates cannot be read",
    "whose names are longer than 127 bytes",
    "whose names have nothing that counts",
    "whose names hold letters of other scripts",
    ""};

// What the program adds to a message of `kind`: the option that helps.
std::string_view hint_of(message_kind kind) {
  if (kind == message_kind::two_way_date) return date_order_hint;
  if (kind == message_kind::sheet_titles) {
    return ": give --csv to read the input as a sheet";
  }
  return "";
}

// Writes the hint of `kind`, if it has one, to `err`.
void write_hint(std::FILE* err, message_kind kind) {
  const std::string_view hint = hint_of(kind);
  if (!hint.empty()) std::fwrite(hint.data(), 1, hint.size(), err);
}

// True if a message of `kind` is said in full; the row is counted either
// way, and makes the status 1.
bool says_in_full(table_run& run, message_kind kind) {
  run.complete = false;
  if (kind == message_kind::other || kind == message_kind::sheet_titles) {
    return true;
  }
  return ++run.counts.rows[static_cast<std::size_t>(kind)] <=
         static_cast<long long>(said_in_full);
}

// Says how many more rows of each kind the input had than were said.
void report_counted(table_run& run, const char* name, bool sheet) {
  for (std::size_t kind = 1; kind < message_kinds; ++kind) {
    const long long more =
        run.counts.rows[kind] - static_cast<long long>(said_in_full);
    if (more > 0) {
      std::fprintf(run.err, "numerology-table: %s: and %lld more %s %.*s\n",
                   name, more, sheet ? "rows" : "lines",
                   static_cast<int>(rows_of_kind[kind].size()),
                   rows_of_kind[kind].data());
    }
  }
  run.counts = {};
}

// Says that the name of line `number`, or of a sheet's `row`, is too long.
void report_too_long(table_run& run, const table_input& input, long long number,
                     long long row = 0) {
  if (!says_in_full(run, message_kind::long_name)) return;
  report_place(run, input, number, row);
  std::fputs("the name is longer than 127 bytes\n", run.err);
}

// Says why line `number` has no row, or one without its date's numbers.
void report_line_fault(table_run& run, const table_input& input,
                       long long number, std::string_view why,
                       message_kind kind) {
  report_place(run, input, number);
  std::fwrite(why.data(), 1, why.size(), run.err);
  write_hint(run.err, kind);
  std::fputc('\n', run.err);
  run.complete = false;
}

// Adds the row of line `number` of a list, too long to be a name: empty, so
// that the lines after keep their places; and reports it.
void add_too_long_row(table_run& run, const table_input& input,
                      long long number) {
  make_room(run, longest_row);
  run.pending += write_too_long_row(input.form, number,
                                    run.room.pending_rows + run.pending);
  report_too_long(run, input, number);
}

// Adds the row of line `number` of a list, and reports its fault.
void add_row(table_run& run, const table_input& input, std::string_view line,
             long long number) {
  make_room(run, longest_row);
  const list_line result =
      write_list_row(input.form, run.room.scratch, line, number,
                     run.room.pending_rows + run.pending);
  const message_kind kind = kind_of_fault(result);
  if (result.fault != line_fault::none && says_in_full(run, kind)) {
    const std::size_t size = write_line_fault(result, run.room.line_fault_text);
    report_line_fault(run, input, number, {run.room.line_fault_text, size},
                      kind);
  }
  run.pending += result.row_size;
}

void report_failure(table_run& run, const char* name) {
  std::fprintf(run.err, "numerology-table: %s: %s\n", name,
               std::strerror(errno));
  run.complete = false;
}

// True if an input of `kind` may join the table; the first input that
// does makes it a table of its kind, and a list's header goes out at once.
bool joins_table(table_run& run, table_kind kind, const char* name) {
  if (run.join.kind == table_kind::none) make_room(run, longest_row);
  std::size_t size = 0;
  const bool joins =
      join_input(run.join, kind, run.room.pending_rows + run.pending, size);
  run.pending += size;
  if (joins) return true;
  std::fprintf(run.err,
               "numerology-table: %s: a list and a CSV file have other "
               "columns: give each a table of its own\n",
               name);
  run.complete = false;
  return false;
}

// Says the faults that the sheet's last step met.
void report_notes(table_run& run, const table_input& input) {
  const sheet_reader& reader = run.room.sheet;
  for (std::size_t at = 0; at < reader.note_count; ++at) {
    const sheet_note& note = reader.notes[at];
    const message_kind kind = kind_of_note(note);
    if (!says_in_full(run, kind)) continue;
    report_place(run, input, note.line, note.row, note.person);
    const std::size_t size = write_sheet_note(reader, note, run.room.note_text);
    std::fwrite(run.room.note_text, 1, size, run.err);
    write_hint(run.err, kind);
    std::fputc('\n', run.err);
  }
}

// Says what the sheet's titles do not tell, how to choose, and its columns.
// A sheet refused for it ends the run as a usage error; one without a birth
// date column goes on.
void report_columns(table_run& run, const table_input& input) {
  const sheet_reader& reader = run.room.sheet;
  std::fprintf(run.err, "numerology-table: %s: ", input.name);
  columns_words words;
  say_columns_fault(reader, words);
  std::fwrite(run.room.columns_text, 1,
              write_columns_words(words, run.room.columns_text), run.err);
  const bool name = reader.columns_problem == columns_fault::name_doubt;
  switch (reader.columns_problem) {
    case columns_fault::unknown_column:
      std::fputs("; ", run.err);
      break;
    case columns_fault::no_date_column:
      std::fputs(": choose it with --date-column; ", run.err);
      break;
    default:
      std::fprintf(run.err, "%s %s, by title or number; ",
                   (name ? reader.columns.name_doubt
                         : reader.columns.date_doubt) == column_doubt::no_column
                       ? ": choose it with"
                       : ": choose one with",
                   name ? "--name-column" : "--date-column");
      break;
  }
  std::fwrite(run.room.column_list, 1,
              write_column_list(reader, run.room.column_list), run.err);
  std::fputc('\n', run.err);
  if (reader.columns_problem == columns_fault::no_date_column) {
    run.complete = false;
    return;
  }
  say_try_help(table_words, run.err);
  run.misused = true;
}

// True if the titles of the sheet may join the table: they are those of the
// table's first sheet, whose header goes out, and whose form the rows take.
bool joins_sheets(table_run& run, const table_input& input) {
  if (!run.join.has_first_titles) make_room(run, longest_sheet_row);
  std::size_t size = 0;
  const bool joins = join_titles(run.join, run.room.sheet,
                                 run.room.pending_rows + run.pending, size);
  run.pending += size;
  if (joins) return true;
  std::fprintf(run.err,
               "numerology-table: %s: its column titles are not those of the "
               "first CSV file: give it a table of its own\n",
               input.name);
  run.complete = false;
  return false;
}

// Begins a sheet of `input`, its records split at `separator` ('\0' while
// the records tell it).
void start_input_sheet(table_run& run, const table_input& input, char separator,
                       bool had_mark) {
  run.room.sheet.settings = {input.form, run.options.name_column,
                             run.options.date_column};
  start_sheet(run.room.sheet, separator, had_mark);
}

// Takes the outcome of a step of the sheet, whose row is pending: says its
// faults and, for its titles, what they do not tell. False when the sheet
// is read no further.
bool takes_step(table_run& run, const table_input& input, sheet_step step) {
  report_notes(run, input);
  switch (step) {
    case sheet_step::titles:
      if (run.room.sheet.columns_problem == columns_fault::no_date_column) {
        report_columns(run, input);
      }
      return joins_sheets(run, input);
    case sheet_step::refused:
      report_columns(run, input);
      return false;
    case sheet_step::stopped:
      return false;
    default:
      return true;
  }
}

// Adds a row for each item of `batches`' input, a batch at a time, on two
// cores. A file's next block is read while the second thread makes rows.
// Input that may have to wait for its lines, a pipe's or a terminal's, is
// read only once every row it gave is out: its writer may wait for them.
template <class Batches>
void tabulate_in_batches(table_run& run, const table_input& input,
                         Batches batches) {
  const bool read_ahead = reads_without_waiting(batches.reader.file);
  auto* current = &batches.items[0];
  auto* next = &batches.items[1];
  int read_error = 0;
  write_pending(run);  // the rows so far, before input that may wait
  const auto fill = [&](auto& batch) {
    const batch_end end = batches.fill(batch);
    if (end == batch_end::read_error) read_error = errno;
    return end;
  };
  batch_end end = fill(*current);
  batches.start(*current);
  for (;;) {
    if (read_ahead && end == batch_end::more) end = fill(*next);
    batches.add_rows(run, *current, read_ahead ? next : nullptr);
    if (std::ferror(run.out)) {
      batches.finish(*next);  // nothing of this input goes on meanwhile
      return;
    }
    if (!read_ahead) {
      if (end == batch_end::more) end = fill(*next);
      batches.start(*next);
    }
    if (next->count == 0 && end != batch_end::more) break;
    std::swap(current, next);
  }
  if (end == batch_end::read_error) {
    errno = read_error;
    report_failure(run, input.name);
  }
}

// Says the faults of the second thread's records in `batch`, in their order.
void report_back_notes(table_run& run, const table_input& input,
                       const sheet_batch& batch) {
  for (std::size_t chunk = batch.chunk_count; chunk-- > 0;) {
    const back_chunk& made = batch.chunks[chunk];
    for (std::size_t at = made.start + made.rows_size; at < made.end;) {
      back_note note;
      at = read_back_note(batch, at, note);
      if (!says_in_full(run, note.kind)) continue;
      report_place(run, input, note.line, note.row, note.person);
      std::fwrite(note.text.data(), 1, note.text.size(), run.err);
      write_hint(run.err, note.kind);
      std::fputc('\n', run.err);
    }
  }
}

// Makes the rows of the caller's part of `batch`, then waits for the second
// thread's part; `next`, if not null, is started before they are written,
// so that the second thread works on it meanwhile.
void add_sheet_batch_rows(table_run& run, const table_input& input,
                          sheet_batch& batch, sheet_batch* next) {
  sheet_reader& reader = run.room.sheet;
  std::size_t first = 0;
  std::size_t end = 0;
  while (claim_front(batch, first, end)) {
    for (std::size_t at = first; at < end; ++at) {
      make_room(run, longest_sheet_row);
      run.pending += make_sheet_row(reader, reader, batch.records[at],
                                    run.room.pending_rows + run.pending);
      report_notes(run, input);
    }
  }
  finish_sheet_batch(batch);
  if (next) start_sheet_batch(*next, reader);
  // The chunks' rows go out in blocks, not a write each.
  for (std::size_t chunk = batch.chunk_count; chunk-- > 0;) {
    const back_chunk& made = batch.chunks[chunk];
    const std::string_view rows(batch.back + made.start, made.rows_size);
    if (rows.size() > row_room - run.pending) write_pending(run);
    if (rows.size() > row_room) {
      write_text(run.out, rows);
    } else {
      std::memcpy(run.room.pending_rows + run.pending, rows.data(),
                  rows.size());
      run.pending += rows.size();
    }
  }
  write_pending(run);
  report_back_notes(run, input, batch);
}

// The batches of a sheet's records, for tabulate_in_batches.
struct sheet_batches {
  sheet_batch* items;
  line_reader& reader;
  const table_input& input;
  sheet_reader& sheet;
  batch_end fill(sheet_batch& batch) {
    return fill_sheet_batch(batch, sheet, reader);
  }
  void start(sheet_batch& batch) { start_sheet_batch(batch, sheet); }
  void finish(sheet_batch& batch) { finish_sheet_batch(batch); }
  void add_rows(table_run& run, sheet_batch& batch, sheet_batch* next) {
    add_sheet_batch_rows(run, input, batch, next);
  }
};

// Adds a row for each record of the sheet in `reader`: the titles and the
// record after them, which tells their separator, one step at a time, then
// the rest in batches.
void tabulate_sheet(table_run& run, line_reader& reader,
                    const table_input& input) {
  start_input_sheet(run, input, is_tab_sheet(input.name) ? '\t' : '\0',
                    reader.had_mark);
  for (;;) {
    make_room(run, longest_sheet_row);
    std::size_t size = 0;
    const sheet_step step = next_sheet_step(
        run.room.sheet, reader, run.room.pending_rows + run.pending, size);
    run.pending += size;
    if (!takes_step(run, input, step)) return;
    if (step == sheet_step::needs_input) {
      write_pending(run);
      if (std::ferror(run.out)) return;
      if (!fill_line_reader(reader)) return report_failure(run, input.name);
    } else if (step == sheet_step::end) {
      join_sheet_end(run.join, run.room.sheet);
      return;
    } else if (run.room.sheet.has_titles && !run.room.sheet.holds_record) {
      return tabulate_in_batches(
          run, input,
          sheet_batches{run.room.sheet_pair, reader, input, run.room.sheet});
    }
  }
}

// Makes the rows of the caller's part of `batch`, then waits for the second
// thread's part; `next`, if not null, is started before they are written,
// so that the second thread works on it meanwhile.
void add_batch_rows(table_run& run, const table_input& input, list_batch& batch,
                    list_batch* next) {
  std::size_t first = 0;
  std::size_t end = 0;
  while (claim_front(batch, first, end)) {
    for (std::size_t at = first; at < end; ++at) {
      const long long number = batch.first_number + static_cast<long long>(at);
      if (is_too_long(batch, at)) {
        add_too_long_row(run, input, number);
      } else {
        add_row(run, input, batch.lines[at], number);
      }
    }
  }
  const back_rows back = finish_batch(batch);
  if (next) start_batch(*next, input.form);
  write_pending(run);
  if (!back.rows.empty()) write_rows(run, back.rows);
  for (std::size_t at = 0; at < back.fault_count; ++at) {
    const numbered_fault& fault = back.faults[at];
    if (says_in_full(run, fault.kind)) {
      report_line_fault(run, input, fault.number, {fault.text, fault.size},
                        fault.kind);
    }
  }
}

// The batches of a list's lines, for tabulate_in_batches.
struct list_batches {
  list_batch* items;
  line_reader& reader;
  const table_input& input;
  batch_end fill(list_batch& batch) { return fill_batch(batch, reader); }
  void start(list_batch& batch) { start_batch(batch, input.form); }
  void finish(list_batch& batch) { finish_batch(batch); }
  void add_rows(table_run& run, list_batch& batch, list_batch* next) {
    add_batch_rows(run, input, batch, next);
  }
};

// Adds a row for each line of the list in `reader`.
void tabulate_list(table_run& run, line_reader& reader,
                   const table_input& input) {
  tabulate_in_batches(run, input,
                      list_batches{run.room.list_pair, reader, input});
}

// Reads the first block of `reader`; false, and said, if it cannot be read
// or is no text: a workbook, a document or an image gives no rows.
bool reads_as_text(table_run& run, line_reader& reader,
                   const table_input& input) {
  write_pending(run);  // the header, before input that may wait for it
  if (!fill_line_reader(reader)) {
    report_failure(run, input.name);
    return false;
  }
  const file_kind kind = kind_of_input(reader.encoding, reader.text);
  if (kind == file_kind::text) return true;
  char said[longest_not_text];
  const bool standard_input = std::strcmp(input.name, "-") == 0;
  std::fprintf(run.err, "numerology-table: %s is ",
               standard_input ? "standard input" : input.name);
  std::fwrite(said, 1, write_not_text(kind, said), run.err);
  std::fputc('\n', run.err);
  run.complete = false;
  return false;
}

// Adds the rows of descriptor `file`, a list or a sheet.
void tabulate(table_run& run, int file, const table_input& input,
              table_kind kind) {
  line_reader reader;
  reader.file = file;
  reader.read_size = run.read_size;
  reader.named = input.named;
  if (!reads_as_text(run, reader, input)) return;
  if (kind == table_kind::sheet) {
    tabulate_sheet(run, reader, input);
  } else {
    tabulate_list(run, reader, input);
  }
  report_counted(run, input.name, kind == table_kind::sheet);
}

// Adds a row for each line typed at a Windows console, each shown as soon
// as Enter is pressed; as a sheet, the first line holds the titles.
void tabulate_console(table_run& run, table_kind kind) {
  entered_string_buffer line;
  const table_input input = input_of(run.options, "-", code_page::windows_1252);
  start_input_sheet(run, input, ',', false);
  for (long long number = 1;; ++number) {
    write_pending(run);
    if (std::ferror(run.out)) return;
    switch (read_line(run.in, line)) {
      case line_outcome::stored:
        if (kind == table_kind::list) {
          add_row(run, input, line, number);
        } else {
          make_room(run, longest_sheet_row);
          std::size_t size = 0;
          const sheet_step step =
              take_sheet_record(run.room.sheet, line, number, number,
                                run.room.pending_rows + run.pending, size);
          run.pending += size;
          if (!takes_step(run, input, step)) return;
        }
        break;
      case line_outcome::too_long:
        if (kind == table_kind::list) {
          add_too_long_row(run, input, number);
        } else {
          report_too_long(run, input, number,
                          run.room.sheet.has_titles ? number : 0);
        }
        break;
      case line_outcome::end_of_input:
        return;
      case line_outcome::read_error:
        return report_failure(run, "-");
    }
  }
}

// Tabulates the file named `path`, or standard input for "-".
void tabulate_file(table_run& run, const char* path) {
  const table_kind kind =
      is_sheet(run.options, path) ? table_kind::sheet : table_kind::list;
  if (!joins_table(run, kind, path)) return;
  if (std::strcmp(path, "-") == 0) {
    if (reads_console(run.in)) {
      tabulate_console(run, kind);
      return report_counted(run, "-", kind == table_kind::sheet);
    }
    const table_input input =
        input_of(run.options, path, legacy_code_page_of(run.in));
    return tabulate(run, descriptor_of(run.in), input, kind);
  }
  const int file = open_to_read(path);
  if (file < 0) return report_failure(run, path);
  const table_input input =
      input_of(run.options, path, code_page::windows_1252);
  tabulate(run, file, input, kind);
  close_file(file);
}

// Tabulates one file that an operand named: a callback of for_each_file.
void tabulate_match(const char* path, void* run) {
  table_run& table = *static_cast<table_run*>(run);
  if (!std::ferror(table.out) && !table.misused) tabulate_file(table, path);
}

// Prints the table of every FILE operand, or of standard input.
void tabulate_all(table_run& run) {
  const std::span<char* const> files = run.options.files;
  // A table of lists has its header before the first line is read.
  const char* const first_input = files.empty() ? "-" : files[0];
  if (!is_sheet(run.options, first_input)) {
    joins_table(run, table_kind::list, first_input);
  }
  if (files.empty()) {
    tabulate_file(run, "-");
  } else {
    for (const char* file : files) {
      if (std::ferror(run.out) || run.misused) break;
      if (std::strcmp(file, "-") == 0) {
        tabulate_file(run, "-");
      } else if (for_each_file(file, tabulate_match, &run) == 0) {
        std::fprintf(run.err, "numerology-table: %s: no file matches\n", file);
        run.complete = false;
      }
    }
  }
  // A table of empty sheets still has the numbers' titles.
  if (!run.misused) {
    make_room(run, longest_sheet_row);
    run.pending +=
        write_table_end(run.join, run.room.pending_rows + run.pending);
  }
  write_pending(run);
}

}  // namespace

int run_numerology_table(int argc, char** argv, std::FILE* in, std::FILE* out,
                         std::FILE* err, std::size_t read_size) {
  const table_options options = parse_options(argc, argv);
  if (usage_error(options, err)) return 2;
  if (options.help) {
    char help[help_room];
    write_text(out, {help, write_help(table_words, help)});
    return output_was_written("numerology-table", out, err) ? 0 : 1;
  }
  if (options.version) {
    std::fputs("numerology-table " NUMEROLOGY_VERSION "\n", out);
    return output_was_written("numerology-table", out, err) ? 0 : 1;
  }
  // Given back by hand: a destructor would need C++'s unwinding, which a
  // musl build does not link.
  auto* const room =
      static_cast<table_room*>(std::calloc(1, sizeof(table_room)));
  if (!room) {
    std::fputs("numerology-table: out of memory\n", err);
    return 1;
  }
  const bool small_reads = read_size > 0 && read_size < largest_read;
  table_run run{options, in, out, err, small_reads ? read_size : largest_read,
                *room};
  run.join.format = options.format;
  run.join.byte_order_mark = options.byte_order_mark;
  run.join.profile = options.profile;
  tabulate_all(run);
  std::free(room);
  const bool written = output_was_written("numerology-table", out, err);
  if (run.misused) return 2;
  return run.complete && written ? 0 : 1;
}

}  // namespace numerology::internal
