#include "table/list_batch.h"

#include <algorithm>
#include <cstring>

#include "system/second_thread.h"

namespace numerology::internal {

namespace {

// Makes the rows of lines [first, end) of `batch` into the chunk's room;
// returns their size, and how many faults they had in `fault_count`.
std::size_t make_chunk(list_batch& batch, std::size_t first, std::size_t end,
                       std::size_t& fault_count) {
  std::size_t size = 0;
  fault_count = 0;
  for (std::size_t at = first; at < end; ++at) {
    const long long number = batch.first_number + static_cast<long long>(at);
    list_line result{0, line_fault::name_too_long, {}, {}, {}};
    if (is_too_long(batch, at)) {
      result.row_size =
          write_too_long_row(*batch.back_form, number, batch.chunk_rows + size);
    } else {
      result = write_list_row(*batch.back_form, batch.back_scratch,
                              batch.lines[at], number, batch.chunk_rows + size);
    }
    size += result.row_size;
    if (result.fault == line_fault::none) continue;
    numbered_fault& fault = batch.chunk_faults[fault_count++];
    fault.number = number;
    fault.kind = reason_of_fault(result);
    fault.size = write_line_fault(result, fault.text);
  }
  return size;
}

// The second thread's task: chunks from the back of the batch, while they
// fit.
void make_back_rows(void* context) {
  list_batch& batch = *static_cast<list_batch*>(context);
  std::size_t first = 0;
  std::size_t end = 0;
  while (batch.back_rows_start >= sizeof batch.chunk_rows &&
         batch.back_faults_start >= chunk_lines &&
         claim_back(batch.claims, chunk_lines, every_item_fits{}, first, end)) {
    std::size_t fault_count = 0;
    const std::size_t size = make_chunk(batch, first, end, fault_count);
    batch.back_rows_start -= size;
    std::memcpy(batch.back_rows + batch.back_rows_start, batch.chunk_rows,
                size);
    batch.back_faults_start -= fault_count;
    std::copy_n(batch.chunk_faults, fault_count,
                batch.back_faults + batch.back_faults_start);
  }
}

// Adds the line that `reader` handed over last, or with no data the line
// too long that it found.
void add_line(list_batch& batch, const line_reader& reader,
              std::string_view line) {
  if (batch.count == 0) batch.first_number = reader.line_number;
  if (line.data() == reader.carried) {
    char* const copy = batch.carried[batch.count == 0 ? 0 : 1];
    std::memcpy(copy, line.data(), line.size());
    line = {copy, line.size()};
  }
  batch.lines[batch.count++] = line;
}

}  // namespace

batch_end fill_batch(list_batch& batch, line_reader& reader) {
  bool has_read = false;
  while (batch.count < batch_capacity) {
    std::string_view line;
    switch (next_line(reader, line)) {
      case line_step::line:
        add_line(batch, reader, line);
        break;
      case line_step::too_long:
        add_line(batch, reader, {});
        break;
      case line_step::needs_input:
        if (batch.count > 0 || has_read) return batch_end::more;
        if (!fill_line_reader(reader)) return batch_end::read_error;
        has_read = true;
        break;
      case line_step::end:
        return batch_end::end;
    }
  }
  return batch_end::more;
}

void start_batch(list_batch& batch, const list_form& form) {
  batch.back_form = &form;
  batch.back_rows_start = sizeof batch.back_rows;
  batch.back_faults_start = std::size(batch.back_faults);
  // Nothing is claimed from the back unless the second thread starts.
  reset_claims(batch.claims, batch.count);  // before the thread starts
  if (batch.count >= fewest_shared_lines) {
    start_on_second_thread(make_back_rows, &batch);
  }
}

back_rows finish_batch(list_batch& batch) {
  if (batch.count >= fewest_shared_lines) wait_for_second_thread();
  batch.count = 0;
  return {{batch.back_rows + batch.back_rows_start,
           sizeof batch.back_rows - batch.back_rows_start},
          batch.back_faults + batch.back_faults_start,
          std::size(batch.back_faults) - batch.back_faults_start};
}

}  // namespace numerology::internal
