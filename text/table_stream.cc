#include "text/table_stream.h"

#include <cstring>

namespace numerology::internal {

namespace {

// Gives the fault of the next of the sheet's last step's notes, if any is
// left.
bool has_note_to_say(table_stream& stream) {
  const sheet_reader& sheet = *stream.rooms.sheet;
  if (stream.next_note >= sheet.note_count) return false;
  stream.fault = note_fault(sheet, sheet.notes[stream.next_note++],
                            stream.rooms.fault_text);
  return true;
}

// Takes what a step of the sheet did, to be said before its next record.
void take_sheet_step(table_stream& stream, sheet_step step) {
  sheet_reader& sheet = *stream.rooms.sheet;
  stream.next_note = 0;
  switch (step) {
    case sheet_step::row:
      ++stream.rows;
      break;
    case sheet_step::titles:
      stream.titles_taken = true;
      stream.no_date_to_say =
          sheet.columns_problem == columns_fault::no_date_column;
      break;
    case sheet_step::refused:
      stream.refused = true;
      break;
    case sheet_step::stopped:
      stream.ended = true;
      break;
    case sheet_step::end:
      stream.ended = true;
      join_sheet_end(*stream.rooms.join, sheet);
      break;
    case sheet_step::needs_input:
      break;
  }
}

// Makes the row of `record` of the sheet at `to` + `written`.
void make_row(table_stream& stream, const sheet_record& record, char* to,
              std::size_t& written) {
  sheet_reader& sheet = *stream.rooms.sheet;
  written += make_sheet_row(sheet, sheet, record, to + written);
  stream.next_note = 0;
  ++stream.rows;
}

// Keeps `record` until its row is made, its text copied.
void hold(table_stream& stream, sheet_record record) {
  held_records& held = *stream.rooms.held;
  if (!record.text.empty()) {
    char* const text = held.text + stream.held_size;
    std::memcpy(text, record.text.data(), record.text.size());
    record.text = {text, record.text.size()};
    stream.held_size += record.text.size();
  }
  held.records[stream.held_count++] = record;
}

// Takes `record` while the sheet's dates have not told their order: a date
// that reads one way alone tells it, for the rows held and all after; a
// record after one that reads two ways is held; another's row is made at
// `to` + `written`. Past the first most_held_records - 1 records, or once
// the room to hold them is spent, the dates are read as they come, from
// the records held on.
void decide(table_stream& stream, const sheet_record& record, char* to,
            std::size_t& written) {
  sheet_reader& sheet = *stream.rooms.sheet;
  bool reads_two_ways = false;
  const date_order told = order_told(sheet, sheet, record, reads_two_ways);
  if (told != date_order::unknown) {
    sheet.settings.form.order = told;
    stream.deciding = false;
    stream.order_to_say = true;
    stream.told_order = told;
    stream.told_row = record.row;
  }
  // Only the first records may tell it: the rest are made on two threads.
  if (++stream.records_read + 1 >= most_held_records) stream.deciding = false;
  if (stream.held_count == 0 && !reads_two_ways) {
    make_row(stream, record, to, written);
    return;
  }
  // The last place and longest_record bytes are kept for the record that
  // ends the holding, whatever it is.
  const bool room_left =
      stream.held_count + 1 < most_held_records &&
      stream.held_size + record.text.size() + longest_record <= held_text_room;
  if (!room_left) stream.deciding = false;
  hold(stream, record);
}

// The next step of a sheet: what its last step left to say, then its next
// record.
stream_step sheet_stream_step(table_stream& stream, char* to, std::size_t room,
                              std::size_t& written) {
  sheet_reader& sheet = *stream.rooms.sheet;
  for (;;) {
    if (has_note_to_say(stream)) return stream_step::fault;
    if (stream.no_date_to_say) {
      stream.no_date_to_say = false;
      return stream_step::no_date;
    }
    if (stream.refused) {
      stream.refused = false;
      stream.ended = true;
      return stream_step::refused;
    }
    if (stream.titles_taken) {
      if (room - written < longest_sheet_row) return stream_step::full;
      std::size_t size = 0;
      stream.titles_taken = false;
      if (!join_titles(*stream.rooms.join, sheet, to + written, size)) {
        stream.ended = true;
        return stream_step::other_titles;
      }
      written += size;
      stream.deciding = stream.rooms.held && sheet.settings.form.profile &&
                        sheet.settings.form.order == date_order::unknown &&
                        sheet.columns.has_date_column;
      stream.hand_over_due = stream.hands_over;
    }
    if (stream.order_to_say) {
      stream.order_to_say = false;
      return stream_step::date_order;
    }
    // The rows held are made once the dates told their order, or could not.
    if (!stream.deciding && stream.next_held < stream.held_count) {
      if (room - written < longest_sheet_row) return stream_step::full;
      make_row(stream, stream.rooms.held->records[stream.next_held++], to,
               written);
      continue;
    }
    if (stream.deciding) {
      if (room - written < longest_sheet_row) return stream_step::full;
      sheet_record record;
      const record_step step =
          next_sheet_record(sheet, *stream.rooms.source, record);
      if (step == record_step::needs_input) return stream_step::needs_input;
      if (step == record_step::end) {
        stream.deciding = false;  // the held rows, then the sheet's end
      } else {
        decide(stream, record, to, written);
      }
      continue;
    }
    if (stream.hand_over_due) {
      stream.hand_over_due = false;
      return stream_step::titles;
    }
    if (stream.ended) return stream_step::end;
    if (room - written < longest_sheet_row) return stream_step::full;
    sheet.had_mark = stream.rooms.source->had_mark;
    std::size_t size = 0;
    const sheet_step step =
        next_sheet_step(sheet, *stream.rooms.source, to + written, size);
    written += size;
    if (step == sheet_step::needs_input) return stream_step::needs_input;
    take_sheet_step(stream, step);
  }
}

// The next step of a list: its next lines' rows.
template <bool cells>
stream_step list_stream_step(table_stream& stream, char* to, std::size_t room,
                             std::size_t& written) {
  if (stream.hands_over) return stream_step::lines;
  line_splitter& source = *stream.rooms.source;
  for (;;) {
    if (room - written < longest_row) return stream_step::full;
    std::string_view line;
    const line_step step = next_line(source, line);
    const long long number = source.line_number;
    switch (step) {
      case line_step::needs_input:
        return stream_step::needs_input;
      case line_step::end:
        return stream_step::end;
      case line_step::too_long:
        written += write_too_long_row(stream.form, number, to + written);
        ++stream.rows;
        stream.fault = too_long_fault(number, 0, stream.rooms.fault_text);
        return stream_step::fault;
      case line_step::line:
        break;
    }
    const list_line result =
        cells ? write_cells_row(stream.form, *stream.rooms.scratch, line,
                                number, to + written)
              : write_list_row(stream.form, *stream.rooms.scratch, line, number,
                               to + written);
    written += result.row_size;
    if (result.row_size > 0) ++stream.rows;
    if (result.fault != line_fault::none) {
      stream.fault = line_fault_of(result, number, stream.rooms.fault_text);
      return stream_step::fault;
    }
  }
}

}  // namespace

void start_stream(table_stream& stream, const stream_rooms& rooms,
                  const list_form& form, bool cells, bool hands_over,
                  const sheet_settings& settings, char separator,
                  bool had_mark) {
  stream = {};
  stream.rooms = rooms;
  stream.form = form;
  stream.cells = cells;
  stream.hands_over = hands_over;
  if (rooms.sheet) {
    rooms.sheet->settings = settings;
    start_sheet(*rooms.sheet, separator, had_mark);
  }
}

stream_step next_stream_step(table_stream& stream, char* to, std::size_t room,
                             std::size_t& written) {
  written = 0;
  if (!stream.checked_kind) {
    const line_splitter& source = *stream.rooms.source;
    // Nothing is known of the input before its first block.
    if (source.encoding == text_encoding::unknown && !source.ended) {
      return stream_step::needs_input;
    }
    stream.checked_kind = true;
    stream.kind = kind_of_input(source.encoding, source.text);
    if (stream.kind != file_kind::text) {
      stream.ended = true;
      return stream_step::not_text;
    }
  }
  if (stream.rooms.sheet) return sheet_stream_step(stream, to, room, written);
  if (stream.ended) return stream_step::end;
  return stream.cells ? list_stream_step<true>(stream, to, room, written)
                      : list_stream_step<false>(stream, to, room, written);
}

void take_stream_record(table_stream& stream, std::string_view record,
                        long long number, char* to, std::size_t& written) {
  take_sheet_step(stream, take_sheet_record(*stream.rooms.sheet, record, number,
                                            number, to, written));
}

row_fault too_long_fault(long long number, long long row, char* to) {
  list_line too_long{};
  too_long.fault = line_fault::name_too_long;
  const std::size_t size = write_line_fault(too_long, to);
  return {number, row, {}, {to, size}, fault_reason::long_name};
}

row_fault line_fault_of(const list_line& line, long long number, char* to) {
  const std::size_t size = write_line_fault(line, to);
  return {number, 0, {}, {to, size}, reason_of_fault(line)};
}

row_fault note_fault(const sheet_layout& sheet, const sheet_note& note,
                     char* to) {
  const std::size_t size = write_sheet_note(sheet, note, to);
  return {note.line, note.row, note.person, {to, size}, reason_of_note(note)};
}

}  // namespace numerology::internal
