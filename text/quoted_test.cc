#include "text/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace numerology::internal {

namespace {

std::string as_quoted(std::string_view text) {
  std::string written(quoted_room(text.size()), '\0');
  written.resize(write_quoted(text, written.data()));
  return written;
}

TEST(Quoted, ControlBytesAreEscapedAndEveryOtherByteKept) {
  using namespace std::string_view_literals;
  struct row {
    std::string_view text;
    std::string_view quoted;
  };
  for (const row& r : {
           row{"", ""},
           row{"Fog", "Fog"},
           row{"Fog\x1B[31m", R"(Fog\x1B[31m)"},
           row{"a\0b"sv, R"(a\x00b)"},
           row{"\t\r\n\x7F", R"(\x09\x0D\x0A\x7F)"},
           // C1 controls in UTF-8, and the characters around them.
           row{"\xC2\x9B"
               "1m\xC2\x85",
               R"(\u009B1m\u0085)"},
           row{"\xC2\xA0Jos\xC3\xA9 \\x1B", "\xC2\xA0Jos\xC3\xA9 \\x1B"},
           // Bytes that are not UTF-8 are kept as they are.
           row{"\x9B\xC2", "\x9B\xC2"},
       }) {
    EXPECT_EQ(as_quoted(r.text), r.quoted) << r.text;
  }
}

TEST(Quoted, EscapesThatDoNotFitCutTheTextBeforeACharacter) {
  // Each escape takes 3 bytes more than its byte: six fit their room, of
  // 6 + 20 bytes; of seven, six and "..." fit.
  EXPECT_EQ(as_quoted(std::string(6, '\x01')), R"(\x01\x01\x01\x01\x01\x01)");
  EXPECT_EQ(as_quoted(std::string(7, '\x01')),
            R"(\x01\x01\x01\x01\x01\x01...)");
  const std::string many = "ab" + std::string(127, '\x1B');
  const std::string cut = as_quoted(many);
  EXPECT_LE(cut.size(), quoted_room(many.size()));
  EXPECT_EQ(cut.substr(0, 6), R"(ab\x1B)");
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  // In a room smaller than the text, not even a UTF-8 character is split.
  char room[8];
  EXPECT_EQ(std::string(room, write_quoted("Jos\xC3\xA9 Garc\xC3\xAD"
                                           "a",
                                           room, 7)),
            "Jos...");
  EXPECT_EQ(std::string(room, write_quoted("abc\xC3\xA9", room, 8)),
            "abc\xC3\xA9");
}

// Why `text` is refused, as the programs say it.
std::string fault(std::string_view text, date_order order) {
  const date_reading reading = read_birth_date(text, order);
  std::string message(text.size() + date_fault_room, '\0');
  message.resize(write_date_fault(text, reading, message.data()));
  return message;
}

TEST(DateFault, RefusedDatesSayWhatIsWrong) {
  struct refusal {
    const char* text;
    date_order order;
    const char* message;
  };
  constexpr date_order unknown = date_order::unknown;
  constexpr date_order dmy = date_order::day_first;
  constexpr date_order mdy = date_order::month_first;
  for (const refusal& r : {
           refusal{"1990-02-30", unknown,
                   "'1990-02-30': February 1990 has 28 days"},
           refusal{"2024-02-30", unknown,
                   "'2024-02-30': February 2024 has 29 days"},
           refusal{"1900-02-29", unknown,
                   "'1900-02-29': February 1900 has 28 days"},
           refusal{"2024-04-31", unknown,
                   "'2024-04-31': April 2024 has 30 days"},
           refusal{"2024-01-00", unknown, "'2024-01-00': there is no day 0"},
           refusal{"2024-13-01", unknown, "'2024-13-01': there is no month 13"},
           refusal{"2024-00-10", unknown, "'2024-00-10': there is no month 0"},
           refusal{"0000-01-01", unknown, "'0000-01-01': there is no year 0"},
           refusal{"09/10/1940", unknown,
                   "'09/10/1940': the day and the month could be either way "
                   "round"},
           refusal{
               "1-2-2000", unknown,
               "'1-2-2000': the day and the month could be either way round"},
           // Neither order reads it: refused as day-first.
           refusal{"31/02/1925", unknown,
                   "'31/02/1925': February 1925 has 28 days"},
           refusal{"13/14/1990", unknown, "'13/14/1990': there is no month 14"},
           refusal{"00/00/1990", unknown, "'00/00/1990': there is no month 0"},
           refusal{"14/05/1990", mdy, "'14/05/1990': there is no month 14"},
           refusal{"5/14/1990", dmy, "'5/14/1990': there is no month 14"},
           refusal{"5/14/90", mdy,
                   "'5/14/90': write the year with four digits"},
           refusal{"90-05-14", unknown,
                   "'90-05-14': write the year with four digits"},
           refusal{"1990-05-14x", unknown,
                   "'1990-05-14x': what follows the date is not a time"},
           refusal{"1990-05-14 25:00", unknown,
                   "'1990-05-14 25:00': what follows the date is not a time"},
           refusal{"1990-05-14 1:5", unknown,
                   "'1990-05-14 1:5': what follows the date is not a time"},
           refusal{"1990-05-14 13:00 PM", unknown,
                   "'1990-05-14 13:00 PM': what follows the date is not a "
                   "time"},
           refusal{"May 14, 1990", unknown,
                   "'May 14, 1990': not a date: write it YYYY-MM-DD"},
           refusal{"1990.05.14", unknown,
                   "'1990.05.14': not a date: write it YYYY-MM-DD"},
           refusal{"1990-05/14", unknown,
                   "'1990-05/14': not a date: write it YYYY-MM-DD"},
           refusal{"10000-01-01", unknown,
                   "'10000-01-01': not a date: write it YYYY-MM-DD"},
           refusal{"1990514", unknown,
                   "'1990514': not a date: write it YYYY-MM-DD"},
           refusal{"+990-05-14", unknown,
                   "'+990-05-14': not a date: write it YYYY-MM-DD"},
           refusal{"Birth date", unknown,
                   "'Birth date': not a date: write it YYYY-MM-DD"},
           // What it quotes shows its control bytes escaped.
           refusal{"19\x1B[31m90-99-99", unknown,
                   "'19\\x1B[31m90-99-99': not a date: write it YYYY-MM-DD"},
       }) {
    EXPECT_NE(read_birth_date(r.text, r.order).fault, date_fault::none)
        << r.text;
    EXPECT_EQ(fault(r.text, r.order), r.message);
  }
}

// Why a name has no numbers: which letters count, and the name quoted as
// every message quotes it.
TEST(NameFault, SaysWhichLettersCount) {
  struct refusal {
    const char* name;
    bool fold_accents;
    const char* message;
  };
  for (const refusal& r : {
           refusal{"\u00e9", false,
                   "only the letters a to z without accents and the digits "
                   "count: '\u00e9' has none"},
           refusal{"\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1", true,
                   "only the letters a to z (accented or not) and the digits "
                   "count: '\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1' "
                   "holds Cyrillic letters"},
           refusal{"Jose \u0414\u043c\u0438\u0442\u0440\u0438\u0439", false,
                   "only the letters a to z without accents and the digits "
                   "count: 'Jose \u0414\u043c\u0438\u0442\u0440\u0438\u0439' "
                   "holds Cyrillic letters"},
           refusal{"\u674e\x1b[31m", true,
                   "only the letters a to z (accented or not) and the digits "
                   "count: '\u674e\\x1B[31m' holds Han letters"},
       }) {
    const std::string_view name = r.name;
    const name_judgement judgement =
        judge_name(name, number_name(name, r.fold_accents));
    ASSERT_NE(judgement.fault, name_fault::none) << r.name;
    std::string message(name.size() + name_fault_room, '\0');
    message.resize(
        write_name_fault(name, judgement, r.fold_accents, message.data()));
    EXPECT_EQ(message, r.message);
  }
}

TEST(NameFault, EveryScriptsReasonFitsItsRoom) {
  std::string reason(name_fault_room, '\0');
  for (std::uint8_t block = 1; !script_name(block).empty(); ++block) {
    for (const bool fold_accents : {false, true}) {
      EXPECT_LE(write_name_fault({}, {name_fault::other_script, block},
                                 fold_accents, reason.data()),
                name_fault_room - quote_escape_room)
          << script_name(block);
    }
  }
}

}  // namespace

}  // namespace numerology::internal
