#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, WellFormedCharactersRoundTrip) {
  for (const char32_t character :
       {U'\0', U'a', U'\u007f', U'\u0080', U'\u00e9', U'\u07ff', U'\u0800',
        U'\ufffd', U'\uffff', U'\U00010000', U'\U0001f600', U'\U0010ffff'}) {
    char bytes[4];
    const std::size_t length = write_utf8(character, bytes);
    const std::string_view text(bytes, length);
    EXPECT_EQ(utf8_length(text, 0), length);
    EXPECT_EQ(utf8_character(text, 0, length), character);
  }
}

TEST(Utf8, IllFormedSequencesHaveNoLength) {
  for (const std::string& text : {
           std::string("\x80"),              // a lone continuation byte
           std::string("\xC0\xAF"),          // overlong
           std::string("\xE0\x80\xAF"),      // overlong
           std::string("\xED\xA0\x80"),      // a surrogate
           std::string("\xF4\x90\x80\x80"),  // past U+10FFFF
           std::string("\xC3"),              // cut short
           std::string("\xE2\x82"),          // cut short
           std::string("\xFF"),
       }) {
    EXPECT_EQ(utf8_length(text, 0), 0u) << text;
  }
}

TEST(Utf8, WholeTextsAndBytesAboveAscii) {
  EXPECT_TRUE(is_utf8(""));
  EXPECT_TRUE(
      is_utf8("Jos\xC3\xA9 Garc\xC3\xAD"
              "a"));
  EXPECT_FALSE(is_utf8("Jos\xE9"));
  EXPECT_FALSE(is_utf8("abcdefgh\xC3"));
  EXPECT_FALSE(has_byte_above_ascii(""));
  EXPECT_FALSE(has_byte_above_ascii("seven b"));
  EXPECT_FALSE(has_byte_above_ascii("sixteen bytes ok"));
  // A high byte at each place of a word and in the tail after the words.
  for (std::size_t at = 0; at < 19; ++at) {
    std::string text(19, 'a');
    text[at] = '\x80';
    EXPECT_TRUE(has_byte_above_ascii(text)) << at;
  }
}

}  // namespace
