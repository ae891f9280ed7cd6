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
  const char* reason;  // "" for a name that is counted
};

// The rule, name by name: letters of another script refuse the whole name,
// whatever else counts; beyond ASCII with nothing that counts is said; a
// name of ASCII alone is always counted, even to zeros.
const judged_name judged_names[] = {
    {"John", true, name_fault::none, "", ""},
    {"---", true, name_fault::none, "", ""},
    {"", true, name_fault::none, "", ""},
    {"Jos\u00e9", true, name_fault::none, "", ""},
    {"Jos\u00e9", false, name_fault::none, "", ""},
    {"\u00e9", true, name_fault::none, "", ""},
    {"\u00e9", false, name_fault::nothing_counts, "",
     "only the letters a to z without accents and the digits count: "
     "'\u00e9' has none"},
    {"\u2122", true, name_fault::nothing_counts, "",
     "only the letters a to z (accented or not) and the digits count: "
     "'\u2122' has none"},
    {"\u0418\u0432\u0430\u043d 0", true, name_fault::other_script, "Cyrillic",
     "only the letters a to z (accented or not) and the digits count: "
     "'\u0418\u0432\u0430\u043d 0' holds Cyrillic letters"},
    {"\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1", true,
     name_fault::counted_in_part, "Cyrillic",
     "only the letters a to z (accented or not) and the digits count: "
     "'\u0414\u043c\u0438\u0442\u0440\u0438\u0439 1' holds Cyrillic letters"},
    {"Jose \u0414\u043c\u0438\u0442\u0440\u0438\u0439", false,
     name_fault::counted_in_part, "Cyrillic",
     "only the letters a to z without accents and the digits count: 'Jose "
     "\u0414\u043c\u0438\u0442\u0440\u0438\u0439' holds Cyrillic letters"},
    {"\u674e\u5c0f\u9f99", true, name_fault::other_script, "Han",
     "only the letters a to z (accented or not) and the digits count: "
     "'\u674e\u5c0f\u9f99' holds Han letters"},
    {"Ren\u00e9 \u03b1", true, name_fault::counted_in_part, "Greek", nullptr},
    {"\u05d3\u05d5\u05d3", true, name_fault::other_script, "Hebrew", nullptr},
    {"\u0645\u062d\u0645\u062f", true, name_fault::other_script, "Arabic",
     nullptr},
    {"\u3055\u304f\u3089", true, name_fault::other_script, "Hiragana", nullptr},
    {"\ud55c", true, name_fault::other_script, "Hangul", nullptr},
    {"\U00020000", true, name_fault::other_script, "Han", nullptr},
    // The edges of Latin's blocks: the last letter before Greek, and
    // the first after the Greek extended block, are no other script.
    {"a\u036f", true, name_fault::none, "", ""},
    {"a\u2000", true, name_fault::none, "", ""},
    // Bytes that are no character are not letters of any script.
    {"a\xd0", true, name_fault::none, "", ""},
};

TEST(NameScriptTest, JudgesEachName) {
  for (const judged_name& judged : judged_names) {
    const std::string_view name = judged.name;
    const name_numbers numbers = number_name(name, judged.fold_accents);
    const name_judgement judgement = judge_name(name, numbers);
    EXPECT_EQ(judgement.fault, judged.fault) << judged.name;
    EXPECT_EQ(script_name(judgement.block), judged.script) << judged.name;
    if (judged.reason == nullptr || judgement.fault == name_fault::none) {
      continue;
    }
    std::string reason(name.size() + name_fault_room, '\0');
    reason.resize(
        write_name_fault(name, judgement, judged.fold_accents, reason.data()));
    EXPECT_EQ(reason, judged.reason);
  }
}

TEST(NameScriptTest, EveryReasonFitsItsRoom) {
  std::string reason(name_fault_room, '\0');
  std::uint8_t block = 1;
  for (; !script_name(block).empty(); ++block) {
    for (const bool fold_accents : {false, true}) {
      EXPECT_LE(write_name_fault({}, {name_fault::other_script, block},
                                 fold_accents, reason.data()),
                name_fault_room)
          << script_name(block);
    }
  }
  EXPECT_GT(block, 40);
}

}  // namespace
}  // namespace numerology::internal
