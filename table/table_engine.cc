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
bool says(table_engine& table, fault_reason kind) {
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

// Says `fault` of `input` if the front end says faults of its reason.
void say_if_said(table_engine& table, const table_input& input,
                 const row_fault& fault) {
  if (says(table, fault.reason)) say_fault(table, input, fault);
}

// Adds the row of line `number` of a list, too long to be a name: empty, so
// that the lines after keep their places; and reports it.
void add_too_long_row(table_engine& table, const table_input& input,
                      long long number) {
  make_room(table, longest_row);
  table.pending += write_too_long_row(input.form, number,
                                      table.room.pending_rows + table.pending);
  say_if_said(table, input, too_long_fault(number, 0, table.room.fault_text));
}

// Adds the row of line `number` of a list, and reports its fault.
void add_row(table_engine& table, const table_input& input,
             std::string_view line, long long number) {
  make_room(table, longest_row);
  const list_line result =
      write_list_row(input.form, table.room.scratch, line, number,
                     table.room.pending_rows + table.pending);
  table.pending += result.row_size;
  if (result.fault != line_fault::none) {
    say_if_said(table, input,
                line_fault_of(result, number, table.room.fault_text));
  }
}

// Says the faults that the sheet's last step met.
void say_notes(table_engine& table, const table_input& input) {
  const sheet_reader& reader = table.room.sheet;
  for (std::size_t at = 0; at < reader.note_count; ++at) {
    say_if_said(table, input,
                note_fault(reader, reader.notes[at], table.room.fault_text));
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

// Begins the stream of `input` in the table's rooms: a sheet's if `sheet`.
void start_input_stream(table_engine& table, table_stream& stream,
                        line_splitter& source, const table_input& input,
                        bool sheet, bool hands_over) {
  // Records typed at a console are each shown as they come.
  start_stream(stream,
               {&source, &table.join, sheet ? &table.room.sheet : nullptr,
                &table.room.scratch, table.room.fault_text,
                hands_over ? &table.room.held : nullptr},
               input.form, false, hands_over,
               {input.form, table.name_column, table.date_column,
                table.name_in_use_column},
               input.sheet_separator, false);
}

// Takes the steps of `stream`, whose source is handed its blocks by
// `give_input` (false when it cannot be read, with errno telling why),
// until it ends or asks for input that `give_input` cannot give; then, for
// the bulk of a list's lines or of a sheet's records, `batch_rest`.
template <class GiveInput, class BatchRest>
void take_steps(table_engine& table, table_stream& stream,
                const table_input& input, GiveInput give_input,
                BatchRest batch_rest) {
  for (;;) {
    std::size_t size = 0;
    const stream_step step =
        next_stream_step(stream, table.room.pending_rows + table.pending,
                         row_room - table.pending, size);
    table.pending += size;
    switch (step) {
      case stream_step::full:
        write_pending(table);
        if (std::ferror(table.out)) return;
        break;
      case stream_step::fault:
        say_if_said(table, input, stream.fault);
        break;
      case stream_step::lines:
      case stream_step::titles:
        return batch_rest();
      case stream_step::no_date:
        table.voice.columns(table.voice.context, input, table.room.sheet);
        break;
      case stream_step::date_order:
        break;  // said at the input's end
      case stream_step::refused:
        return table.voice.columns(table.voice.context, input,
                                   table.room.sheet);
      case stream_step::other_titles:
        return table.voice.other_titles(table.voice.context, input);
      case stream_step::not_text:
        return table.voice.not_text(table.voice.context, input, stream.kind);
      case stream_step::needs_input:
        // The rows so far, before input that may wait for them.
        write_pending(table);
        if (std::ferror(table.out)) return;
        if (!give_input()) {
          return table.voice.failure(table.voice.context, input.name);
        }
        break;
      case stream_step::end:
        return;
    }
  }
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
  table_stream stream;
  const bool sheet = kind == table_kind::sheet;
  start_input_stream(table, stream, reader, input, sheet, true);
  take_steps(
      table, stream, input, [&] { return fill_line_reader(reader); },
      [&] {
        if (sheet) {
          tabulate_in_batches(table, input,
                              sheet_batches{table.room.sheet_pair, reader,
                                            input, table.room.sheet});
        } else {
          tabulate_in_batches(
              table, input, list_batches{table.room.list_pair, reader, input});
        }
      });
  if (stream.told_order != date_order::unknown) {
    table.voice.date_order(table.voice.context, input, stream);
  }
}

void tabulate_console(table_engine& table, std::FILE* in,
                      const table_input& input, table_kind kind) {
  entered_string_buffer line;
  line_splitter no_source;  // each record is handed over whole
  table_stream stream;
  start_input_stream(table, stream, no_source, input, kind == table_kind::sheet,
                     false);
  stream.checked_kind = true;
  const auto next_line = [&] {
    ++no_source.line_number;
    const long long number = no_source.line_number;
    switch (read_line(in, line)) {
      case line_outcome::stored:
        if (kind == table_kind::list) {
          add_row(table, input, line, number);
        } else {
          make_room(table, longest_sheet_row);
          std::size_t size = 0;
          take_stream_record(stream, line, number,
                             table.room.pending_rows + table.pending, size);
          table.pending += size;
        }
        return true;
      case line_outcome::too_long:
        if (kind == table_kind::list) {
          add_too_long_row(table, input, number);
        } else {
          say_if_said(
              table, input,
              too_long_fault(number, table.room.sheet.has_titles ? number : 0,
                             table.room.fault_text));
        }
        return true;
      case line_outcome::end_of_input:
        no_source.ended = true;
        return true;
      case line_outcome::read_error:
        break;
    }
    return false;
  };
  take_steps(table, stream, input, next_line, [] {});
}

void end_table(table_engine& table) {
  make_room(table, longest_sheet_row);
  table.pending +=
      write_table_end(table.join, table.room.pending_rows + table.pending);
  write_pending(table);
}

}  // namespace numerology::internal
