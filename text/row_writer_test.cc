#include "text/row_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/csv_reader.h"

namespace numerology::internal {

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

TEST(RowWriter, EveryTotalIsWrittenInDecimal) {
  for (std::int32_t total = 0; total <= longest_name * 9; ++total) {
    const name_numbers numbers = {total, longest_name * 9 - total, 9, 8};
    const std::string chaldean = std::to_string(total);
    const std::string pythagoras = std::to_string(longest_name * 9 - total);
    EXPECT_EQ(row_of(table_format::csv, "x", numbers),
              "x," + chaldean + ",9," + pythagoras + ",8,mars\n");
    EXPECT_EQ(row_of(table_format::json_lines, "x", numbers),
              "{\"name\":\"x\",\"chaldean_total\":" + chaldean +
                  ",\"chaldean_number\":9,\"pythagoras_total\":" + pythagoras +
                  ",\"pythagoras_number\":8,\"planet\":\"mars\"}\n");
  }
}

TEST(RowWriter, NamesOfEveryLengthAreCopiedWhole) {
  const std::string letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" +
      std::string(longest_name, 'q');
  for (std::size_t size = 0; size <= longest_name; ++size) {
    const std::string name = letters.substr(0, size);
    EXPECT_EQ(row_of(table_format::csv, name, fog), name + ",18,9,19,1,mars\n");
  }
}

TEST(RowWriter, CsvQuotesOnlyNamesThatNeedIt) {
  struct row {
    std::string name;
    std::string csv;
  };
  for (const row& r : {
           row{"Fog", "Fog,18,9,19,1,mars\n"},
           row{"", ",18,9,19,1,mars\n"},
           row{"a b'", "a b',18,9,19,1,mars\n"},
           // A tab ends the name, as it ends the first field of a list.
           row{"a b\t1990-01-01", "a b,18,9,19,1,mars\n"},
           row{"a\t,\"", "a,18,9,19,1,mars\n"},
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
           row{"+1+1", "'+1+1,18,9,19,1,mars\n"},
           // A plain number is the number it says, and runs nothing.
           row{"+1", "+1,18,9,19,1,mars\n"},
           row{"-12.50", "-12.50,18,9,19,1,mars\n"},
           row{"-Ann", "'-Ann,18,9,19,1,mars\n"},
           row{"@x", "'@x,18,9,19,1,mars\n"},
           row{"\tx", ",18,9,19,1,mars\n"},  // the name ends at the tab
           row{"\rx", "\"'\rx\",18,9,19,1,mars\n"},
           row{"=a,\"b\"", "\"'=a,\"\"b\"\"\",18,9,19,1,mars\n"},
           row{"a=1", "a=1,18,9,19,1,mars\n"},  // only the first byte
           row{"'x", "'x,18,9,19,1,mars\n"},
       }) {
    EXPECT_EQ(row_of(table_format::csv, r.name, fog), r.csv) << r.name;
  }
}

TEST(RowWriter, NameOfLineTellsBytesBeyondAsciiInItsLine) {
  EXPECT_FALSE(name_of_line("Jose").beyond_ascii);
  EXPECT_TRUE(name_of_line("Jos\xE9").beyond_ascii);
  EXPECT_TRUE(name_of_line("Jose\t\xE9").beyond_ascii);  // the whole line
}

TEST(RowWriter, NameOfLineAtEveryPlaceOfAWord) {
  // One byte that matters at each place of lines of 1 to 20 bytes, so that
  // it falls in every place of the eight-byte words the line is read in.
  const struct {
    char byte;
    bool ends_name;
    bool needs_quotes;
    bool beyond_ascii;
  } bytes[] = {
      {'\t', true, false, false},    {'\0', true, false, false},
      {',', false, true, false},     {'"', false, true, false},
      {'\r', false, true, false},    {'\n', false, true, false},
      {'\x01', false, false, false}, {'\x1F', false, false, false},
      {' ', false, false, false},    {'+', false, false, false},
      {'\x80', false, false, true},  {'\xFF', false, false, true},
  };
  for (const auto& b : bytes) {
    for (std::size_t size = 1; size <= 20; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string line(size, 'a');
        line[at] = b.byte;
        const row_name name = name_of_line(line);
        EXPECT_EQ(name.bytes.size(), b.ends_name ? at : size)
            << int(b.byte) << " " << size << " " << at;
        EXPECT_EQ(name.bytes.data(), line.data());
        EXPECT_EQ(name.needs_quotes, b.needs_quotes)
            << int(b.byte) << " " << size << " " << at;
        EXPECT_EQ(name.beyond_ascii, b.beyond_ascii)
            << int(b.byte) << " " << size << " " << at;
        // After a tab, a byte to quote is not the name's, a high one is the
        // line's still.
        if (at + 1 < size) {
          line[at] = '\t';
          line[at + 1] = b.byte;
          const row_name after_tab = name_of_line(line);
          EXPECT_EQ(after_tab.bytes.size(), at);
          EXPECT_FALSE(after_tab.needs_quotes) << size << " " << at;
          EXPECT_EQ(after_tab.beyond_ascii, b.beyond_ascii)
              << int(b.byte) << " " << size << " " << at;
        }
      }
    }
  }
  EXPECT_EQ(name_of_line("").bytes.size(), 0u);
  // The first end counts: a quote after a NUL is not the name's.
  EXPECT_FALSE(name_of_line(std::string_view("ab\0,\td", 6)).needs_quotes);
  EXPECT_TRUE(name_of_line(std::string_view("a,b\0\t", 5)).needs_quotes);
}

TEST(RowWriter, JsonLineNumberComesFirstWhenGiven) {
  char row[longest_row];
  const std::string json(row, write_row(row, table_format::json_lines,
                                        name_of_line("Fog"), fog, nullptr, 42));
  EXPECT_TRUE(json.starts_with("{\"line\":42,\"name\":\"Fog\",")) << json;
}

// A sheet of three columns, and rows of it.
const std::string_view titles[] = {"Id", "Name", "=Note"};

std::string sheet_row_of(table_format format, bool with_profile,
                         std::vector<std::string_view> fields,
                         const name_numbers* numbers,
                         const profile* person = nullptr,
                         sheet_form form = {}) {
  static char room[longest_sheet_row];
  const sheet_row row{7,     5,       titles, 3,   fields.data(), fields.size(),
                      "Fog", numbers, person, form};
  return {room, write_sheet_row(room, format, with_profile, row)};
}

TEST(RowWriter, SheetRowsKeepTheirFieldsAndLineUp) {
  char header[longest_sheet_row];
  EXPECT_EQ(
      std::string(header, write_sheet_header(header, titles, 3, false, false)),
      "Id,Name,'=Note,chaldean_total,chaldean_number,pythagoras_total,"
      "pythagoras_number,planet\n");
  EXPECT_EQ(
      sheet_row_of(table_format::csv, false, {"1", "Fog", "a,\"b\""}, &fog),
      "1,Fog,\"a,\"\"b\"\"\",18,9,19,1,mars\n");
  // A short row is padded to the titles; a long one keeps every field, those
  // past the titles after the numbers, which stay under their titles.
  EXPECT_EQ(sheet_row_of(table_format::csv, false, {"1"}, &fog),
            "1,,,18,9,19,1,mars\n");
  EXPECT_EQ(
      sheet_row_of(table_format::csv, false, {"1", "2", "3", "4", "=5"}, &fog),
      "1,2,3,18,9,19,1,mars,4,'=5\n");
  EXPECT_EQ(
      sheet_row_of(table_format::csv, true, {"1", "2", "3", "4"}, nullptr),
      "1,2,3,,,,,,,,,,,,,,,,,,4\n");
  // Fields that start like a formula are guarded as names are.
  EXPECT_EQ(sheet_row_of(table_format::csv, false, {"-5x", "\tx", "@"}, &fog),
            "'-5x,'\tx,'@,18,9,19,1,mars\n");
  // No numbers: their columns, and the profile's, are empty.
  EXPECT_EQ(sheet_row_of(table_format::csv, false, {"1", "x"}, nullptr),
            "1,x,,,,,,\n");
  EXPECT_EQ(sheet_row_of(table_format::csv, true, {"1", "x"}, nullptr),
            "1,x,,,,,,,,,,,,,,,,,,\n");
  // As the sheet came: its separator, which a field holding it is quoted
  // for, and its line ends.
  EXPECT_EQ(sheet_row_of(table_format::csv, false, {"1", "a;b", "c,d", "e"},
                         &fog, nullptr, {';', true}),
            "1;\"a;b\";\"c,d\";18;9;19;1;mars;e\r\n");
  EXPECT_EQ(sheet_row_of(table_format::csv, true, {"1", "a\tb"}, nullptr,
                         nullptr, {'\t', false}),
            "1\t\"a\tb\"\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n");
  EXPECT_EQ(std::string(header, write_sheet_header(header, titles, 3, true,
                                                   false, {';', true})),
            "\xEF\xBB\xBFId;Name;'=Note;chaldean_total;chaldean_number;"
            "pythagoras_total;pythagoras_number;planet\r\n");
}

// A field is quoted for a comma, a quote or a line break wherever it lies:
// in any of its words of eight bytes, in the last ones that overlap, beside
// bytes past ASCII and spaces; and not for any other byte.
TEST(RowWriter, SheetFieldsAreQuotedForTheirBytesAnywhere) {
  for (std::size_t size = 1; size <= 24; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (const char filler : {'a', ' ', '\xff', '-'}) {
        for (const char byte : {',', '"', '\r', '\n', '!', '+', '\x80'}) {
          std::string field(size, filler);
          field[0] = 'x';  // no formula's guard
          if (at > 0) field[at] = byte;
          const std::string row =
              sheet_row_of(table_format::csv, false, {"1", field, "2"}, &fog);
          const bool quoted = at > 0 && (byte == ',' || byte == '"' ||
                                         byte == '\r' || byte == '\n');
          EXPECT_EQ(row.starts_with("1,\""), quoted)
              << size << " bytes, " << at << ": " << int(byte);
        }
      }
    }
  }
}

// A record handed over whole goes out as its fields would, field by field:
// for every separator, guard, carriage return and count of fields.
TEST(RowWriter, SheetRecordsGoOutAsTheirFields) {
  const std::string_view records[] = {
      "1,Fog,x",   "1,Fog,x y@z.com", "=1,Fog,x", "-12.50,Fog,x", "1,-Fog,x",
      "1,Fog,@x",  "1,a\rb,x",        "1,Fog",    "1,Fog,x,y",    ",,",
      "1;Fog;x",   "1;a,b;x",         "1;Fog;=x", "1\tFog\tx",    "1\ta,b\t\tx",
      "\t1,Fog,x", "1,F\xC3\xB6g,x"};
  for (const char separator : {',', ';', '\t'}) {
    for (const std::string_view record : records) {
      std::string_view fields[8];
      std::string unquoted(record.size(), '\0');
      const std::size_t count =
          split_fields(record, separator, fields, 8, unquoted.data());
      // As the reader hands a record over: unquoted, one field a title.
      if (count != 3 || record.find_first_of("\"\n") != record.npos) continue;
      for (const bool crlf : {false, true}) {
        sheet_row row{7,     5,     titles, 3,       fields,
                      count, "Fog", &fog,   nullptr, {separator, crlf}};
        static char field_by_field[longest_sheet_row];
        const std::string expected(
            field_by_field,
            write_sheet_row(field_by_field, table_format::csv, false, row));
        row.record = record;
        static char whole[longest_sheet_row];
        EXPECT_EQ(std::string(whole, write_sheet_row(whole, table_format::csv,
                                                     false, row)),
                  expected)
            << record;
      }
    }
  }
}

TEST(RowWriter, SheetRowsInJsonHoldFieldsUnderTitles) {
  EXPECT_EQ(sheet_row_of(table_format::json_lines, false,
                         {"1", "Fog", "\"", "x"}, &fog),
            "{\"line\":7,\"row\":5,\"fields\":{\"Id\":\"1\",\"Name\":\"Fog\","
            "\"=Note\":\"\\\"\",\"4\":\"x\"},\"name\":\"Fog\","
            "\"chaldean_total\":18,\"chaldean_number\":9,"
            "\"pythagoras_total\":19,\"pythagoras_number\":1,"
            "\"planet\":\"mars\"}\n");
  EXPECT_EQ(sheet_row_of(table_format::json_lines, true, {}, nullptr),
            "{\"line\":7,\"row\":5,\"fields\":{},\"name\":\"Fog\","
            "\"chaldean_total\":null,\"chaldean_number\":null,"
            "\"pythagoras_total\":null,\"pythagoras_number\":null,"
            "\"planet\":null,\"expression\":null,\"heart\":null,"
            "\"personality\":null,\"hidden_passion\":null,"
            "\"karmic_lessons\":null,\"karmic_debt\":null,"
            "\"birth_date\":null,\"life_path\":null,\"birthday\":null,"
            "\"maturity\":null,\"birth_number\":null,"
            "\"destiny_number\":null}\n");
}

TEST(RowWriter, LongestSheetRowFits) {
  // Every byte of the titles and the fields escaped as \u0001.
  static const std::string text(longest_record - most_fields + 1, '\x01');
  static std::string_view many[most_fields];
  many[0] = text;
  for (std::size_t at = 1; at < most_fields; ++at) many[at] = "\x01";
  static char room[longest_sheet_row];
  const profile person =
      make_profile(std::string(longest_name, 'y'), true, nullptr);
  sheet_row row{9223372036854775807LL,
                9223372036854775807LL,
                many,
                most_fields,
                many,
                most_fields,
                std::string_view(text).substr(0, 127),
                &person.numbers,
                &person,
                {'\t', true}};
  // And a name in use of 127 bytes escaped, with its minor numbers.
  row.with_minor = true;
  row.minor = &person;
  row.in_use = std::string_view(text).substr(0, 127);
  EXPECT_LE(write_sheet_row(room, table_format::json_lines, true, row),
            longest_sheet_row);
  EXPECT_LE(write_sheet_row(room, table_format::csv, true, row),
            longest_sheet_row);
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

TEST(RowWriter, ProfileListsAsSpreadsheetsTakeThemInBothFormats) {
  // Lists are looked up whole by the set of their values: the empty set,
  // one value, every value, and the debts of two digits.
  const birth_date born{1940, 10, 9};
  struct row {
    const char* name;
    const char* passion;
    const char* lessons;
    const char* debts;
  };
  for (const row& r : {
           row{"John Lennon", "5", "2 4 7 9", "13"},
           row{"Fog", "6", "1 2 3 4 5 8 9", "13 19"},
           row{"---", "", "", ""},
           row{"abcdefghi", "1 2 3 4 5 6 7 8 9", "", ""},
       }) {
    const profile person =
        make_profile(r.name, true, &born, nullptr, profile_detail::table);
    char text[longest_row];
    const std::string csv(
        text, write_row(text, table_format::csv, name_of_line(r.name),
                        person.numbers, &person));
    const std::string lists = std::string(",") + r.passion + "," + r.lessons +
                              "," + r.debts + ",1940-10-09,";
    EXPECT_NE(csv.find(lists), std::string::npos) << csv;
    const std::string json(
        text, write_row(text, table_format::json_lines, name_of_line(r.name),
                        person.numbers, &person));
    std::string json_passion = std::string("\"hidden_passion\":[") + r.passion;
    for (char& byte : json_passion) byte = byte == ' ' ? ',' : byte;
    EXPECT_NE(json.find(json_passion + "]"), std::string::npos) << json;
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

}  // namespace numerology::internal
