#include "table/list_batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "system/platform.h"
#include "tests/stream.h"

namespace numerology::internal {

namespace {

// The text of each line of `batch`, "too long" for one that is.
std::vector<std::string> texts_of(const list_batch& batch) {
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < batch.count; ++at) {
    texts.push_back(is_too_long(batch, at) ? "too long"
                                           : std::string(batch.lines[at]));
  }
  return texts;
}

list_batch batches[2];

// A batch's lines point into the block they were read from: they must hold
// while the next batch is filled, which reads the next block.
TEST(ListBatch, LinesLastWhileTheNextBatchIsFilled) {
  const std::string input = "Ann\nBo\r\nCarmen Delgado\n\n" +
                            std::string(130, 'x') + "\nJos\xc3\xa9\nend";
  const std::vector<std::string> expected = {
      "Ann", "Bo", "Carmen Delgado", "", "too long", "Jos\xc3\xa9", "end"};
  for (const std::size_t read_size : {1, 2, 5, 7, 64}) {
    std::FILE* file = stream_holding(input);
    line_reader reader;
    reader.file = descriptor_of(file);
    reader.read_size = read_size;
    std::vector<std::string> lines;
    const list_batch* previous = nullptr;
    std::vector<std::string> previous_texts;
    for (int turn = 0;; ++turn) {
      list_batch& batch = batches[turn % 2];
      batch.count = 0;  // the rows of the batch before the last are made
      const batch_end end = fill_batch(batch, reader);
      ASSERT_NE(end, batch_end::read_error);
      if (previous) {
        EXPECT_EQ(texts_of(*previous), previous_texts)
            << "read size " << read_size;
      }
      if (batch.count > 0) {
        EXPECT_EQ(batch.first_number, static_cast<long long>(lines.size()) + 1);
      }
      previous = &batch;
      previous_texts = texts_of(batch);
      lines.insert(lines.end(), previous_texts.begin(), previous_texts.end());
      if (end == batch_end::end) break;
    }
    EXPECT_EQ(lines, expected) << "read size " << read_size;
    std::fclose(file);
  }
}

// What line `at` of `batch` gives, made as the caller makes its rows: its
// row, appended to `rows`, and its fault, if any, to `faults`.
void add_row_of(const list_form& form, const list_batch& batch, std::size_t at,
                std::string& rows, std::vector<std::string>& faults) {
  static list_scratch scratch;
  static char row[longest_row];
  static char why[longest_line_fault];
  const long long number = batch.first_number + static_cast<long long>(at);
  list_line line{0, line_fault::name_too_long, {}, {}, {}};
  if (is_too_long(batch, at)) {
    line.row_size = write_too_long_row(form, number, row);
  } else {
    line = write_list_row(form, scratch, batch.lines[at], number, row);
  }
  rows.append(row, line.row_size);
  if (line.fault == line_fault::none) return;
  faults.push_back(std::to_string(number) + ": " +
                   std::string(why, write_line_fault(line, why)));
}

// The caller's rows from the front, then the second thread's from the
// back, are the rows and faults of the lines one by one, whatever the
// batch's size: too small to share, a chunk more or less, or full.
TEST(ListBatch, RowsOfBothThreadsComeInTheLinesOrder) {
  list_form form;
  form.profile = true;
  const std::string_view kinds[] = {"Ann Lee\t1990-05-14", "Bo\t1990-02-30",
                                    "Carmen", "Jos\xe9\t2000-01-01"};
  for (const std::size_t count :
       {std::size_t{0}, std::size_t{1}, std::size_t{255}, std::size_t{256},
        std::size_t{257}, std::size_t{1000}, batch_capacity}) {
    list_batch& batch = batches[0];
    batch.count = 0;
    batch.first_number = 2;
    for (std::size_t at = 0; at < count; ++at) {
      // Every 101st line is one too long.
      batch.lines[batch.count++] =
          at % 101 == 7 ? std::string_view() : kinds[at % std::size(kinds)];
    }
    std::string expected_rows;
    std::vector<std::string> expected_faults;
    for (std::size_t at = 0; at < count; ++at) {
      add_row_of(form, batch, at, expected_rows, expected_faults);
    }

    start_batch(batch, form);
    std::string rows;
    std::vector<std::string> faults;
    std::size_t first = 0;
    std::size_t end = 0;
    while (claim_front(batch, first, end)) {
      for (std::size_t at = first; at < end; ++at) {
        add_row_of(form, batch, at, rows, faults);
      }
    }
    const back_rows back = finish_batch(batch);
    rows += back.rows;
    for (std::size_t at = 0; at < back.fault_count; ++at) {
      const numbered_fault& fault = back.faults[at];
      faults.push_back(std::to_string(fault.number) + ": " +
                       std::string(fault.text, fault.size));
    }
    EXPECT_EQ(rows, expected_rows) << count << " lines";
    EXPECT_EQ(faults, expected_faults) << count << " lines";
    EXPECT_EQ(batch.count, 0u);
  }
}

}  // namespace

}  // namespace numerology::internal
