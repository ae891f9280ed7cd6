#include "text/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology::internal {

namespace {

struct made {
  std::string row;
  line_fault fault;
  date_fault date;
};

// The row that write_list_row writes for `line`, as the second line of a list.
// With `cells`, as write_cells_row writes it.
made row_of(const list_form& form, std::string_view line, bool cells) {
  list_scratch scratch;
  char row[longest_row];
  const list_line result = cells ? write_cells_row(form, scratch, line, 2, row)
                                 : write_list_row(form, scratch, line, 2, row);
  return {{row, result.row_size}, result.fault, result.reading.fault};
}

list_form form_of(bool profile, date_order order) {
  list_form form;
  form.profile = profile;
  form.order = order;
  return form;
}

TEST(ListRows, CopiedCellsReadAsTheListOfTheirJoinedName) {
  constexpr auto unknown = date_order::unknown;
  constexpr auto day_first = date_order::day_first;
  struct row_case {
    std::string_view cells;  // a line of copied cells
    std::string_view list;   // the list's line that reads the same
    bool profile;
    date_order order;
  };
  using namespace std::string_view_literals;
  const std::vector<row_case> cases = {
      {"John\tLennon", "John Lennon", false, unknown},
      {"John\tLennon", "John Lennon", true, unknown},
      {"John\tLennon\t1940-10-09", "John Lennon\t1940-10-09", true, unknown},
      {"John\tLennon\t1940-10-09", "John Lennon", false, unknown},
      // Cells after the date are not read.
      {"John\tLennon\t1940-10-09\tLiverpool\t1962", "John Lennon\t1940-10-09",
       true, unknown},
      // Empty cells and the spaces around a cell are left out.
      {"\t John \t\t\tWinston\t  \tLennon\t\t1940-10-09",
       "John Winston Lennon\t1940-10-09", true, unknown},
      // Digits with no date's form are the name's, as typed.
      {"Apt 4\tJohn\t1940-10-09", "Apt 4 John\t1940-10-09", true, unknown},
      // A two-way date is the date, refused, not part of the name; read
      // once the order is given.
      {"John\tLennon\t09/10/1940", "John Lennon\t09/10/1940", true, unknown},
      {"John\tLennon\t09/10/1940", "John Lennon\t1940-10-09", true, day_first},
      // So are a day no calendar has and a two-digit year.
      {"John\tLennon\t1940-02-30", "John Lennon\t1940-02-30", true, unknown},
      {"John\tLennon\t09.10.40", "John Lennon\t09.10.40", true, unknown},
      {"John\tLennon\t1940-02-30\t1940-10-09", "John Lennon\t1940-02-30", true,
       unknown},
      // A NUL ends its cell, as it ends a list's name.
      {"Jo\0hn\tLennon"sv, "Jo Lennon", false, unknown},
      {"John\tLen\0non\t1940-10-09"sv, "John Len\t1940-10-09", true, unknown},
      // A line without a tab reads as without the cells.
      {"John Lennon", "John Lennon", true, unknown},
      {"John\0\x01Lennon"sv, "John\0\x01Lennon"sv, true, unknown},
      // Nothing that counts: the date's numbers alone, as in a list.
      {"\xD0\x94\xD0\xBC\t\xD0\xB8\t1940-10-09",
       "\xD0\x94\xD0\xBC \xD0\xB8\t1940-10-09", true, unknown},
      {"\xD0\x94\xD0\xBC\t\xD0\xB8", "\xD0\x94\xD0\xBC \xD0\xB8", false,
       unknown},
      // A line that is not UTF-8 is read in its code page first.
      {"Zo\xEB\tLennon\t1940-10-09", "Zo\xC3\xAB Lennon\t1940-10-09", true,
       unknown},
  };
  for (const row_case& c : cases) {
    for (const table_format format :
         {table_format::csv, table_format::json_lines}) {
      list_form form = form_of(c.profile, c.order);
      form.format = format;
      const made got = row_of(form, c.cells, true);
      const made want = row_of(form, c.list, false);
      SCOPED_TRACE(std::string(c.cells));
      EXPECT_EQ(got.row, want.row);
      EXPECT_EQ(got.fault, want.fault);
      EXPECT_EQ(got.date, want.date);
    }
  }
}

TEST(ListRows, WithoutCellsATabEndsTheName) {
  const list_form form = form_of(true, date_order::unknown);
  const made row = row_of(form, "John\tLennon", false);
  EXPECT_EQ(row.fault, line_fault::bad_date);
  EXPECT_EQ(row.row, row_of(form, "John\t1940-13-13", false).row);
}

TEST(ListRows, CellsTooLongOnceReadKeepAnEmptyRow) {
  // Each é of Windows-1252 is two bytes of UTF-8: 64 of them and "\tx" are
  // 130 bytes once read, 62 of them 126.
  const std::string too_long = std::string(64, '\xE9') + "\tx";
  const std::string name = std::string(62, '\xE9') + "\tx";
  for (const bool profile : {false, true}) {
    const list_form form = form_of(profile, date_order::unknown);
    char empty[longest_row];
    const std::string empty_row(empty, write_too_long_row(form, 2, empty));
    const made row = row_of(form, too_long, true);
    EXPECT_EQ(row.fault, line_fault::name_too_long);
    EXPECT_EQ(row.row, empty_row);
    EXPECT_EQ(row_of(form, name, true).row,
              row_of(form, std::string(62, '\xE9') + " x", false).row);
  }
}

TEST(ListRows, DamagedUtf8KeepsAnEmptyRowInEveryWayOfReading) {
  // UTF-8 with a stray byte, in the name or after the tab; read as a list
  // and as cells, with and without the profile and folding.
  for (const std::string_view line :
       {"Jos\xC3\xA9\xA0", "\xA0Jos\xC3\xA9", "Jos\xC3\xA9\t\xE9",
        "Jos\xE9\t\xC3\xA9"}) {
    for (const bool profile : {false, true}) {
      for (const bool fold_accents : {false, true}) {
        list_form form = form_of(profile, date_order::unknown);
        form.fold_accents = fold_accents;
        char empty[longest_row];
        const std::string empty_row(empty, write_too_long_row(form, 2, empty));
        for (const bool cells : {false, true}) {
          SCOPED_TRACE(std::string(line) + (cells ? " cells" : " list"));
          const made row = row_of(form, line, cells);
          EXPECT_EQ(row.fault, line_fault::damaged_utf8);
          EXPECT_EQ(row.row, empty_row);
        }
        // Said to be in its code page, the line is read in it.
        form.legacy = legacy_lines::always;
        EXPECT_NE(row_of(form, line, false).fault, line_fault::damaged_utf8);
      }
    }
  }
  list_scratch scratch;
  char row[longest_row];
  const list_line damaged = write_list_row(form_of(false, date_order::unknown),
                                           scratch, "Jos\xC3\xA9\xA0", 2, row);
  char why[longest_line_fault];
  EXPECT_EQ(std::string(why, write_line_fault(damaged, why)),
            "the line is damaged UTF-8: byte 6 (0xA0) is not part of a UTF-8 "
            "character");
}

TEST(ListRows, CellsOfTitlesFirstHaveNoRow) {
  const list_form form = form_of(true, date_order::unknown);
  list_scratch scratch;
  char row[longest_row];
  const list_line titles =
      write_cells_row(form, scratch, "Name\tBirth date", 1, row);
  EXPECT_EQ(titles.row_size, 0u);
  EXPECT_EQ(titles.fault, line_fault::none);
}

TEST(ListRows, DateCells) {
  struct date_case {
    std::string_view cell;
    bool is_date;
  };
  for (const date_case& c : std::vector<date_case>{
           {"1940-10-09", true},
           {" 9.10.1940 ", true},
           {"09/10/1940", true},  // two ways: the order is the refusal
           {"1940-13-09", true},
           {"09/10/40", true},
           {"1940-10-09 25:00", true},
           {"19401009", true},
           {"Lennon", false},
           {"4", false},
           {"", false},
           {"  ", false},
       }) {
    EXPECT_EQ(is_date_cell(c.cell, date_order::unknown), c.is_date) << c.cell;
  }
}

}  // namespace

}  // namespace numerology::internal
