#include "text/sheet_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology::internal {

namespace {

// What the reading of a sheet gave, step by step: "titles", "refused",
// "stopped", "row N" for a row, then each of its faults as "fault LINE ROW
// 'PERSON': REASON".
struct read_sheet {
  std::vector<std::string> steps;
  std::string rows;
  columns_fault problem = columns_fault::none;
  std::string columns;  // what say_columns_fault and write_column_list say
};

void take_notes(const sheet_reader& sheet, read_sheet& read) {
  static char text[longest_sheet_note];
  for (std::size_t at = 0; at < sheet.note_count; ++at) {
    const sheet_note& note = sheet.notes[at];
    read.steps.push_back(
        "fault " + std::to_string(note.line) + " " + std::to_string(note.row) +
        " '" + std::string(note.person) +
        "': " + std::string(text, write_sheet_note(sheet, note, text)));
  }
}

void take_columns(const sheet_reader& sheet, read_sheet& read) {
  read.problem = sheet.columns_problem;
  columns_words words;
  say_columns_fault(sheet, words);
  static char text[longest_columns_words];
  read.columns += std::string(text, write_columns_words(words, text));
  static char list[longest_column_list];
  read.columns += "; " + std::string(list, write_column_list(sheet, list));
}

// Reads `input` as a sheet in `form`, in blocks of `block_size` bytes.
read_sheet sheet_of(const std::string& input, list_form form,
                    std::string_view name_spec = {},
                    std::size_t block_size = 3) {
  static sheet_reader sheet;
  static line_splitter source;
  static char utf8[utf8_room(64)];
  static char row[longest_sheet_row];
  source = line_splitter{};
  sheet.settings = {form, name_spec, {}};
  start_sheet(sheet, '\0', false);
  read_sheet read;
  std::size_t at = 0;
  for (;;) {
    std::size_t size = 0;
    const sheet_step step = next_sheet_step(sheet, source, row, size);
    read.rows.append(row, size);
    if (step == sheet_step::row) {
      read.steps.push_back("row " + std::to_string(sheet.record_number));
    }
    take_notes(sheet, read);
    switch (step) {
      case sheet_step::needs_input: {
        const std::size_t part = std::min(block_size, input.size() - at);
        take_block(source, {input.data() + at, part}, at + part == input.size(),
                   utf8);
        at += part;
        continue;
      }
      case sheet_step::row:
        continue;
      case sheet_step::titles:
        read.steps.push_back("titles");
        take_columns(sheet, read);
        continue;
      case sheet_step::refused:
        read.steps.push_back("refused");
        take_columns(sheet, read);
        return read;
      case sheet_step::stopped:
        read.steps.push_back("stopped");
        return read;
      case sheet_step::end:
        return read;
    }
  }
}

list_form profile_form() {
  list_form form;
  form.profile = true;
  return form;
}

using steps = std::vector<std::string>;

TEST(SheetRows, FaultsComeInTheOrderMetWithTheirRowAndPerson) {
  const read_sheet read = sheet_of(
      "ID,Name,DOB\n7,\"unclosed,1993-01-01\n8,Bob,1990-02-30,x\n"
      "9,Cy,09/10/1940\n10,\xe6\x9d\x8e,1990-05-14\n",
      profile_form());
  EXPECT_EQ(
      read.steps,
      (steps{"titles", "row 2",
             "fault 2 2 '': the quote opened on line 2 is never closed: "
             "the row ends with that line, without numbers",
             "row 3",
             "fault 3 3 'Bob': the row has 4 fields, the titles 3: "
             "those past the titles follow the numbers",
             "fault 3 3 'Bob': '1990-02-30': February 1990 has 28 days",
             "row 4",
             "fault 4 4 'Cy': '09/10/1940': the day and the month could "
             "be either way round",
             "row 5",
             "fault 5 5 '\xe6\x9d\x8e': only the letters a to z (accented "
             "or not) and the digits count: '\xe6\x9d\x8e' holds Han "
             "letters"}));
}

TEST(SheetRows, TitlesTellTheSeparatorAndTheColumnsOrRefuse) {
  struct titles_case {
    std::string sheet;
    std::string_view name_spec;
    bool profile;
    columns_fault problem;
    std::string columns;
  };
  const titles_case cases[] = {
      {"Name;Notes (calls, emails, visits)\nAnn;called, twice\n",
       {},
       false,
       columns_fault::none,
       "; the columns are: 1 'Name', 2 'Notes (calls, emails, visits)'"},
      {"ID,Code\n1,Ann\n",
       {},
       false,
       columns_fault::name_doubt,
       "no column's title says it holds the name; the columns are: 1 'ID', "
       "2 'Code'"},
      {"Name,Full name\nAnn,Ann Lee\n",
       {},
       false,
       columns_fault::name_doubt,
       "columns 1 'Name' and 2 'Full name' could both hold the name; the "
       "columns are: 1 'Name', 2 'Full name'"},
      {"Name,DOB,Birth date\n",
       {},
       true,
       columns_fault::date_doubt,
       "columns 2 'DOB' and 3 'Birth date' could both hold the birth date; "
       "the columns are: 1 'Name', 2 'DOB', 3 'Birth date'"},
      {"Name,City\n",
       {},
       true,
       columns_fault::no_date_column,
       "no column's title says it holds the birth date, so no row has the "
       "date's numbers; the columns are: 1 'Name', 2 'City'"},
      {"Name,City\n", "Town", false, columns_fault::unknown_column,
       "no column 'Town' for the name; the columns are: 1 'Name', 2 'City'"},
  };
  for (const titles_case& one : cases) {
    list_form form;
    form.profile = one.profile;
    const read_sheet read = sheet_of(one.sheet, form, one.name_spec);
    EXPECT_EQ(read.problem, one.problem) << one.sheet;
    EXPECT_EQ(read.columns, one.columns) << one.sheet;
    const bool refused = one.problem == columns_fault::name_doubt ||
                         one.problem == columns_fault::date_doubt ||
                         one.problem == columns_fault::unknown_column;
    EXPECT_EQ(read.steps.back() == "refused", refused) << one.sheet;
    if (refused) {
      EXPECT_EQ(read.rows, "") << one.sheet;
    }
  }
}

TEST(SheetRows, RowsKeepTheirFieldsAndJsonKeysRepeatedTitlesByNumber) {
  list_form json;
  json.format = table_format::json_lines;
  const std::string sheet = "Name;Note;Note;\r\nAnn;a;b;x\r\n";
  const read_sheet read = sheet_of(sheet, json);
  EXPECT_EQ(read.steps, (steps{"titles", "row 2"}));
  EXPECT_NE(read.rows.find("\"Name\":\"Ann\",\"Note\":\"a\",\"3\":\"b\","
                           "\"4\":\"x\""),
            std::string::npos)
      << read.rows;
  const read_sheet csv = sheet_of(sheet, list_form{});
  EXPECT_EQ(csv.rows.rfind("Ann;a;b;x;", 0), 0u) << csv.rows;
  EXPECT_EQ(csv.rows.substr(csv.rows.size() - 2), "\r\n");
}

TEST(SheetRows, TitlesThatCannotBeReadStopTheSheetAtTheirLine) {
  const read_sheet wide =
      sheet_of(std::string(1100, ',') + "\nAnn\n", list_form{}, {}, 4096);
  EXPECT_EQ(wide.steps, (steps{"fault 1 0 '': the sheet has more than 1024 "
                               "columns",
                               "stopped"}));
  const read_sheet long_titles =
      sheet_of(std::string(9000, 'x') + "\nAnn\n", list_form{}, {}, 4096);
  EXPECT_EQ(long_titles.steps.back(), "stopped");
}

TEST(SheetRows, ARecordOfDamagedUtf8KeepsAnEmptyRowInItsPlace) {
  // Titles of Windows-1252 read as such; a record of UTF-8 with a stray
  // byte is not read; one of Windows-1252 is.
  const std::string sheet =
      "Name,Pr\xE9nom\nJos\xC3\xA9\xA0,x\nJos\xE9,x\nAnn,x\n";
  const read_sheet read = sheet_of(sheet, list_form{});
  EXPECT_EQ(read.steps,
            (steps{"titles", "row 2",
                   "fault 2 2 '': the row is damaged UTF-8: byte 6 (0xA0) is "
                   "not part of a UTF-8 character",
                   "row 3", "row 4"}));
  EXPECT_EQ(read.rows,
            ",,,,,,\nJos\xC3\xA9,x,16,7,13,4,neptune\nAnn,x,11,2,11,2,moon\n");
}

// Two separators that read the titles equally well stop the sheet before
// its titles, naming them, whether it is read in blocks or line by line.
TEST(SheetRows, ASeparatorInDoubtStopsTheSheet) {
  const std::string doubt =
      "fault 1 0 '': the separator could be a comma or a semicolon: each "
      "reads the titles as 2 fields";
  for (const std::size_t block : {1, 3, 4096}) {
    EXPECT_EQ(
        sheet_of("Name,Note;x\r\nAnn,a;b\r\n", list_form{}, {}, block).steps,
        (steps{doubt, "stopped"}));
    EXPECT_EQ(sheet_of("a;b\tc\n", list_form{}, {}, block).steps,
              (steps{"fault 1 0 '': the separator could be a semicolon or a "
                     "tab: each reads the titles as 2 fields",
                     "stopped"}));
  }
  static sheet_reader sheet;
  static char row[longest_sheet_row];
  sheet.settings = {list_form{}, {}, {}};
  std::size_t size = 0;
  EXPECT_EQ(take_sheet_record(sheet, "Name,Note;x", 1, 1, row, size),
            sheet_step::stopped);
  ASSERT_EQ(sheet.note_count, 1u);
  EXPECT_EQ(sheet.notes[0].fault, sheet_fault::separator_doubt);
}

TEST(SheetRows, ARecordHandedOverWholeIsARowOfItsOwnNumber) {
  static sheet_reader sheet;
  static char row[longest_sheet_row];
  sheet.settings = {profile_form(), {}, {}};
  start_sheet(sheet, '\0', false);
  std::size_t size = 0;
  EXPECT_EQ(take_sheet_record(sheet, "Name;DOB", 1, 1, row, size),
            sheet_step::titles);
  EXPECT_EQ(sheet.splitter.separator, ';');
  EXPECT_EQ(take_sheet_record(sheet, "Ann;31/12/1925", 4, 4, row, size),
            sheet_step::row);
  EXPECT_EQ(sheet.note_count, 0u);
  EXPECT_EQ(std::string(row, size).rfind("Ann;31/12/1925;", 0), 0u);
  EXPECT_EQ(take_sheet_record(sheet, "Bo;1990-13-01", 5, 5, row, size),
            sheet_step::row);
  ASSERT_EQ(sheet.note_count, 1u);
  EXPECT_EQ(sheet.notes[0].row, 5);
  EXPECT_EQ(reason_of_note(sheet.notes[0]), fault_reason::bad_date);
}

}  // namespace

}  // namespace numerology::internal
