#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace numerology::internal {

// The ASCII letters, in lower case, that a Latin letter with a diacritic
// counts as ("e" for é, "ss" for ß); empty for every other character.
std::string_view ascii_fold(char32_t character);

// The letters of ascii_fold for one character: one and a zero, two, or two
// zeros for none.
struct fold_letters {
  char letters[2];
};

// How many characters short_folds holds: those of one or two bytes of UTF-8.
inline constexpr std::size_t short_fold_count = 0x800;

// Maps each character below short_fold_count to the letters it folds to.
extern const std::array<fold_letters, short_fold_count> short_folds;

}  // namespace numerology::internal
