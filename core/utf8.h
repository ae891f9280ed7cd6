#pragma once

#include <cstddef>
#include <string_view>

namespace numerology::internal {

// UTF-8 as the programs read and write it: strict, so that a byte that is
// not part of a well-formed character is never taken for one.

// How many bytes from `at` form one well-formed UTF-8 character (1 to 4), or
// 0 if the sequence there is ill-formed: overlong forms, surrogates and
// values past U+10FFFF are.
std::size_t utf8_length(std::string_view text, std::size_t at);

// The character of `length` bytes at `at`, which utf8_length found
// well-formed.
char32_t utf8_character(std::string_view text, std::size_t at,
                        std::size_t length);

// Writes `character` (at most U+10FFFF, no surrogate) as UTF-8; returns how
// many bytes (1 to 4) it wrote.
std::size_t write_utf8(char32_t character, char* to);

// True if a byte of `text` is above 0x7F: looked at eight bytes a step.
bool has_byte_above_ascii(std::string_view text);

// True if every byte of `text` is part of a well-formed UTF-8 character.
bool is_utf8(std::string_view text);

// True if `text`, which is not UTF-8, holds a well-formed character of more
// than one byte: UTF-8 with a stray byte, not text of a code page, which
// would give other letters and so other numbers.
bool is_damaged_utf8(std::string_view text);

// Where in `text` the first byte is that is not part of a well-formed UTF-8
// character; text.size() if none is.
std::size_t first_ill_formed(std::string_view text);

}  // namespace numerology::internal
