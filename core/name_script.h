#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/name_tally.h"

namespace numerology::internal {

// Whether a name can be counted as its letters ask. Only the letters a to
// z (and, folded, the Latin letters with diacritics) and the digits have a
// worth: a name that holds letters of another script cannot be counted
// truly, in whole or in part, and is refused.

// Why a name has no numbers, if it has none.
enum class name_fault : std::uint8_t {
  none,  // counted: also a name of ASCII in which nothing counts ("---")
  // A character beyond ASCII, no letter of another script, and nothing
  // that counts: "é" with accents kept, an emoji.
  nothing_counts,
  // Letters of a script without a letter table, and nothing that counts.
  other_script,
  // Letters of a script without a letter table beside letters or digits
  // that count ("Jose Дмитрий"): counting only those would be wrong.
  counted_in_part,
};

// Two bytes, so that a row's result that carries one stays small.
struct name_judgement {
  name_fault fault;
  std::uint8_t block;  // 1 + the table's index of the first such letter's
                       // block, 0 for none: script_name tells its script
};

// The script of the block `block` of a judgement, as "Cyrillic"; "" for 0
// and for a number past the table's blocks.
std::string_view script_name(std::uint8_t block);

// The script of the first letter of `name` (UTF-8) that belongs to a
// script without a letter table, as "Cyrillic"; "" when it has none.
std::string_view script_without_table(std::string_view name);

// What the bytes of `name` show at a glance, eight a step.
name_bytes bytes_of(std::string_view name);

// 1 + the table's index of the block of the first letter of `name` that is
// in a block of a script without a letter table, 0 for none.
std::uint8_t first_block(std::string_view name);

// Judges `name`, UTF-8, whose numbers are `numbers` and whose bytes are
// `bytes`: as bytes_of gives them, or as a walk over the name, or over the
// line it came from, found them already.
inline name_judgement judge_name(std::string_view name,
                                 const name_numbers& numbers,
                                 name_bytes bytes) {
  // Inline, as every row asks it: a name of ASCII is counted, whatever it
  // holds, and only a name that may hold a letter of a block is read.
  if (!bytes.beyond_ascii) [[likely]] {
    return {name_fault::none, 0};
  }
  const std::uint8_t block = bytes.may_hold_block ? first_block(name) : 0;
  const bool counts = numbers.chaldean_total > 0;
  if (block != 0) {
    return {counts ? name_fault::counted_in_part : name_fault::other_script,
            block};
  }
  return {counts ? name_fault::none : name_fault::nothing_counts, 0};
}

// Judges `name`, UTF-8, whose numbers are `numbers`.
inline name_judgement judge_name(std::string_view name,
                                 const name_numbers& numbers) {
  return judge_name(name, numbers, bytes_of(name));
}

}  // namespace numerology::internal
