#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace numerology::internal {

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

TEST(Utf8, DamagedUtf8IsTextWithACharacterOfSeveralBytes) {
  struct row {
    std::string text;
    bool damaged;
    std::size_t first_ill_formed;
  };
  for (const row& r : {
           row{"Jos\xC3\xA9 Garc\xC3\xAD"
               "a\xA0",
               true, 13},
           row{"\xFFJos\xC3\xA9", true, 0},
           row{"\xE2\x82\xAC\x80", true, 3},      // U+20AC, a tail
           row{"\xF0\x9F\x98\x80\xC3", true, 4},  // U+1F600, cut short
           row{"Jos\xE9 Garc\xED"
               "a",
               false, 3},          // Windows-1252
           row{"\xC3", false, 0},  // cut short alone
           row{"\xE9t\xE9", false, 0},
           row{"\xED\xA0\x80\xC0\xAF", false, 0},  // surrogate, overlong
       }) {
    EXPECT_EQ(is_damaged_utf8(r.text), r.damaged) << r.text;
    EXPECT_EQ(first_ill_formed(r.text), r.first_ill_formed) << r.text;
  }
}

TEST(Utf8, WholeTextsAtEveryPlaceOfAWord) {
  // Each text after and before 0 to 9 ASCII bytes, so that it starts, ends
  // and crosses each place of the eight-byte words that the check reads.
  const struct {
    std::string text;
    bool is_utf8;
  } cases[] = {
      {"\xC3\xA9", true},
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xC3\xA9\xC3\xA4\xC5\x82\xC3\x9F\xC3\xB1", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC3\xA9\xE2\x82\xAC\xC3\xA9", true},
      {"\xC3", false},
      {"\xA9", false},
      {"\xC3\xA9\xA9", false},
      {"\xC3\xC3\xA9", false},
      {"\xC3\x41", false},
      {"\xC0\xAF", false},
      {"\xC1\xBF", false},
      {"\xE2\x82", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xE9", false},
      {"\xFF", false},
  };
  for (const auto& c : cases) {
    for (std::size_t before = 0; before < 10; ++before) {
      for (std::size_t after = 0; after < 10; ++after) {
        const std::string text =
            std::string(before, 'a') + c.text + std::string(after, 'b');
        EXPECT_EQ(is_utf8(text), c.is_utf8)
            << before << " " << after << " " << text;
      }
    }
  }
}

TEST(Utf8, BytesAboveAsciiInTextsOfEverySize) {
  for (std::size_t size = 0; size < 20; ++size) {
    const std::string ascii(size, '~');
    EXPECT_FALSE(has_byte_above_ascii(ascii)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string text = ascii;
      text[at] = '\xC3';
      EXPECT_TRUE(has_byte_above_ascii(text)) << size << " " << at;
      // Only the bytes of the view count, not those beside it.
      EXPECT_FALSE(has_byte_above_ascii(std::string_view(text).substr(0, at)));
    }
  }
}

}  // namespace

}  // namespace numerology::internal
