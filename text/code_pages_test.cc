#include "text/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace numerology::internal {

namespace {

std::string decoded(code_page page, std::string_view bytes) {
  std::string text(code_page_room(bytes.size()), '\0');
  text.resize(decode_code_page(page, bytes, text.data()));
  return text;
}

TEST(CodePages, WesternTextAsWindowsSavesIt) {
  // "José García", "Ł" is not in Windows-1252; € and the quotes are.
  EXPECT_EQ(decoded(code_page::windows_1252,
                    "Jos\xE9 Garc\xED"
                    "a"),
            "Jos\u00e9 Garc\u00eda");
  EXPECT_EQ(decoded(code_page::windows_1252,
                    "\x80\x93"
                    "x\x94\x9F\xFF"),
            "\u20ac\u201cx\u201d\u0178\u00ff");
  // The five undefined bytes are the C1 controls, as Windows reads them.
  EXPECT_EQ(decoded(code_page::windows_1252, "\x81\x8D\x8F\x90\x9D"),
            "\u0081\u008d\u008f\u0090\u009d");
  EXPECT_EQ(decoded(code_page::windows_1252, std::string_view("a\0b", 3)),
            std::string("a\0b", 3));
}

TEST(CodePages, ConsolePagesOfTheWest) {
  // cmd's echo of "José Müller" in the United States and in Europe.
  EXPECT_EQ(decoded(code_page::cp437, "Jos\x82 M\x81ller"),
            "Jos\u00e9 M\u00fcller");
  EXPECT_EQ(decoded(code_page::cp850, "Jos\x82 M\x81ller"),
            "Jos\u00e9 M\u00fcller");
  // Where they differ: ø in cp850 is ¢ in cp437; box drawing and Greek.
  EXPECT_EQ(decoded(code_page::cp850, "\x9B\xB7"), "\u00f8\u00c0");
  EXPECT_EQ(decoded(code_page::cp437, "\x9B\xB7\xE0\xFF"),
            "\u00a2\u2556\u03b1\u00a0");
}

TEST(CodePages, EveryByteMakesOneCharacter) {
  for (const code_page page :
       {code_page::windows_1252, code_page::cp437, code_page::cp850}) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const std::string one(1, static_cast<char>(byte));
      const std::string text = decoded(page, one);
      EXPECT_GE(text.size(), 2u) << byte;
      EXPECT_LE(text.size(), 3u) << byte;
    }
  }
}

TEST(CodePages, TextWithoutItsEncodingReadsAsUtf8DamagedOrCodePage) {
  struct row {
    std::string text;
    unmarked_text reading;
  };
  for (const row& r : {
           row{"Fog", unmarked_text::utf8},
           row{"Jos\xC3\xA9", unmarked_text::utf8},
           row{"Jos\xE9", unmarked_text::code_page},
           row{"\xC9\xC0\x41", unmarked_text::code_page},
           row{"Jos\xC3\xA9 Garc\xC3\xAD"
               "a\xA0",
               unmarked_text::damaged_utf8},
           row{"\x80\xE2\x82\xAC", unmarked_text::damaged_utf8},
       }) {
    EXPECT_EQ(read_unmarked(r.text), r.reading) << r.text;
  }
}

TEST(CodePages, DamagedUtf8IsSaidWithItsFirstStrayByte) {
  char why[damaged_utf8_room];
  const std::string_view line =
      "Jos\xC3\xA9 Garc\xC3\xAD"
      "a\xA0";
  EXPECT_EQ(std::string(why, write_damaged_utf8(line, why)),
            "is damaged UTF-8: byte 14 (0xA0) is not part of a UTF-8 "
            "character");
  const std::string long_line = std::string(8191, '\xC3') + "\xC3\xA9";
  EXPECT_LE(write_damaged_utf8(long_line, why), damaged_utf8_room);
}

}  // namespace

}  // namespace numerology::internal
