#include "text/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology::internal {

namespace {

struct read_sheet {
  char separator;
  std::vector<std::string> records;  // "too long" for a record too long
  std::vector<long long> lines;      // where each begins
  std::vector<bool> unquoted;        // said to hold no quote
};

// The records of `input`, handed over `block_size` bytes at a time, split
// at the separator that the whole input chooses; none when it is in doubt.
read_sheet records_of(const std::string& input, std::size_t block_size) {
  line_splitter source;
  static csv_splitter splitter;
  const separator_choice choice = choose_separator(input, true, splitter);
  read_sheet sheet{};
  sheet.separator = choice.separator;
  if (choice.separator == '\0') return sheet;
  splitter = csv_splitter{};
  splitter.separator = choice.separator;
  static char utf8[utf8_room(64)];
  std::size_t at = 0;
  for (;;) {
    std::string_view record;
    const record_step step = next_record(splitter, source, record);
    if (step == record_step::end) break;
    if (step == record_step::needs_input) {
      const std::size_t size = std::min(block_size, input.size() - at);
      take_block(source, {input.data() + at, size}, at + size == input.size(),
                 utf8);
      at += size;
      continue;
    }
    sheet.records.emplace_back(step == record_step::record ? std::string(record)
                               : step == record_step::open_quote
                                   ? "open " + std::string(record)
                                   : std::string("too long"));
    sheet.lines.push_back(splitter.record_line);
    sheet.unquoted.push_back(splitter.unquoted);
    // A record said to hold no quote holds none, nor a line break.
    if (splitter.unquoted) {
      EXPECT_EQ(record.find_first_of("\"\n"), std::string_view::npos) << record;
    }
  }
  return sheet;
}

TEST(CsvReader, RecordsEndAtLineEndsOutsideQuotes) {
  struct case_row {
    std::string input;
    char separator;
    std::vector<std::string> records;
    std::vector<long long> lines;
  };
  const std::string long_field(longest_record - 1, 'x');
  // With "a, a line end and a closing quote: a record of longest_record.
  const std::string quoted_field(longest_record - 4, 'x');
  for (const case_row& c : {
           case_row{"Name,Date\n1,2\n", ',', {"Name,Date", "1,2"}, {1, 2}},
           case_row{"Name;Date\r\nx;1\r\ny;2",
                    ';',
                    {"Name;Date", "x;1", "y;2"},
                    {1, 2, 3}},
           case_row{"Name\tDate\nx\t1\n", '\t', {"Name\tDate", "x\t1"}, {1, 2}},
           // Separators inside quotes do not count.
           case_row{"\"a,b,c\";d\n", ';', {"\"a,b,c\";d"}, {1}},
           // Two that read the titles alike well are a doubt.
           case_row{"a,b;c\n", '\0', {}, {}},
           case_row{"a,b;c\n1,2;3\n", '\0', {}, {}},
           // The separator that gives the titles and the next record as
           // many fields, the most if several do.
           case_row{"Name;Notes (calls, emails, visits)\nAnn;called, twice\n",
                    ';',
                    {"Name;Notes (calls, emails, visits)", "Ann;called, twice"},
                    {1, 2}},
           case_row{"Name\tNotes (a; b)\r\nAnn\tz\r\n",
                    '\t',
                    {"Name\tNotes (a; b)", "Ann\tz"},
                    {1, 2}},
           case_row{"a;b;c,d\n1;2;3\n", ';', {"a;b;c,d", "1;2;3"}, {1, 2}},
           // None alike: the one the titles hold most of.
           case_row{"a;b;c\n1,2\n", ';', {"a;b;c", "1,2"}, {1, 2}},
           case_row{"Name\n", ',', {"Name"}, {1}},
           // Each separator reads its own quotes: a quote after another
           // one is no quote, and merges no lines.
           case_row{
               "Name\tNote\tx,\"y\tz\nAnn\tb\tc,\"d\te\nBob\tq\tr\ts\n",
               '\t',
               {"Name\tNote\tx,\"y\tz", "Ann\tb\tc,\"d\te", "Bob\tq\tr\ts"},
               {1, 2, 3}},
           case_row{"Name\tNote\nAnn\tsaid,\"hi\nBob\tok\nCarl\tok,\"yes\n"
                    "Dave\tfine\n",
                    '\t',
                    {"Name\tNote", "Ann\tsaid,\"hi", "Bob\tok",
                     "Carl\tok,\"yes", "Dave\tfine"},
                    {1, 2, 3, 4, 5}},
           case_row{"Name,Note\nAnn,\"a;b\"\nBob,\"c\nd\"\n",
                    ',',
                    {"Name,Note", "Ann,\"a;b\"", "Bob,\"c\nd\""},
                    {1, 2, 3}},
           // A carriage return alone ends a record, as in classic Mac
           // files; inside quotes it is part of the field, and a line.
           case_row{"Name,DOB\rFog,1\r\nAnn,2\r",
                    ',',
                    {"Name,DOB", "Fog,1", "Ann,2"},
                    {1, 2, 3}},
           case_row{"N\r\"a\rb\"\r\r\nc\r\"open\rd",
                    ',',
                    {"N", "\"a\rb\"", "", "c", "open \"open", "d"},
                    {1, 2, 4, 5, 6, 7}},
           case_row{"", ',', {}, {}},
           // Line breaks inside quotes belong to the field; the lines count.
           case_row{"N,D\n\"two\nlines\",3\n\"cr\r\nlf\",4\nlast,5\n",
                    ',',
                    {"N,D", "\"two\nlines\",3", "\"cr\r\nlf\",4", "last,5"},
                    {1, 2, 4, 6}},
           // Doubled quotes, and a quote inside an unquoted field.
           case_row{"N\n\"a \"\"q\"\"\nb\"\n5\" screen\nz\n",
                    ',',
                    {"N", "\"a \"\"q\"\"\nb\"", "5\" screen", "z"},
                    {1, 2, 4, 5}},
           // An empty line is a record; a quote left open at the end ends
           // its record with its own line, and the next line is read again.
           case_row{"N\n\nx\n\"open\nend",
                    ',',
                    {"N", "", "x", "open \"open", "end"},
                    {1, 2, 3, 4, 5}},
           case_row{"N\n7,\"open,1\r\n8,b\r\n9,c",
                    ',',
                    {"N", "open 7,\"open,1", "8,b", "9,c"},
                    {1, 2, 3, 4}},
           // The quote left open is the last of its record.
           case_row{"N\n\"a\nb\",\"c\nd\ne",
                    ',',
                    {"N", "open \"a\nb\",\"c", "d", "e"},
                    {1, 2, 4, 5}},
           case_row{"N\n\"", ',', {"N", "open \""}, {1, 2}},
           case_row{"N\n" + long_field + "\nb\n",
                    ',',
                    {"N", long_field, "b"},
                    {1, 2, 3}},
           case_row{"N\n" + long_field + "yz\nb\n",
                    ',',
                    {"N", "too long", "b"},
                    {1, 2, 3}},
           // A quote still open past the limit: its line alone is lost when
           // it is too long, else it ends the record, and what follows is
           // read again.
           case_row{"N\n\"" + long_field + "yz\nb\n",
                    ',',
                    {"N", "too long", "b"},
                    {1, 2, 3}},
           case_row{"N\r\n\"a\r\n" + long_field + "yz\"\r\nb\r\n",
                    ',',
                    {"N", "open \"a", "too long", "b"},
                    {1, 2, 3, 4}},
           // A quote that opens past the limit: the rest of its line is
           // the too long record's.
           case_row{"N\n" + long_field + "yz,\"q\nb\n",
                    ',',
                    {"N", "too long", "b"},
                    {1, 2, 3}},
           case_row{
               "N\n" + long_field + "yz,\"q", ',', {"N", "too long"}, {1, 2}},
           case_row{"N\n\"a\n" + quoted_field + "\"\nb\n",
                    ',',
                    {"N", "\"a\n" + quoted_field + "\"", "b"},
                    {1, 2, 4}},
           case_row{"N\n\"a\n" + quoted_field + "z\"\nb\n",
                    ',',
                    {"N", "too long", "b"},
                    {1, 2, 4}},
           // A doubled quote across the limit: neither half is lost.
           case_row{"N\n\"a\n" + quoted_field + "y\"\"q\nb\n",
                    ',',
                    {"N", "open \"a", quoted_field + "y\"\"q", "b"},
                    {1, 2, 3, 4}},
           case_row{"N\n\"a\n" + quoted_field + "yz\"\nb\n",
                    ',',
                    {"N", "open \"a", quoted_field + "yz\"", "b"},
                    {1, 2, 3, 4}},
       }) {
    for (const std::size_t block : {1, 2, 3, 7, 64}) {
      const read_sheet sheet = records_of(c.input, block);
      EXPECT_EQ(sheet.records, c.records) << c.input << " by " << block;
      EXPECT_EQ(sheet.lines, c.lines) << c.input << " by " << block;
      if (!c.records.empty()) {
        EXPECT_EQ(sheet.separator, c.separator) << c.input;
      }
    }
  }
}

// A record read in one piece says whether it holds a quote, and so whether
// its fields are as they came; one carried over from the block before does
// not.
TEST(CsvReader, RecordsWithoutQuotesAreToldApart) {
  const std::string input = "Name,Date\n1,2\n\"a\",b\nc,\"d\"\"\"\ne,f\n";
  EXPECT_EQ(records_of(input, 64).unquoted,
            (std::vector<bool>{true, true, false, false, true}));
  EXPECT_EQ(records_of(input, 3).unquoted, std::vector<bool>(5, false));
}

// The choice waits for what may change it, and no longer: the titles, and
// the record after them where two separators read the titles as several
// fields.
TEST(CsvReader, ChoosesTheSeparatorOnceTheFirstRecordsTellIt) {
  struct case_row {
    std::string input;
    std::size_t settles_at;  // the fewest bytes that settle it, not ended
    separator_choice choice;
  };
  static csv_splitter scratch;
  for (const case_row& c : {
           case_row{"Name,Date\n1,2\n", 10, {true, ',', {}, 0}},
           case_row{"Name\n", 5, {true, ',', {}, 0}},
           case_row{"a,b;c\nx;y\n", 10, {true, ';', {}, 0}},
           case_row{"a,b;c\r\n1,2;3\r\n", 13, {true, '\0', {',', ';'}, 2}},
           case_row{"a\tb;c;d\n1\t2\n", 13, {true, '\t', {}, 0}},
           // A quote that a separator opens waits for its end.
           case_row{"a;\"b\nc,d\"\n1\n", 10, {true, ';', {}, 0}},
           case_row{"\"N\nx\",y\n1,2\n", 8, {true, ',', {}, 0}},
       }) {
    for (std::size_t size = 0; size < c.input.size(); ++size) {
      const separator_choice early = choose_separator(
          std::string_view(c.input).substr(0, size), false, scratch);
      EXPECT_EQ(early.settled, size >= c.settles_at) << c.input << size;
      if (!early.settled) continue;
      EXPECT_EQ(early.separator, c.choice.separator) << c.input << size;
    }
    const separator_choice whole = choose_separator(c.input, true, scratch);
    EXPECT_TRUE(whole.settled);
    EXPECT_EQ(whole.separator, c.choice.separator) << c.input;
    EXPECT_EQ(std::string(whole.rivals, 2), std::string(c.choice.rivals, 2))
        << c.input;
    EXPECT_EQ(whole.columns, c.choice.columns) << c.input;
  }
}

std::vector<std::string> fields_of(std::string_view record, char separator) {
  std::string_view fields[4];
  std::string unquoted(record.size(), '\0');
  const std::size_t count =
      split_fields(record, separator, fields, 4, unquoted.data());
  std::vector<std::string> result(fields,
                                  fields + std::min<std::size_t>(count, 4));
  if (count > 4) result.push_back(std::to_string(count - 4) + " more");
  return result;
}

TEST(CsvReader, FieldsAreUnquoted) {
  struct case_row {
    std::string record;
    char separator;
    std::vector<std::string> fields;
  };
  for (const case_row& c : {
           case_row{"", ',', {""}},
           case_row{"a", ',', {"a"}},
           case_row{"a,", ',', {"a", ""}},
           case_row{",,", ',', {"", "", ""}},
           case_row{"\"Smith, John\",1940", ',', {"Smith, John", "1940"}},
           case_row{"\"say \"\"hi\"\"\";x", ';', {"say \"hi\"", "x"}},
           case_row{"\"two\r\nlines\"", ',', {"two\r\nlines"}},
           case_row{"\"\"", ',', {""}},
           case_row{"\"\"\"\"", ',', {"\""}},
           case_row{"a;b,c", ';', {"a", "b,c"}},
           case_row{"a\tb", '\t', {"a", "b"}},
           case_row{"5\" screen,x", ',', {"5\" screen", "x"}},
           // What follows a closing quote is kept, as spreadsheets keep it.
           case_row{"\"a\"b,c", ',', {"ab", "c"}},
           case_row{"\"open", ',', {"open"}},
           case_row{"1,2,3,4,5,6", ',', {"1", "2", "3", "4", "2 more"}},
       }) {
    EXPECT_EQ(fields_of(c.record, c.separator), c.fields) << c.record;
  }
}

}  // namespace

}  // namespace numerology::internal
