#include "system/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "system/platform.h"
#include "tests/stream.h"

namespace numerology::internal {

namespace {

// Each line that a reader hands over, or "too long at N", reading `input`
// `read_size` bytes at a time.
std::vector<std::string> lines_of(const std::string& input,
                                  std::size_t read_size) {
  std::FILE* file = stream_holding(input);
  line_reader reader;
  reader.file = descriptor_of(file);
  reader.read_size = read_size;
  std::vector<std::string> lines;
  for (;;) {
    std::string_view line;
    const line_step step = next_line(reader, line);
    if (step == line_step::end) break;
    if (step == line_step::line) lines.emplace_back(line);
    if (step == line_step::too_long) {
      lines.push_back("too long at " + std::to_string(reader.line_number));
    }
    if (step == line_step::needs_input && !fill_line_reader(reader)) {
      lines.emplace_back("read error");
      break;
    }
  }
  std::fclose(file);
  return lines;
}

// `text`, ASCII or UTF-16 units, as UTF-16 bytes after the byte-order mark,
// or without one.
std::string utf16(std::u16string_view text, bool little_endian,
                  bool with_mark = true) {
  std::string bytes = !with_mark ? "" : little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

struct case_row {
  std::string input;
  std::vector<std::string> lines;
};

// Every case must read the same whatever the size of each read, so that
// lines, line ends, marks and UTF-16 units cross every boundary.
void expect_lines(const std::vector<case_row>& rows) {
  for (const case_row& row : rows) {
    for (const std::size_t read_size : {1, 2, 3, 5, 64, 256 * 1024}) {
      EXPECT_EQ(lines_of(row.input, read_size), row.lines)
          << "read size " << read_size << ", input " << row.input;
    }
  }
}

TEST(LineReader, SplitsBytesAtLineEnds) {
  expect_lines({
      {"", {}},
      {"\n", {""}},
      {"a\nb\r\nc", {"a", "b", "c"}},
      // A carriage return alone ends a line, as classic Mac files end them;
      // one with a line feed after it, in the same read or the next, is one
      // line end.
      {"a\rb\n\r\r\n", {"a", "b", "", ""}},
      {"Fog\rAnn\rBob\r", {"Fog", "Ann", "Bob"}},
      {"a\r\n\nb\r\n\r", {"a", "", "b", ""}},
      {"ends in return\r", {"ends in return"}},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
      {"\xE9t\xE9\n", {"\xE9t\xE9"}},
  });
}

TEST(LineReader, RefusesLinesOver127BytesAndGoesOn) {
  const std::string fits(127, 'z');
  const std::string over(128, 'z');
  expect_lines({
      {fits + "\r\n" + over + "\n" + fits + "\n",
       {fits, "too long at 2", fits}},
      {over + "\r\nb", {"too long at 1", "b"}},
      {fits + "\r" + over + "\r" + fits, {fits, "too long at 2", fits}},
      {std::string(100000, 'z') + "\nb\n", {"too long at 1", "b"}},
  });
}

TEST(LineReader, DropsAUtf8ByteOrderMarkAtTheStartOnly) {
  expect_lines({
      {"\xEF\xBB\xBF"
       "Fog\n",
       {"Fog"}},
      {"\xEF\xBB\xBF", {}},
      {"Fog\n\xEF\xBB\xBF"
       "Fog\n",
       {"Fog",
        "\xEF\xBB\xBF"
        "Fog"}},
      {"\xEF\xBBx\n", {"\xEF\xBBx"}},
      {"\xEF\n", {"\xEF"}},
  });
}

TEST(LineReader, ReadsUtf16AfterItsByteOrderMark) {
  for (const bool little_endian : {true, false}) {
    expect_lines({
        {utf16(u"Jos\u00e9 Smith\r\nFog\n", little_endian),
         {"Jos\xC3\xA9 Smith", "Fog"}},
        {utf16(u"\u0141\u00f3d\u017a", little_endian),
         {"\xC5\x81\xC3\xB3"
          "d\xC5\xBA"}},
        {utf16(u"ab\U0001F600c\n", little_endian),
         {"ab\xF0\x9F\x98\x80"
          "c"}},
        {utf16(u"a\xD83D"
               "b\n\xDE00\n\xD83D",
               little_endian),
         {"a\xEF\xBF\xBD"
          "b",
          "\xEF\xBF\xBD", "\xEF\xBF\xBD"}},
        {utf16(std::u16string(u"nul\0x\n", 6), little_endian),
         {std::string("nul\0x", 5)}},
        {utf16(u"", little_endian), {}},
        {utf16(u"\uFEFFx\n", little_endian), {"\xEF\xBB\xBFx"}},
    });
  }
  // A lone last byte of an odd-length file.
  expect_lines({{utf16(u"Fog\n", true) + "F", {"Fog", "\xEF\xBF\xBD"}},
                {utf16(u"Fog", false) + "F", {"Fog\xEF\xBF\xBD"}},
                {utf16(u"\xD83D", true) + "F", {"\xEF\xBF\xBD\xEF\xBF\xBD"}}});
}

TEST(LineReader, ReadsUtf16WithoutAMarkThatBeginsWithAsciiAndAZeroByte) {
  for (const bool little_endian : {true, false}) {
    expect_lines({
        {utf16(u"Fog\r\nJos\u00e9\n", little_endian, false),
         {"Fog", "Jos\xC3\xA9"}},
        {utf16(u"\n\u0141\n", little_endian, false), {"", "\xC5\x81"}},
    });
  }
  // Anything else is bytes: two zero bytes, a zero byte beside a byte past
  // ASCII, a single byte.
  expect_lines({
      {std::string("\0\0ab\n", 5), {std::string("\0\0ab", 4)}},
      {std::string("\0\xE9x\n", 4), {std::string("\0\xE9x", 3)}},
      {std::string("\xE9\0x\n", 4), {std::string("\xE9\0x", 3)}},
      {"a", {"a"}},
      {std::string("ab\0\n", 4), {std::string("ab\0", 3)}},
  });
}

TEST(LineReader, MeasuresAUtf16LineInUtf8Bytes) {
  std::u16string fits;  // 63 times é and an a: 127 bytes of UTF-8
  for (int count = 0; count < 63; ++count) fits += u'\u00e9';
  std::string fits_utf8;
  for (int count = 0; count < 63; ++count) fits_utf8 += "\xC3\xA9";
  expect_lines({{utf16(fits + u"a\r\n" + fits + u"\u00e9\r\nb", true),
                 {fits_utf8 + "a", "too long at 2", "b"}}});
}

}  // namespace

}  // namespace numerology::internal
