#include "table/sheet_batch.h"

#include <algorithm>
#include <cstring>

#include "system/second_thread.h"

namespace numerology::internal {

namespace {

static_assert(name_fault_room + longest_name < back_note_room);

// How a fault is kept in the batch: this, then its person, then its words,
// and the next fault on an 8-byte boundary.
struct note_place {
  long long line;
  long long row;
  std::uint32_t text_size;
  std::uint8_t person_size;
  fault_reason kind;
};
static_assert(sizeof(note_place) <= 24);

constexpr std::size_t aligned(std::size_t size) { return (size + 7) / 8 * 8; }

// Keeps the faults of the record just made at `to`; returns their size.
std::size_t keep_notes(sheet_batch& batch, char* to) {
  const sheet_scratch& scratch = batch.back_scratch;
  std::size_t size = 0;
  for (std::size_t at = 0; at < scratch.note_count; ++at) {
    const sheet_note& note = scratch.notes[at];
    const std::size_t text_size =
        write_sheet_note(*batch.back_layout, note, batch.note_text);
    const note_place place{
        note.line, note.row, static_cast<std::uint32_t>(text_size),
        static_cast<std::uint8_t>(note.person.size()), reason_of_note(note)};
    char* const start = to + size;
    std::memcpy(start, &place, sizeof place);
    char* end = start + sizeof place;
    if (!note.person.empty()) {
      std::memcpy(end, note.person.data(), note.person.size());
    }
    end += note.person.size();
    std::memcpy(end, batch.note_text, text_size);
    end += text_size;
    size += aligned(static_cast<std::size_t>(end - start));
  }
  return size;
}

// Makes the rows of records [first, end) of `batch` at the end of its back,
// then their faults.
void make_chunk(sheet_batch& batch, std::size_t first, std::size_t end) {
  back_chunk& chunk = batch.chunks[batch.chunk_count++];
  chunk.start = batch.back_size;
  std::size_t size = 0;
  std::size_t notes_size = 0;
  for (std::size_t at = first; at < end; ++at) {
    size += make_sheet_row(*batch.back_layout, batch.back_scratch,
                           batch.records[at], batch.back + chunk.start + size);
    if (batch.back_scratch.note_count > 0) {
      notes_size += keep_notes(batch, batch.notes + notes_size);
    }
  }
  chunk.rows_size = size;
  if (notes_size > 0) {
    std::memcpy(batch.back + chunk.start + size, batch.notes, notes_size);
  }
  chunk.end = chunk.start + size + notes_size;
  batch.back_size = chunk.end;
}

// claim_back's `fits`: the records of a chunk whose rows and faults fit in
// `free` bytes.
struct fits_in {
  const sheet_batch& batch;
  std::size_t free;
  std::size_t needed = 0;
  void restart() { needed = 0; }
  bool operator()(std::size_t record) {
    if (needed + batch.rooms[record] > free) return false;
    needed += batch.rooms[record];
    return true;
  }
};

// The second thread's task: chunks from the back of the batch, while they
// fit.
void make_back_rows(void* context) {
  sheet_batch& batch = *static_cast<sheet_batch*>(context);
  std::size_t first = 0;
  std::size_t end = 0;
  while (batch.chunk_count < std::size(batch.chunks) &&
         claim_back(batch.claims, chunk_records,
                    fits_in{batch, sizeof batch.back - batch.back_size}, first,
                    end)) {
    make_chunk(batch, first, end);
  }
}

// Adds `record`, its text copied.
void add_record(sheet_batch& batch, const sheet_layout& layout,
                sheet_record record) {
  if (record.step == record_step::too_long) record.text = {};
  if (!record.text.empty()) {
    char* const copy = batch.text + batch.text_size;
    std::memcpy(copy, record.text.data(), record.text.size());
    batch.text_size += record.text.size();
    record.text = {copy, record.text.size()};
  }
  batch.rooms[batch.count] = static_cast<std::uint32_t>(
      sheet_row_room(layout, record.text) + notes_room(record.text.size()));
  batch.records[batch.count++] = record;
}

}  // namespace

batch_end fill_sheet_batch(sheet_batch& batch, sheet_reader& sheet,
                           line_reader& reader) {
  bool has_read = false;
  // Room for one more record, whatever its size.
  while (batch.count < sheet_batch_capacity &&
         sizeof batch.text - batch.text_size >= longest_record + 2) {
    sheet_record record;
    switch (next_sheet_record(sheet, reader, record)) {
      case record_step::needs_input:
        if (batch.count > 0 || has_read) return batch_end::more;
        if (!fill_line_reader(reader)) return batch_end::read_error;
        has_read = true;
        break;
      case record_step::end:
        return batch_end::end;
      default:
        add_record(batch, sheet, record);
        break;
    }
  }
  return batch_end::more;
}

void start_sheet_batch(sheet_batch& batch, const sheet_layout& layout) {
  batch.back_layout = &layout;
  batch.back_size = 0;
  batch.chunk_count = 0;
  // Nothing is claimed from the back unless the second thread starts.
  reset_claims(batch.claims, batch.count);  // before the thread starts
  if (batch.count >= fewest_shared_records) {
    start_on_second_thread(make_back_rows, &batch);
  }
}

void finish_sheet_batch(sheet_batch& batch) {
  if (batch.count >= fewest_shared_records) wait_for_second_thread();
  batch.count = 0;
  batch.text_size = 0;
}

std::size_t read_back_note(const sheet_batch& batch, std::size_t at,
                           back_note& note) {
  note_place place;
  std::memcpy(&place, batch.back + at, sizeof place);
  const char* const person = batch.back + at + sizeof place;
  note = {place.line,
          place.row,
          place.kind,
          {person, place.person_size},
          {person + place.person_size, place.text_size}};
  return at + aligned(sizeof place + place.person_size + place.text_size);
}

}  // namespace numerology::internal
