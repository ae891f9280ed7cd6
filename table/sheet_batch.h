#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "system/line_reader.h"
#include "table/batch.h"
#include "text/code_pages.h"
#include "text/sheet_rows.h"

namespace numerology::internal {

// The records of a sheet gathered a batch at a time, once its titles are
// read, so that their rows are made on two cores as a list's are
// (table/list_batch.h): the caller takes chunks of records from the front,
// the second thread from the back, until they meet. The second thread's
// rows and faults wait in the batch and go out after the caller's, in the
// records' order.

// The most records a batch holds, how many a chunk takes at most, and the
// fewest that the second thread shares.
inline constexpr std::size_t sheet_batch_capacity = 8192;
inline constexpr std::size_t chunk_records = 64;
inline constexpr std::size_t fewest_shared_records = 1024;

// The most bytes that one of the second thread's faults takes in the batch
// besides the text of a date it quotes: its place, its person and its words.
inline constexpr std::size_t back_note_room = 24 + longest_name + 1 + 7 + 256;

// The most bytes that the faults of a record of `size` bytes take: a date
// a fault quotes is a field of the record, decoded.
constexpr std::size_t notes_room(std::size_t size) {
  return most_sheet_notes * back_note_room +
         std::min(code_page_room(size), longest_record) + date_note_room;
}

// What the second thread made of one chunk: its rows, then its faults, in
// the records' order.
struct back_chunk {
  std::size_t start;      // in `back`
  std::size_t rows_size;  // the rows, from start
  std::size_t end;        // the faults, from the rows' end
};

struct sheet_batch {
  // The records in order, their text copied to `text`.
  sheet_record records[sheet_batch_capacity]{};
  // The most bytes that each record's row and faults take.
  std::uint32_t rooms[sheet_batch_capacity]{};
  std::size_t count = 0;
  char text[512 * 1024]{};
  std::size_t text_size = 0;
  batch_claims claims;
  // The second thread's chunks, in the order it claimed them: from the back,
  // so the last is the first in the records' order. It claims no chunk whose
  // rooms might not fit.
  char back[2 * 1024 * 1024]{};
  std::size_t back_size = 0;
  back_chunk chunks[1024]{};
  std::size_t chunk_count = 0;
  // The second thread's own: the layout of the rows, the room for one
  // record's, and for one chunk's faults until they follow its rows.
  const sheet_layout* back_layout = nullptr;
  sheet_scratch back_scratch{};
  char note_text[longest_sheet_note]{};
  char notes[chunk_records * notes_room(longest_record + 2)]{};
};

// Adds the records of `sheet`, whose titles and the row after them are
// taken, from `reader` to the empty `batch`, until it is full or they run
// out. Reads a block only into an empty batch, and only once, so that a
// pipe's records get their rows before more is awaited. On read_error,
// errno tells why.
batch_end fill_sheet_batch(sheet_batch& batch, sheet_reader& sheet,
                           line_reader& reader);

// Starts the second thread on the back of `batch`, with the sheet's
// `layout`, which must stay as they are until finish_sheet_batch: unless the
// batch is small, or no thread can start, and the caller claims every
// record. One batch at a time.
void start_sheet_batch(sheet_batch& batch, const sheet_layout& layout);

// Claims the next chunk of records from the front, [first, end); false once
// every record is claimed.
inline bool claim_front(sheet_batch& batch, std::size_t& first,
                        std::size_t& end) {
  return claim_front(batch.claims, chunk_records, first, end);
}

// Waits for the second thread; what it made stays in `batch.chunks` until
// the batch is started again. The batch has no records after.
void finish_sheet_batch(sheet_batch& batch);

// One fault of the second thread's, with the words write_sheet_note gave it.
struct back_note {
  long long line;
  long long row;
  fault_reason kind;
  std::string_view person;
  std::string_view text;
};

// Reads the fault of `batch.back` at `at`; returns where the next begins.
std::size_t read_back_note(const sheet_batch& batch, std::size_t at,
                           back_note& note);

}  // namespace numerology::internal
