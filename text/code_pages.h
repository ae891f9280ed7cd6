#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerology::internal {

// The single-byte code pages that Windows text comes in: what Notepad's
// "ANSI", Excel's "CSV" and "Text" save in the West (Windows-1252), and what
// a console's pipe carries (cp437 in the United States, cp850 in Western
// Europe).

enum class code_page : std::uint8_t { windows_1252, cp437, cp850 };

// The most bytes that decode_code_page writes for `size` bytes.
constexpr std::size_t code_page_room(std::size_t size) { return 3 * size; }

// Writes `bytes`, text in `page`, as UTF-8 at `to`; returns how many bytes it
// wrote, at most code_page_room(bytes.size()).
std::size_t decode_code_page(code_page page, std::string_view bytes, char* to);

// How text that does not say its encoding is read: UTF-8 if it is; damaged
// UTF-8, refused, if it holds UTF-8 and a byte that is not; else text of a
// code page.
enum class unmarked_text : std::uint8_t { utf8, damaged_utf8, code_page };
unmarked_text read_unmarked(std::string_view text);

// The most bytes that write_damaged_utf8 writes.
inline constexpr std::size_t damaged_utf8_room = 80;

// Writes why `text`, which read_unmarked finds damaged, is refused: "is
// damaged UTF-8: byte 13 (0xA0) is not part of a UTF-8 character"; returns
// how many bytes it wrote.
std::size_t write_damaged_utf8(std::string_view text, char* to);

}  // namespace numerology::internal
