#include "text/json_string.h"

#include <gtest/gtest.h>

#include <string>

namespace numerology::internal {

namespace {

std::string as_json(const std::string& text) {
  std::string written(json_string_room(text.size()), '\0');
  written.resize(write_json_string(text, written.data()));
  return written;
}

TEST(JsonString, EscapesWhatJsonDoesNotTakeAsItIs) {
  struct row {
    std::string text;
    std::string json;
  };
  for (const row& r : {
           row{"", R"("")"},
           row{"John Smith", R"("John Smith")"},
           row{R"(say "hi")", R"("say \"hi\"")"},
           row{R"(back\slash)", R"("back\\slash")"},
           row{"\t\r\n", R"("\t\r\n")"},
           row{std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
           row{"\x7f/", "\"\x7f/\""},
           // Line breaks to readers that split JSON Lines on every break.
           row{"a\xC2\x85"
               "b",
               R"("a\u0085b")"},
           row{"\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
           row{"\xE2\x80\xA7\xE2\x80\xAA\xC2\x84",
               "\"\xE2\x80\xA7\xE2\x80\xAA\xC2\x84\""},
       }) {
    EXPECT_EQ(as_json(r.text), r.json) << r.text;
  }
}

TEST(JsonString, KeepsWellFormedUtf8AndReplacesEveryOtherByte) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct row {
    std::string text;
    std::string json;
  };
  for (const row& r : {
           row{"Jos\xC3\xA9", "\"Jos\xC3\xA9\""},            // U+00E9
           row{"\xE2\x82\xAC", "\"\xE2\x82\xAC\""},          // U+20AC
           row{"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},  // U+1F600
           row{"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},  // U+10FFFF
           row{"\xE9t\xE9", "\"" + replacement + "t" + replacement + "\""},
           row{"\x80", "\"" + replacement + "\""},  // lone tail
           row{"\xC0\xAF",
               "\"" + replacement + replacement + "\""},  // overlong
           row{"\xE0\x80\x80", "\"" + replacement + replacement + replacement +
                                   "\""},  // overlong
           row{"\xED\xA0\x80", "\"" + replacement + replacement + replacement +
                                   "\""},  // surrogate
           row{"\xF4\x90\x80\x80", "\"" + replacement + replacement +
                                       replacement + replacement +
                                       "\""},  // > U+10FFFF
           row{"\xE2\x82", "\"" + replacement + replacement + "\""},  // cut
           row{"\xFF\xFE", "\"" + replacement + replacement + "\""},
       }) {
    EXPECT_EQ(as_json(r.text), r.json) << r.text;
  }
}

TEST(JsonString, FindsWhatNeedsEscapingAtAnyPlaceInALongName) {
  // Plain bytes are copied eight at a time: a byte to escape may fall
  // anywhere in such a step, or between steps.
  struct row {
    std::string byte;
    std::string json;
  };
  for (const row& r :
       {row{"\"", R"(\")"}, row{"\\", R"(\\)"}, row{"\n", R"(\n)"},
        row{"\x1f", R"(\u001f)"}, row{"\xC3\xA9", "\xC3\xA9"},
        row{"\x80", "\xEF\xBF\xBD"}, row{" ", " "}, row{"\x7f", "\x7f"},
        row{"\xE2\x80\xA8", R"(\u2028)"}}) {
    for (std::size_t at = 0; at <= 17; ++at) {
      const std::string before(at, 'a');
      const std::string after(17 - at, 'z');
      EXPECT_EQ(as_json(before + r.byte + after),
                "\"" + before + r.json + after + "\"")
          << at;
    }
  }
}

TEST(JsonString, WorstCaseFitsItsRoom) {
  const std::string controls(127, '\x01');
  EXPECT_EQ(as_json(controls).size(), json_string_room(127));
}

}  // namespace

}  // namespace numerology::internal
