#include "table/sheet_batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "system/platform.h"
#include "system/second_thread.h"
#include "tests/stream.h"

namespace numerology::internal {

namespace {

// The rows of a sheet's records after its titles, and its faults as the
// program says them.
struct made_rows {
  std::string rows;
  std::vector<std::string> notes;
};

void add_note(made_rows& made, long long line, long long row, fault_reason kind,
              std::string_view person, std::string_view text) {
  made.notes.push_back(std::to_string(line) + " row " + std::to_string(row) +
                       " kind " + std::to_string(static_cast<int>(kind)) +
                       " ('" + std::string(person) +
                       "'): " + std::string(text));
}

// Keeps the faults of the last record that `scratch` made.
void keep_notes(const sheet_layout& layout, const sheet_scratch& scratch,
                made_rows& made) {
  static char text[longest_sheet_note];
  for (std::size_t at = 0; at < scratch.note_count; ++at) {
    const sheet_note& note = scratch.notes[at];
    add_note(made, note.line, note.row, reason_of_note(note), note.person,
             {text, write_sheet_note(layout, note, text)});
  }
}

sheet_reader sheet;
char row[longest_sheet_row];

// Opens `input` as a sheet, read `read_size` bytes at a time.
void open_sheet(std::FILE* file, line_reader& reader, std::size_t read_size,
                table_format format) {
  reader = line_reader{};
  reader.file = descriptor_of(file);
  reader.read_size = read_size;
  sheet.settings = {};
  sheet.settings.form.format = format;
  sheet.settings.form.profile = true;
  sheet.settings.form.page = code_page::windows_1252;
  sheet.settings.form.legacy = legacy_lines::when_not_utf8;
  start_sheet(sheet, '\0', false);
}

// Takes steps of the sheet, keeping their rows and faults, until its titles
// and the row after them are taken; false once it has ended.
bool takes_steps(line_reader& reader, made_rows& made, bool to_the_end) {
  for (;;) {
    std::size_t size = 0;
    const sheet_step step = next_sheet_step(sheet, reader, row, size);
    if (step == sheet_step::row) {
      made.rows.append(row, size);
      keep_notes(sheet, sheet, made);
    }
    if (step == sheet_step::needs_input) {
      EXPECT_TRUE(fill_line_reader(reader));
    } else if (step == sheet_step::end) {
      return false;
    } else if (step != sheet_step::row && step != sheet_step::titles) {
      ADD_FAILURE() << "the titles are refused";
      return false;
    } else if (!to_the_end && sheet.has_titles) {
      return true;
    }
  }
}

// The rows of `input` made one record at a time.
made_rows rows_one_by_one(const std::string& input, std::size_t read_size,
                          table_format format) {
  std::FILE* file = stream_holding(input);
  line_reader reader;
  open_sheet(file, reader, read_size, format);
  made_rows made;
  takes_steps(reader, made, true);
  std::fclose(file);
  return made;
}

sheet_batch batch;

// The rows of the records of `batch`: the caller's from the front, made as
// the program makes them, then the second thread's; with `back_first`, the
// second thread claims all it can before the caller claims any.
void add_batch_rows(made_rows& made, bool back_first) {
  start_sheet_batch(batch, sheet);
  if (back_first) wait_for_second_thread();
  const bool shared = batch.count >= fewest_shared_records;
  std::size_t first = 0;
  std::size_t end = 0;
  while (claim_front(batch, first, end)) {
    for (std::size_t at = first; at < end; ++at) {
      const std::size_t size =
          make_sheet_row(sheet, sheet, batch.records[at], row);
      EXPECT_LE(size, sheet_row_room(sheet, batch.records[at].text));
      made.rows.append(row, size);
      keep_notes(sheet, sheet, made);
    }
  }
  finish_sheet_batch(batch);
  if (back_first && shared) {
    EXPECT_GT(batch.chunk_count, 0u) << "the second thread made no rows";
  }
  for (std::size_t chunk = batch.chunk_count; chunk-- > 0;) {
    const back_chunk& rows = batch.chunks[chunk];
    made.rows.append(batch.back + rows.start, rows.rows_size);
  }
  for (std::size_t chunk = batch.chunk_count; chunk-- > 0;) {
    const back_chunk& notes = batch.chunks[chunk];
    for (std::size_t at = notes.start + notes.rows_size; at < notes.end;) {
      back_note note;
      at = read_back_note(batch, at, note);
      add_note(made, note.line, note.row, note.kind, note.person, note.text);
    }
  }
}

// The rows of `input` made a batch at a time, once the titles are read.
made_rows rows_in_batches(const std::string& input, std::size_t read_size,
                          table_format format, bool back_first) {
  std::FILE* file = stream_holding(input);
  line_reader reader;
  open_sheet(file, reader, read_size, format);
  made_rows made;
  if (takes_steps(reader, made, false)) {
    for (;;) {
      batch.count = 0;
      const batch_end end = fill_sheet_batch(batch, sheet, reader);
      EXPECT_NE(end, batch_end::read_error);
      add_batch_rows(made, back_first);
      if (end != batch_end::more) break;
    }
  }
  std::fclose(file);
  return made;
}

// A sheet of `count` records after its titles, of every kind in turn: each
// fault a row may have, and now and then a quote left open or a record too
// long.
std::string sheet_of(std::size_t count) {
  const std::string kinds[] = {
      "1,Ann Lee,1990-05-14,a@example.com",
      "2,Bo,1990-02-30,b@example.com",
      "3,\"Lee, Carmen\",09/10/1940,\"multi\nline\"",
      "4,Jos\xe9,2000-01-01,j@example.com,extra,fields",
      "5,\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9,14/05/1990,",
      "6," + std::string(130, 'n') + ",31/12/1925",
      "7,=formula,\"\"\"quoted\"\"\",-12.50",
      "8,,,",
  };
  std::string sheet = "Id,Name,Birth date,E-mail\r\n";
  for (std::size_t at = 0; at < count; ++at) {
    if (at % 997 == 500) {
      sheet += "9,\"never closed,1993-01-01\n";
    } else if (at % 1999 == 1000) {
      sheet += "10," + std::string(9000, 'x') + "\n";
    } else {
      sheet += kinds[at % std::size(kinds)] + (at % 3 == 0 ? "\r\n" : "\n");
    }
  }
  return sheet;
}

// Rows made a batch at a time on two threads are those made one by one,
// with their faults in order, whatever the count of records: too few to
// share, a chunk more or less, a batch more or less, with quotes left open
// and records too long among them.
TEST(SheetBatch, RowsAndFaultsOfBothThreadsComeInTheRecordsOrder) {
  for (const std::size_t count :
       {std::size_t{0}, std::size_t{1}, chunk_records - 1, chunk_records + 1,
        fewest_shared_records - 1, fewest_shared_records,
        fewest_shared_records + chunk_records + 1, sheet_batch_capacity,
        sheet_batch_capacity + 3}) {
    const std::string input = sheet_of(count);
    for (const table_format format :
         {table_format::csv, table_format::json_lines}) {
      const made_rows expected = rows_one_by_one(input, largest_read, format);
      ASSERT_EQ(expected.rows.empty(), count == 0);
      for (const bool back_first : {false, true}) {
        const made_rows made =
            rows_in_batches(input, largest_read, format, back_first);
        EXPECT_EQ(made.rows, expected.rows)
            << count << " records, back first " << back_first;
        EXPECT_EQ(made.notes, expected.notes)
            << count << " records, back first " << back_first;
      }
    }
  }
}

// Read a few bytes at a time, a batch holds what one read gave: the same
// rows, records across every edge of a read.
TEST(SheetBatch, RecordsAcrossReadsKeepTheirRows) {
  const std::string input = sheet_of(1200);
  for (const std::size_t read_size : {1, 7, 4096}) {
    EXPECT_EQ(rows_in_batches(input, read_size, table_format::csv, false).rows,
              rows_one_by_one(input, read_size, table_format::csv).rows)
        << "read size " << read_size;
  }
}

// The room the batch keeps for a record's row holds the row, for records
// that grow the most as rows: quotes doubled, empty fields, bytes that a
// code page triples, control bytes that JSON escapes, long titles.
TEST(SheetBatch, ARowFitsTheRoomOfItsRecord) {
  const std::string titles[] = {
      "Name,Birth date,Notes",
      "Name,Birth date,\"" + std::string(2000, '\x01') + "\"",
  };
  const std::string records[] = {
      "\"\"\"\"\"\",\"\"\"\"",
      std::string(3000, ','),
      "\xe9\xe9\xe9," + std::string(2000, '\xe9') + ",\xe9",
      "\x01\x02\x1f," + std::string(4000, '\x01'),
      "=1,+2,-3,@4," + std::string(100, '"'),
      "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z",
  };
  for (const std::string& title : titles) {
    for (const std::string& record : records) {
      for (const table_format format :
           {table_format::csv, table_format::json_lines}) {
        const made_rows made =
            rows_one_by_one(title + "\n" + record + "\n", largest_read, format);
        ASSERT_FALSE(made.rows.empty());
        // The row of a record has its text less its line end.
        EXPECT_LE(made.rows.size(), sheet_row_room(sheet, record))
            << record.substr(0, 40);
      }
    }
  }
}

}  // namespace

}  // namespace numerology::internal
