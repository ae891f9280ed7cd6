#include "text/row_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The row of a line named `line`.
std::string row_of(table_format format, const std::string& line,
                   name_numbers numbers) {
  char row[longest_row];
  return {row, write_row(row, format, name_of_line(line), numbers)};
}

std::string header_of(table_format format, bool byte_order_mark) {
  char header[longest_row];
  return {header, write_header(header, format, byte_order_mark)};
}

const name_numbers fog = {18, 19, 9, 1};
const name_numbers nothing = {0, 0, 0, 0};

TEST(RowWriter, CsvQuotesOnlyNamesThatNeedIt) {
  struct row {
    std::string name;
    std::string csv;
  };
  for (const row& r : {
           row{"Fog", "Fog,18,9,19,1,mars\n"},
           row{"", ",18,9,19,1,mars\n"},
           row{"a b\t'", "a b\t',18,9,19,1,mars\n"},
           row{"a,b", "\"a,b\",18,9,19,1,mars\n"},
           row{"\"", "\"\"\"\",18,9,19,1,mars\n"},
           row{"x\"y\"z", "\"x\"\"y\"\"z\",18,9,19,1,mars\n"},
           row{"cr\r", "\"cr\r\",18,9,19,1,mars\n"},
           row{"\xE9", "\xE9,18,9,19,1,mars\n"},
           // The name ends at a NUL byte; what follows it is not looked at.
           row{std::string("a\0,b", 4), "a,18,9,19,1,mars\n"},
           row{std::string("a,\0b", 4), "\"a,\",18,9,19,1,mars\n"},
           row{std::string("\0a,b", 4), ",18,9,19,1,mars\n"},
           row{std::string("abcdefg,\0", 9), "\"abcdefg,\",18,9,19,1,mars\n"},
       }) {
    EXPECT_EQ(row_of(table_format::csv, r.name, fog), r.csv) << r.name;
  }
}

TEST(RowWriter, CsvGuardsNamesThatStartLikeAFormula) {
  struct row {
    std::string name;
    std::string csv;
  };
  for (const row& r : {
           row{"=1+1", "'=1+1,18,9,19,1,mars\n"},
           row{"+1", "'+1,18,9,19,1,mars\n"},
           row{"-Ann", "'-Ann,18,9,19,1,mars\n"},
           row{"@x", "'@x,18,9,19,1,mars\n"},
           row{"\tx", "'\tx,18,9,19,1,mars\n"},
           row{"\rx", "\"'\rx\",18,9,19,1,mars\n"},
           row{"=a,\"b\"", "\"'=a,\"\"b\"\"\",18,9,19,1,mars\n"},
           row{"a=1", "a=1,18,9,19,1,mars\n"},  // only the first byte
           row{"'x", "'x,18,9,19,1,mars\n"},
       }) {
    EXPECT_EQ(row_of(table_format::csv, r.name, fog), r.csv) << r.name;
  }
}

TEST(RowWriter, CsvPlanetIsEmptyForZero) {
  EXPECT_EQ(row_of(table_format::csv, "0000", nothing), "0000,0,0,0,0,\n");
}

TEST(RowWriter, TotalsUpToTheLargestAreWrittenWhole) {
  EXPECT_EQ(row_of(table_format::csv, "9", {1143, 1016, 9, 8}),
            "9,1143,9,1016,8,mars\n");
}

TEST(RowWriter, JsonLineHasEveryKeyAndNullForNoPlanet) {
  EXPECT_EQ(row_of(table_format::json_lines, "Fog", fog),
            "{\"name\":\"Fog\",\"chaldean_total\":18,\"chaldean_number\":9,"
            "\"pythagoras_total\":19,\"pythagoras_number\":1,"
            "\"planet\":\"mars\"}\n");
  EXPECT_EQ(row_of(table_format::json_lines, "\"", nothing),
            "{\"name\":\"\\\"\",\"chaldean_total\":0,\"chaldean_number\":0,"
            "\"pythagoras_total\":0,\"pythagoras_number\":0,"
            "\"planet\":null}\n");
}

TEST(RowWriter, PlanetsInLowerCaseInBothFormats) {
  const char* planets[] = {"sun",   "moon",    "jupiter", "uranus", "mercury",
                           "venus", "neptune", "saturn",  "mars"};
  for (std::int32_t number = 1; number <= 9; ++number) {
    const name_numbers numbers = {number, number, number, number};
    const std::string planet = planets[number - 1];
    EXPECT_TRUE(
        row_of(table_format::csv, "x", numbers).ends_with("," + planet + "\n"));
    EXPECT_TRUE(row_of(table_format::json_lines, "x", numbers)
                    .ends_with("\"planet\":\"" + planet + "\"}\n"));
  }
}

TEST(RowWriter, LongestRowFits) {
  const std::string name(longest_name, '\x01');  // each byte is \u0001
  EXPECT_LE(row_of(table_format::json_lines, name, {1143, 1143, 9, 9}).size(),
            longest_row);
}

TEST(RowWriter, HeaderOnlyForCsvAfterAnyByteOrderMark) {
  const std::string csv_header =
      "name,chaldean_total,chaldean_number,pythagoras_total,"
      "pythagoras_number,planet\n";
  EXPECT_EQ(header_of(table_format::csv, false), csv_header);
  EXPECT_EQ(header_of(table_format::csv, true), "\xEF\xBB\xBF" + csv_header);
  EXPECT_EQ(header_of(table_format::json_lines, false), "");
}

}  // namespace
