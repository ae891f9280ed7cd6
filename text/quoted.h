#pragma once

#include <cstddef>
#include <string_view>

#include "core/birth_date.h"
#include "core/name_script.h"

namespace numerology::internal {

// How messages quote what they were given: each control byte (C0 and DEL)
// as \xHH, and each C1 control in UTF-8 as \u00HH ("Fog\x1B[31m"), so that
// no message holds a NUL, nor moves a terminal's cursor or changes its
// colors; every other byte as it is.

// The bytes beyond its text that a quoted text may take: its escapes, or
// "..." where they would take more and the text is cut.
inline constexpr std::size_t quote_escape_room = 20;

// The most bytes that write_quoted writes for `size` bytes of text.
constexpr std::size_t quoted_room(std::size_t size) {
  return size + quote_escape_room;
}

// Writes `text` quoted, in at most `room` bytes (at least 3): where it does
// not fit, it is cut before a character and "..." ends it. Returns how many
// bytes it wrote.
std::size_t write_quoted(std::string_view text, char* to, std::size_t room);

// Writes `text` quoted in at most quoted_room(text.size()) bytes.
inline std::size_t write_quoted(std::string_view text, char* to) {
  return write_quoted(text, to, quoted_room(text.size()));
}

// The most bytes that write_date_fault writes beyond the text it quotes.
inline constexpr std::size_t date_fault_room =
    date_reason_room + 4 + quote_escape_room;

// Writes why `text` is no date, quoting it in at most `text_room` bytes:
// "'1990-02-30': February 1990 has 28 days". Each front end adds how to give
// a date that needs an order. At most text_room + date_fault_room -
// quote_escape_room bytes; returns how many.
std::size_t write_date_fault(std::string_view text, const date_reading& reading,
                             char* to, std::size_t text_room);

// As write_date_fault, the whole text quoted: at most text.size() +
// date_fault_room bytes.
inline std::size_t write_date_fault(std::string_view text,
                                    const date_reading& reading, char* to) {
  return write_date_fault(text, reading, to, quoted_room(text.size()));
}

// The most bytes that write_name_fault writes beyond the name it quotes:
// its words, the longest script's name and the name's escapes.
inline constexpr std::size_t name_fault_room = 104 + quote_escape_room;

// Writes why a name judged `judgement` has no numbers, naming the letters
// that count and quoting `name`: "only the letters a to z (accented or not)
// and the digits count: 'Иван' holds Cyrillic letters". At most
// name.size() + name_fault_room bytes; returns how many.
std::size_t write_name_fault(std::string_view name,
                             const name_judgement& judgement, bool fold_accents,
                             char* to);

}  // namespace numerology::internal
