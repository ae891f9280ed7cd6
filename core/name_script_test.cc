#include "core/name_script.h"

#include <gtest/gtest.h>

#include <string>

namespace numerology::internal {
namespace {

struct judged_name {
  const char* name;
  bool fold_accents;
  name_fault fault;
  const char* script;
};

// The rule, name by name: letters of another script refuse the whole name,
// whatever else counts; beyond ASCII with nothing that counts is said; a
// name of ASCII alone is always counted, even to zeros.
const judged_name judged_names[] = {
    {"John", true, name_fault::none, ""},
    {"---", true, name_fault::none, ""},
    {"", true, name_fault::none, ""},
    {"Jos\u00e9", true, name_fault::none, ""},
    {"Jos\u00e9", false, name_fault::none, ""},
    {"\u00e9", true, name_fault::none, ""},
    {"\u00e9", false, name_fault::nothing_counts, ""},
    {"\u2122", true, name_fault::nothing_counts, ""},
    {"\u0418\u0432\u0430\u043d 0", true, name_fault::other_script, "Cyrillic"},
    {"\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1", true,
     name_fault::counted_in_part, "Cyrillic"},
    {"Jose \u0414\u043c\u0438\u0442\u0440\u0438\u0439", false,
     name_fault::counted_in_part, "Cyrillic"},
    {"\u674e\u5c0f\u9f99", true, name_fault::other_script, "Han"},
    {"Ren\u00e9 \u03b1", true, name_fault::counted_in_part, "Greek"},
    {"\u05d3\u05d5\u05d3", true, name_fault::other_script, "Hebrew"},
    {"\u0645\u062d\u0645\u062f", true, name_fault::other_script, "Arabic"},
    {"\u3055\u304f\u3089", true, name_fault::other_script, "Hiragana"},
    {"\ud55c", true, name_fault::other_script, "Hangul"},
    {"\U00020000", true, name_fault::other_script, "Han"},
    // The edges of Latin's blocks: the last letter before Greek, and
    // the first after the Greek extended block, are no other script.
    {"a\u036f", true, name_fault::none, ""},
    {"a\u2000", true, name_fault::none, ""},
    // Bytes that are no character are not letters of any script.
    {"a\xd0", true, name_fault::none, ""},
};

TEST(NameScriptTest, JudgesEachName) {
  for (const judged_name& judged : judged_names) {
    const std::string_view name = judged.name;
    const name_numbers numbers = number_name(name, judged.fold_accents);
    const name_judgement judgement = judge_name(name, numbers);
    EXPECT_EQ(judgement.fault, judged.fault) << judged.name;
    EXPECT_EQ(script_name(judgement.block), judged.script) << judged.name;
  }
}

TEST(NameScriptTest, BytesOfANameShowWhatItMayHold) {
  struct row {
    std::string_view bytes;
    bool beyond_ascii;
    bool may_hold_block;
  };
  for (const row& r : {
           row{"", false, false},
           row{"Jo", false, false},
           row{"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F", false, false},
           row{"Jos\xC3\xA9", true, false},
           row{"e\xCC\x81", true, false},  // a combining accent, lead 0xCC
           row{"\xCD\xB0", true, true},    // U+0370, lead 0xCD
           row{"\xBF\xBF\xCC", true, false},
           row{"\xFF", true, true},
       }) {
    // At every place of the eight-byte words, and after another name.
    for (std::size_t before = 0; before < 17; ++before) {
      const std::string name = std::string(before, 'a') + std::string(r.bytes);
      const name_bytes bytes = bytes_of(name);
      EXPECT_EQ(bytes.beyond_ascii, r.beyond_ascii) << name;
      EXPECT_EQ(bytes.may_hold_block, r.may_hold_block) << name;
      const name_bytes ahead = bytes_of(name + std::string(before, 'b'));
      EXPECT_EQ(ahead.beyond_ascii, r.beyond_ascii) << name;
      EXPECT_EQ(ahead.may_hold_block, r.may_hold_block) << name;
    }
  }
}

TEST(NameScriptTest, EveryBlockHasItsScriptsName) {
  std::uint8_t block = 1;
  for (; !script_name(block).empty(); ++block) {
  }
  EXPECT_GT(block, 40);
}

}  // namespace
}  // namespace numerology::internal
