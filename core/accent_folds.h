#pragma once

#include <string_view>

// The ASCII letters, in lower case, that a Latin letter with a diacritic
// counts as ("e" for é, "ss" for ß); empty for every other character.
std::string_view ascii_fold(char32_t character);
