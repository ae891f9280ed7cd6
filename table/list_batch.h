#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "system/line_reader.h"
#include "table/batch.h"
#include "text/list_rows.h"

namespace numerology::internal {

// The lines of a list gathered a batch at a time, so that their rows are
// made on two cores: the caller takes chunks of lines from the front, the
// second thread from the back, until they meet. The second thread's rows
// wait in the batch, in the lines' order, and go out after the caller's,
// while the second thread may already work on the next batch.

// The most lines a batch holds, how many a chunk takes, and the fewest that
// the second thread shares: for a short list, starting it would cost more
// than it saves.
inline constexpr std::size_t batch_capacity = 16384;
inline constexpr std::size_t chunk_lines = 128;
inline constexpr std::size_t fewest_shared_lines = 4096;

// Why a line of the second thread's has no row, or one without its date's
// numbers: the words of write_line_fault.
struct numbered_fault {
  long long number;
  fault_reason kind;
  std::size_t size;
  char text[longest_line_fault];
};

struct list_batch {
  // The lines in order, numbered from first_number on; a line too long has
  // no data.
  std::string_view lines[batch_capacity];
  std::size_t count = 0;
  long long first_number = 0;
  // The lines that the splitter handed over from its own copy, which does
  // not last until the batch is done: the first of a block, which begins a
  // batch, and the last of the input, which ends one.
  char carried[2][longest_name + 1]{};
  batch_claims claims;
  // The second thread's rows and faults, each chunk's put before those of
  // the chunk after, so that they end up in the lines' order. It claims no
  // chunk that might not fit.
  char back_rows[1024 * 1024]{};
  std::size_t back_rows_start = 0;
  numbered_fault back_faults[8 * chunk_lines]{};
  std::size_t back_faults_start = 0;
  // The second thread's own: the form of the rows, and room for one chunk's
  // rows and faults.
  const list_form* back_form = nullptr;
  list_scratch back_scratch{};
  char chunk_rows[chunk_lines * longest_row]{};
  numbered_fault chunk_faults[chunk_lines]{};
};

// Adds the lines of `reader` to the empty `batch`, until it is full or they
// run out. Reads a block only into an empty batch, and only once, so that a
// batch holds the lines of one block and the block before lasts while the
// batch before is at work. On read_error, errno tells why.
batch_end fill_batch(list_batch& batch, line_reader& reader);

// True if line `at` of `batch` is one too long to have a row.
inline bool is_too_long(const list_batch& batch, std::size_t at) {
  return batch.lines[at].data() == nullptr;
}

// Starts the second thread on the back of `batch`, whose lines must stay as
// they are until finish_batch: unless the batch is small, or no thread can
// start, and the caller claims every line. One batch at a time.
void start_batch(list_batch& batch, const list_form& form);

// Claims the next chunk of lines from the front, [first, end); false once
// every line is claimed.
inline bool claim_front(list_batch& batch, std::size_t& first,
                        std::size_t& end) {
  return claim_front(batch.claims, chunk_lines, first, end);
}

// What the second thread made of the back of a batch.
struct back_rows {
  std::string_view rows;         // in the lines' order
  const numbered_fault* faults;  // in the lines' order
  std::size_t fault_count;
};

// Waits for the second thread and returns what it made, which lasts until
// the batch is started again; the batch has no lines after.
back_rows finish_batch(list_batch& batch);

}  // namespace numerology::internal
