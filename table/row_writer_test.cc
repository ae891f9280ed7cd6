/*
 * Compares table rows and headers byte for byte with the expected text, in CSV and in JSON lines.
 * Each row goes through a temporary stream of its own, so no case sees another's output. The cases
 * share two sets of numbers, one with a planet and one without.
 */
#include "table/row_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/stream.h"

namespace {

std::string row_of(table_format format, const std::string& name,
                   name_numbers numbers) {
  std::FILE* out = std::tmpfile();
  write_row(out, format, name, numbers);
  return contents_and_close(out);
}

// Both totals come first, then both numbers, unlike the columns: 18 and 9 are Chaldean, 19 and 1
// Pythagorean.
const name_numbers fog = {18, 19, 9, 1};
const name_numbers nothing = {0, 0, 0, 0};

TEST(RowWriter, CsvQuotesOnlyNamesThatNeedIt) {
  struct row {
    std::string name;
    std::string csv;
  };
  // A lone quote becomes four: one doubled inside two that enclose it.
  for (const row& r : {
           row{"Fog", "Fog,18,9,19,1,mars\n"},
           row{"", ",18,9,19,1,mars\n"},
           row{"a b\t'", "a b\t',18,9,19,1,mars\n"},
           row{"a,b", "\"a,b\",18,9,19,1,mars\n"},
           row{"\"", "\"\"\"\",18,9,19,1,mars\n"},
           row{"x\"y\"z", "\"x\"\"y\"\"z\",18,9,19,1,mars\n"},
           row{"cr\r", "\"cr\r\",18,9,19,1,mars\n"},
           row{"\xE9", "\xE9,18,9,19,1,mars\n"},
       }) {
    EXPECT_EQ(row_of(table_format::csv, r.name, fog), r.csv) << r.name;
  }
}

TEST(RowWriter, CsvPlanetIsEmptyForZero) {
  // The last comma stays, so the row still has six fields.
  EXPECT_EQ(row_of(table_format::csv, "0000", nothing), "0000,0,0,0,0,\n");
}

TEST(RowWriter, TotalsUpToTheLargestAreWrittenWhole) {
  // 1143 is 127 * 9, the largest total, and needs the thousands digit.
  EXPECT_EQ(row_of(table_format::csv, "9", {1143, 1016, 9, 8}),
            "9,1143,9,1016,8,mars\n");
}

TEST(RowWriter, JsonLineHasEveryKeyAndNullForNoPlanet) {
  EXPECT_EQ(row_of(table_format::json_lines, "Fog", fog),
            "{\"name\":\"Fog\",\"chaldean_total\":18,\"chaldean_number\":9,"
            "\"pythagoras_total\":19,\"pythagoras_number\":1,"
            "\"planet\":\"mars\"}\n");
  // The null stands without quotes, unlike a planet's name.
  EXPECT_EQ(row_of(table_format::json_lines, "\"", nothing),
            "{\"name\":\"\\\"\",\"chaldean_total\":0,\"chaldean_number\":0,"
            "\"pythagoras_total\":0,\"pythagoras_number\":0,"
            "\"planet\":null}\n");
}

TEST(RowWriter, HeaderOnlyForCsv) {
  std::FILE* csv = std::tmpfile();
  write_header(csv, table_format::csv);
  EXPECT_EQ(contents_and_close(csv),
            "name,chaldean_total,chaldean_number,pythagoras_total,"
            "pythagoras_number,planet\n");
  std::FILE* json = std::tmpfile();
  write_header(json, table_format::json_lines);
  EXPECT_EQ(contents_and_close(json), "");
}

}  // namespace
