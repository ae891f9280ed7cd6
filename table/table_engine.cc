#include "table/table_engine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "system/output_check.h"
#include "system/platform.h"
#include "text/row_writer.h"

namespace numerology::internal {

namespace {

// True if the front end says a fault of `kind`.
bool says(table_engine& table, message_kind kind) {
  return table.voice.says(table.voice.context, kind);
}

// Has the front end say `fault` of `input`.
void say_fault(table_engine& table, const table_input& input,
               const row_fault& fault) {
  table.voice.fault(table.voice.context, input, fault);
}

// Writes `rows` of the table, a list's with the separator asked for.
void write_rows(table_engine& table, std::string_view rows) {
  const char separator = table.separator;
  if (separator != '\0' && separator != ',' &&
      table.join.kind == table_kind::list) {
    for (std::size_t at = 0; at < rows.size();) {
      // Whole rows, at most row_room bytes at a time.
      std::size_t end = std::min(rows.size(), at + row_room);
      if (end < rows.size()) end = rows.rfind('\n', end - 1) + 1;
      const std::size_t size = separate_list_rows(
          rows.substr(at, end - at), separator, table.room.separated_rows);
      write_text(table.out, {table.room.separated_rows, size});
      at = end;
    }
    return;
  }
  write_text(table.out, rows);
}

// Makes room for a row of up to `size` bytes.
void make_room(table_engine& table, std::size_t size) {
  if (row_room - table.pending < size) write_pending(table);
}

// Says that the name of line `number`, or of a sheet's `row`, is too long.
void say_too_long(table_engine& table, const table_input& input,
                  long long number, long long row = 0) {
  if (!says(table, message_kind::long_name)) return;
  list_line too_long{};
  too_long.fault = line_fault::name_too_long;
  const std::size_t size =
      write_line_fault(too_long, table.room.line_fault_text);
  say_fault(table, input,
            {number,
             row,
             {},
             {table.room.line_fault_text, size},
             message_kind::long_name});
}

// Adds the row of line `number` of a list, too long to be a name: empty, so
// that the lines after keep their places; and reports it.
void add_too_long_row(table_engine& table, const table_input& input,
                      long long number) {
  make_room(table, longest_row);
  table.pending += write_too_long_row(input.form, number,
                                      table.room.pending_rows + table.pending);
  say_too_long(table, input, number);
}

// Adds the row of line `number` of a list, and reports its fault.
void add_row(table_engine& table, const table_input& input,
             std::string_view line, long long number) {
  make_room(table, longest_row);
  const list_line result =
      write_list_row(input.form, table.room.scratch, line, number,
                     table.room.pending_rows + table.pending);
  const message_kind kind = kind_of_fault(result);
  if (result.fault != line_fault::none && says(table, kind)) {
    const std::size_t size =
        write_line_fault(result, table.room.line_fault_text);
    table.voice.fault(
        table.voice.context, input,
        {number, 0, {}, {table.room.line_fault_text, size}, kind});
  }
  table.pending += result.row_size;
}

// Says the faults that the sheet's last step met.
void say_notes(table_engine& table, const table_input& input) {
  const sheet_reader& reader = table.room.sheet;
  for (std::size_t at = 0; at < reader.note_count; ++at) {
    const sheet_note& note = reader.notes[at];
    const message_kind kind = kind_of_note(note);
    if (!says(table, kind)) continue;
    const std::size_t size =
        write_sheet_note(reader, note, table.room.note_text);
    table.voice.fault(
        table.voice.context, input,
        {note.line, note.row, note.person, {table.room.note_text, size}, kind});
  }
}

// True if the titles of the sheet may join the table: they are those of the
// table's first sheet, whose header goes out, and whose form the rows take.
bool joins_sheets(table_engine& table, const table_input& input) {
  if (!table.join.has_first_titles) make_room(table, longest_sheet_row);
  std::size_t size = 0;
  const bool joins = join_titles(table.join, table.room.sheet,
                                 table.room.pending_rows + table.pending, size);
  table.pending += size;
  if (joins) return true;
  table.voice.other_titles(table.voice.context, input);
  return false;
}

// Begins a sheet of `input`, its records split at `separator` ('\0' while
// the records tell it).
void start_input_sheet(table_engine& table, const table_input& input,
                       char separator, bool had_mark) {
  table.room.sheet.settings = {input.form, table.name_column, table.date_column,
                               table.name_in_use_column};
  start_sheet(table.room.sheet, separator, had_mark);
}

// Takes the outcome of a step of the sheet, whose row is pending: says its
// faults and, for its titles, what they do not tell. False when the sheet
// is read no further.
bool takes_step(table_engine& table, const table_input& input,
                sheet_step step) {
  say_notes(table, input);
  switch (step) {
    case sheet_step::titles:
      if (table.room.sheet.columns_problem == columns_fault::no_date_column) {
        table.voice.columns(table.voice.context, input, table.room.sheet);
      }
      return joins_sheets(table, input);
    case sheet_step::refused:
      table.voice.columns(table.voice.context, input, table.room.sheet);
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
void tabulate_in_batches(table_engine& table, const table_input& input,
                         Batches batches) {
  const bool read_ahead = reads_without_waiting(batches.reader.file);
  auto* current = &batches.items[0];
  auto* next = &batches.items[1];
  int read_error = 0;
  write_pending(table);  // the rows so far, before input that may wait
  const auto fill = [&](auto& batch) {
    const batch_end end = batches.fill(batch);
    if (end == batch_end::read_error) read_error = errno;
    return end;
  };
  batch_end end = fill(*current);
  batches.start(*current);
  for (;;) {
    if (read_ahead && end == batch_end::more) end = fill(*next);
    batches.add_rows(table, *current, read_ahead ? next : nullptr);
    if (std::ferror(table.out)) {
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
    table.voice.failure(table.voice.context, input.name);
  }
}

// Says the faults of the second thread's records in `batch`, in their order.
void say_back_notes(table_engine& table, const table_input& input,
                    const sheet_batch& batch) {
  for (std::size_t chunk = batch.chunk_count; chunk-- > 0;) {
    const back_chunk& made = batch.chunks[chunk];
    for (std::size_t at = made.start + made.rows_size; at < made.end;) {
      back_note note;
      at = read_back_note(batch, at, note);
      if (!says(table, note.kind)) continue;
      table.voice.fault(
          table.voice.context, input,
          {note.line, note.row, note.person, note.text, note.kind});
    }
  }
}

// Makes the rows of the caller's part of `batch`, then waits for the second
// thread's part; `next`, if not null, is started before they are written,
// so that the second thread works on it meanwhile.
void add_sheet_batch_rows(table_engine& table, const table_input& input,
                          sheet_batch& batch, sheet_batch* next) {
  sheet_reader& reader = table.room.sheet;
  std::size_t first = 0;
  std::size_t end = 0;
  while (claim_front(batch, first, end)) {
    for (std::size_t at = first; at < end; ++at) {
      make_room(table, longest_sheet_row);
      table.pending += make_sheet_row(reader, reader, batch.records[at],
                                      table.room.pending_rows + table.pending);
      say_notes(table, input);
    }
  }
  finish_sheet_batch(batch);
  if (next) start_sheet_batch(*next, reader);
  // The chunks' rows go out in blocks, not a write each.
  for (std::size_t chunk = batch.chunk_count; chunk-- > 0;) {
    const back_chunk& made = batch.chunks[chunk];
    const std::string_view rows(batch.back + made.start, made.rows_size);
    if (rows.size() > row_room - table.pending) write_pending(table);
    if (rows.size() > row_room) {
      write_text(table.out, rows);
    } else {
      std::memcpy(table.room.pending_rows + table.pending, rows.data(),
                  rows.size());
      table.pending += rows.size();
    }
  }
  write_pending(table);
  say_back_notes(table, input, batch);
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
  void add_rows(table_engine& table, sheet_batch& batch, sheet_batch* next) {
    add_sheet_batch_rows(table, input, batch, next);
  }
};

// Adds a row for each record of the sheet in `reader`: the titles and the
// record after them, which tells their separator, one step at a time, then
// the rest in batches.
void tabulate_sheet(table_engine& table, line_reader& reader,
                    const table_input& input) {
  start_input_sheet(table, input, input.sheet_separator, reader.had_mark);
  for (;;) {
    make_room(table, longest_sheet_row);
    std::size_t size = 0;
    const sheet_step step =
        next_sheet_step(table.room.sheet, reader,
                        table.room.pending_rows + table.pending, size);
    table.pending += size;
    if (!takes_step(table, input, step)) return;
    if (step == sheet_step::needs_input) {
      write_pending(table);
      if (std::ferror(table.out)) return;
      if (!fill_line_reader(reader))
        return table.voice.failure(table.voice.context, input.name);
    } else if (step == sheet_step::end) {
      join_sheet_end(table.join, table.room.sheet);
      return;
    } else if (table.room.sheet.has_titles) {
      return tabulate_in_batches(table, input,
                                 sheet_batches{table.room.sheet_pair, reader,
                                               input, table.room.sheet});
    }
  }
}

// Makes the rows of the caller's part of `batch`, then waits for the second
// thread's part; `next`, if not null, is started before they are written,
// so that the second thread works on it meanwhile.
void add_batch_rows(table_engine& table, const table_input& input,
                    list_batch& batch, list_batch* next) {
  std::size_t first = 0;
  std::size_t end = 0;
  while (claim_front(batch, first, end)) {
    for (std::size_t at = first; at < end; ++at) {
      const long long number = batch.first_number + static_cast<long long>(at);
      if (is_too_long(batch, at)) {
        add_too_long_row(table, input, number);
      } else {
        add_row(table, input, batch.lines[at], number);
      }
    }
  }
  const back_rows back = finish_batch(batch);
  if (next) start_batch(*next, input.form);
  write_pending(table);
  if (!back.rows.empty()) write_rows(table, back.rows);
  for (std::size_t at = 0; at < back.fault_count; ++at) {
    const numbered_fault& fault = back.faults[at];
    if (says(table, fault.kind)) {
      table.voice.fault(
          table.voice.context, input,
          {fault.number, 0, {}, {fault.text, fault.size}, fault.kind});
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
  void add_rows(table_engine& table, list_batch& batch, list_batch* next) {
    add_batch_rows(table, input, batch, next);
  }
};

// Adds a row for each line of the list in `reader`.
void tabulate_list(table_engine& table, line_reader& reader,
                   const table_input& input) {
  tabulate_in_batches(table, input,
                      list_batches{table.room.list_pair, reader, input});
}

// Reads the first block of `reader`; false, and said, if it cannot be read
// or is no text: a workbook, a document or an image gives no rows.
bool reads_as_text(table_engine& table, line_reader& reader,
                   const table_input& input) {
  write_pending(table);  // the header, before input that may wait for it
  if (!fill_line_reader(reader)) {
    table.voice.failure(table.voice.context, input.name);
    return false;
  }
  const file_kind kind = kind_of_input(reader.encoding, reader.text);
  if (kind == file_kind::text) return true;
  table.voice.not_text(table.voice.context, input, kind);
  return false;
}

}  // namespace

void write_pending(table_engine& table) {
  write_rows(table, {table.room.pending_rows, table.pending});
  table.pending = 0;
  std::fflush(table.out);
}

bool join_table(table_engine& table, table_kind kind) {
  if (table.join.kind == table_kind::none) make_room(table, longest_row);
  std::size_t size = 0;
  const bool joins = join_input(table.join, kind,
                                table.room.pending_rows + table.pending, size);
  table.pending += size;
  return joins;
}

void tabulate(table_engine& table, int file, const table_input& input,
              table_kind kind) {
  line_reader reader;
  reader.file = file;
  reader.read_size = table.read_size;
  reader.named = input.named;
  if (!reads_as_text(table, reader, input)) return;
  if (kind == table_kind::sheet) {
    tabulate_sheet(table, reader, input);
  } else {
    tabulate_list(table, reader, input);
  }
}

void tabulate_console(table_engine& table, std::FILE* in,
                      const table_input& input, table_kind kind) {
  entered_string_buffer line;
  start_input_sheet(table, input, ',', false);
  for (long long number = 1;; ++number) {
    write_pending(table);
    if (std::ferror(table.out)) return;
    switch (read_line(in, line)) {
      case line_outcome::stored:
        if (kind == table_kind::list) {
          add_row(table, input, line, number);
        } else {
          make_room(table, longest_sheet_row);
          std::size_t size = 0;
          const sheet_step step =
              take_sheet_record(table.room.sheet, line, number, number,
                                table.room.pending_rows + table.pending, size);
          table.pending += size;
          if (!takes_step(table, input, step)) return;
        }
        break;
      case line_outcome::too_long:
        if (kind == table_kind::list) {
          add_too_long_row(table, input, number);
        } else {
          say_too_long(table, input, number,
                       table.room.sheet.has_titles ? number : 0);
        }
        break;
      case line_outcome::end_of_input:
        return;
      case line_outcome::read_error:
        return table.voice.failure(table.voice.context, input.name);
    }
  }
}

void end_table(table_engine& table) {
  make_room(table, longest_sheet_row);
  table.pending +=
      write_table_end(table.join, table.room.pending_rows + table.pending);
  write_pending(table);
}

}  // namespace numerology::internal
