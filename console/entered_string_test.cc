/*
 * Checks how the program gets its string, from an argument or a typed line, and how it lower-cases
 * and wipes it. Two helpers run read_entered_string on temporary streams and hand back the
 * outcome, the stored text and whatever was printed, so most tests are tables of inputs and
 * expected results. The limit of 127 bytes is tried from both sides on each path.
 */
#include "console/entered_string.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/stream.h"

namespace numerology::internal {

namespace {

struct read_result {
  read_outcome outcome;
  std::string stored;  // the bytes up to the terminating zero
  std::string printed;
};

// Passes a null input stream: with an argument present, read_entered_string returns before it
// touches `in`.
read_result read_argument(const std::string& argument) {
  // argv holds pointers to writable characters, so the argument is copied from the const string.
  std::string copy = argument;
  char* argv[] = {const_cast<char*>("numerology"), copy.data(), nullptr};
  std::FILE* out = std::tmpfile();
  entered_string_buffer entered_string{};
  const read_outcome outcome =
      read_entered_string(2, argv, nullptr, out, entered_string);
  // The buffer becomes a string that ends at its first zero byte; one is sure to be there because
  // the buffer starts zeroed and a word fills at most 127 of its bytes.
  return {outcome, entered_string, contents_and_close(out)};
}

// An argc of 1 selects the typed line, and argv is then not read, so it can be null.
read_result read_typed(const std::string& input) {
  std::FILE* in = stream_holding(input);
  std::FILE* out = std::tmpfile();
  entered_string_buffer entered_string{};
  const read_outcome outcome =
      read_entered_string(1, nullptr, in, out, entered_string);
  std::fclose(in);
  return {outcome, entered_string, contents_and_close(out)};
}

TEST(ReadEnteredString, ArgumentKeepsItsFirstWord) {
  struct row {
    std::string argument;
    std::string stored;
  };
  // White space before the word is skipped and the first after it ends the word; an argument of
  // white space alone is stored as the empty string, not refused.
  for (const row& r :
       {row{"Fog", "Fog"}, row{"john smith", "john"},
        row{" \t\n\v\f\rJohn\tSmith", "John"}, row{"a\rb", "a"}, row{"", ""},
        row{" \t ", ""}, row{"*?", "*?"}, row{"\xE9t\xE9", "\xE9t\xE9"},
        row{std::string(127, 'x'), std::string(127, 'x')}}) {
    const read_result result = read_argument(r.argument);
    EXPECT_EQ(result.outcome, read_outcome::stored) << r.argument;
    EXPECT_EQ(result.stored, r.stored) << r.argument;
    EXPECT_EQ(result.printed, "") << r.argument;
  }
}

TEST(ReadEnteredString, ArgumentWordOver127BytesIsRefused) {
  EXPECT_EQ(read_argument(std::string(128, 'x')).outcome,
            read_outcome::too_long);
  EXPECT_EQ(read_argument("  " + std::string(128, 'x') + " ok").outcome,
            read_outcome::too_long);
  // Only the first word has to fit: the bytes after the space are not counted.
  EXPECT_EQ(read_argument(std::string(127, 'x') + " more").outcome,
            read_outcome::stored);
}

TEST(ReadEnteredString, TypedLineLosesOnlyItsLineEnd) {
  struct row {
    std::string input;
    std::string stored;
  };
  // A return is dropped only directly before the line feed, and only one of them. The last row
  // gives its length, 9, because a string built from the bare literal would end at the zero byte.
  for (const row& r : {
           row{"John Smith\n", "John Smith"},
           row{"John Smith\r\n", "John Smith"},
           row{"  two  spaces\t\n", "  two  spaces\t"},
           row{"no line end", "no line end"},
           row{"first\nsecond\n", "first"},
           row{"a\rb\n", "a\rb"},
           row{"ends in return\r", "ends in return\r"},
           row{"double\r\r\n", "double\r"},
           row{"\n", ""},
           row{"\r\n", ""},
           row{"", ""},
           row{std::string(127, 'y') + "\r\n", std::string(127, 'y')},
           row{std::string(127, 'y'), std::string(127, 'y')},
           row{std::string("nul\0byte\n", 9), "nul"},
       }) {
    const read_result result = read_typed(r.input);
    EXPECT_EQ(result.outcome, read_outcome::stored) << r.input;
    EXPECT_EQ(result.stored, r.stored) << r.input;
    EXPECT_EQ(result.printed, "enter a string\n") << r.input;
  }
}

TEST(ReadEnteredString, TypedLineOver127BytesIsRefused) {
  // In the last input no line feed follows the return, so it is a byte of the line, the 128th; the
  // same bytes with "\r\n" at the end fit, as the test above shows.
  for (const std::string& input :
       {std::string(128, 'y'), std::string(128, 'y') + "\n",
        std::string(127, 'y') + "\rz\n", std::string(127, 'y') + "\r"}) {
    EXPECT_EQ(read_typed(input).outcome, read_outcome::too_long)
        << input.size();
  }
}

TEST(ReadEnteredString, TypedLineStopsReadingAtTheFirstByteThatDoesNotFit) {
  std::FILE* in = stream_holding(std::string(200, 'y'));
  std::FILE* out = std::tmpfile();
  entered_string_buffer entered_string{};
  EXPECT_EQ(read_entered_string(1, nullptr, in, out, entered_string),
            read_outcome::too_long);
  // The 127 bytes that fit and the one that did not have been read; the other 72 are left in the
  // stream.
  EXPECT_EQ(std::ftell(in), 128);
  std::fclose(in);
  std::fclose(out);
}

TEST(LowerCaseString, ChangesOnlyCapitalLetters) {
  // The signs @, [, ` and { stand directly before A, after Z, before a and after z in ASCII, so a
  // range wrong by one at either end would change one of them.
  char string[] = "AZaz@[`{09 \xC9\xE9-JOHN";
  lower_case_string(string);
  EXPECT_STREQ(string, "azaz@[`{09 \xC9\xE9-john");
}

TEST(WipeEnteredString, ZeroesTheGivenLength) {
  entered_string_buffer entered_string{};
  // copy adds no terminating zero; it fills the 127 bytes before the last, which stays zero from
  // the start. The loop below can therefore expect zeros throughout.
  std::string(entered_string_size - 1, 'w')
      .copy(entered_string, entered_string_size - 1);
  wipe_entered_string(entered_string, 127);
  for (const char byte : entered_string) EXPECT_EQ(byte, '\0');
}

}  // namespace

}  // namespace numerology::internal
