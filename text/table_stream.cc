#include "text/table_stream.h"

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
      if (stream.hands_over) return stream_step::titles;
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
