#pragma once

// What numerology-table must make of a sheet read as CSV, worked out by the
// fuzzer's own path from the manual's rules: the separator that each
// candidate's own reading chooses, records split at line ends (a carriage
// return alone among them) outside quotes, fields unquoted, Windows-1252
// decoded by iconv, so that the table fuzzer can check that every record
// gives exactly one row and no byte of a field is lost.

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/fuzz/utf8_reference.h"

// True if every byte of `text` belongs to a well-formed UTF-8 character.
inline bool is_well_formed(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_at(text, at).second;
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// True if `text`, not UTF-8, is damaged UTF-8: it holds a well-formed
// character of more than one byte, and is read in no code page.
inline bool is_damaged_utf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_at(text, at).second;
    if (length > 1) return true;
    at += length == 0 ? 1 : length;
  }
  return false;
}

// Why the program refuses damaged UTF-8, after "the line " or "the row ".
inline std::string damaged_utf8_reason(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && utf8_at(text, at).second != 0) {
    at += utf8_at(text, at).second;
  }
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X",
                static_cast<unsigned char>(text[at]));
  return "is damaged UTF-8: byte " + std::to_string(at + 1) + " (" + byte +
         ") is not part of a UTF-8 character";
}

// `text` as messages quote it: a control byte as \xHH, a C1 control in
// UTF-8 as \u00HH, every other byte as it is; where that passes `room`
// bytes, as much as fits before a character and "..." after it.
inline std::string quoted_by_messages(const std::string& text,
                                      std::size_t room) {
  std::vector<std::string> pieces;
  std::size_t whole = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto [character, length] = utf8_at(text, at);
    const std::size_t size = length == 0 ? 1 : length;
    const char32_t code =
        size == 1 ? static_cast<unsigned char>(text[at]) : character;
    char escape[8];
    const bool control =
        size == 1 ? code < 0x20 || code == 0x7F : code >= 0x80 && code < 0xA0;
    if (length == 0) {
      pieces.push_back(text.substr(at, 1));
    } else if (control) {
      std::snprintf(escape, sizeof escape, size == 1 ? "\\x%02X" : "\\u%04X",
                    static_cast<unsigned>(code));
      pieces.push_back(escape);
    } else {
      pieces.push_back(text.substr(at, size));
    }
    whole += pieces.back().size();
    at += size;
  }
  std::string quoted;
  for (const std::string& piece : pieces) {
    if (whole > room && quoted.size() + piece.size() > room - 3) break;
    quoted += piece;
  }
  return whole > room ? quoted + "..." : quoted;
}

// As quoted_by_messages, in the room of a quoted text: 20 bytes past it.
inline std::string quoted_by_messages(const std::string& text) {
  return quoted_by_messages(text, text.size() + 20);
}

// `bytes` in Windows-1252 as UTF-8, by iconv; the five bytes it leaves
// undefined are the C1 controls of their number, as Windows reads them.
inline std::string from_windows_1252(const std::string& bytes) {
  static iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  std::string text;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 ||
        value == 0x9D) {
      append_utf8(text, value);
      continue;
    }
    char in[1] = {byte};
    char out[4];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) ==
        static_cast<std::size_t>(-1)) {
      std::abort();  // every other byte has a character
    }
    text.append(out, out_at);
  }
  return text;
}

struct sheet_record {
  std::string text;  // without its line end
  long long line;    // where it begins
  // Where a quote left open was opened, 0 if none was: such a record ends
  // with that line, and has no numbers.
  long long open_quote_line = 0;
  bool open_at_end = false;  // else it passed the reader's limit
  bool too_long = false;     // its quote opened too far to end there
  bool ends_in_return = false;  // its line end began with a carriage return
};

// The most bytes of a record, as the program's reader keeps them.
constexpr std::size_t longest_sheet_record = 8192;

// How long the line end at `at` of `text` is: a carriage return and line
// feed, a carriage return or a line feed; 0 where none begins.
inline std::size_t line_end_at(const std::string& text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\n') return 1;
  if (text[at] != '\r') return 0;
  return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// How many lines `text` ends, a carriage return and line feed once.
inline long long line_ends_in(const std::string& text) {
  long long count = 0;
  for (std::size_t at = 0; at < text.size();
       at += std::max<std::size_t>(line_end_at(text, at), 1)) {
    count += line_end_at(text, at) > 0;
  }
  return count;
}

// The records of `text` read with `separator` alone, as the manual says:
// a line end outside quotes ends one, and a quote opens quotes only at the
// start of a field. A quote still open at the end of the text, or once its
// record passes the limit, ends its record with the line where it opened
// (or, with no line end after it in the record's first bytes, makes the
// rest of its line a too long record), and the text is read again from the
// next line.
inline std::vector<sheet_record> records_with(const std::string& text,
                                              char separator) {
  std::vector<sheet_record> records;
  long long line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t record_start = at;
    sheet_record record{"", line};
    bool quoted = false;
    bool field_start = true;
    std::size_t opened = 0;  // in record.text, while quoted
    bool passed_limit = false;
    bool ended_by_line_end = false;
    for (; at < text.size(); ++at) {
      const char byte = text[at];
      if (quoted) {
        // A quote ends the quotes unless another follows it.
        if (byte == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            record.text += "\"\"";
            ++at;
            if (record.text.size() > longest_sheet_record) {
              passed_limit = true;
              ++at;
              break;
            }
            continue;
          }
          quoted = false;
          field_start = false;
        }
        record.text += byte;
        if (quoted && record.text.size() > longest_sheet_record) {
          passed_limit = true;
          ++at;
          break;
        }
        continue;
      }
      if (const std::size_t end = line_end_at(text, at); end > 0) {
        record.ends_in_return = byte == '\r';
        at += end;
        ended_by_line_end = true;
        break;
      }
      if (byte == '"' && field_start) {
        quoted = true;
        opened = record.text.size();
      }
      field_start = byte == separator;
      record.text += byte;
      if (quoted && record.text.size() > longest_sheet_record) {
        passed_limit = true;
        ++at;
        break;
      }
    }
    if (quoted) {
      record.ends_in_return = false;
      // The program keeps the first bytes of a record, two more than its
      // limit; the quote's line must end within them.
      const std::string kept =
          record.text.substr(0, std::min(record.text.size(),
                                         longest_sheet_record + 2));
      const std::size_t line_end = opened < kept.size()
                                       ? kept.find_first_of("\r\n", opened)
                                       : std::string::npos;
      const long long line_ends =
          line_ends_in(kept.substr(0, std::min(opened, kept.size())));
      if (line_end != std::string::npos) {
        // What followed the quote's line is read again.
        const std::size_t end = record_start + line_end;
        at = end + line_end_at(text, end);
        record.text.resize(line_end);
        record.open_quote_line = record.line + line_ends;
        record.open_at_end = !passed_limit;
        line = record.open_quote_line + 1;
      } else if (!passed_limit && opened < kept.size()) {
        record.open_quote_line = record.line + line_ends;
        record.open_at_end = true;
      } else {
        // Too long: the rest of its line goes with it.
        record.too_long = true;
        line = record.line + line_ends_in(record.text);
        const std::size_t end = text.find_first_of("\r\n", at);
        at = end == std::string::npos ? text.size()
                                      : end + line_end_at(text, end);
        ++line;
      }
    } else {
      line += line_ends_in(record.text) + (ended_by_line_end ? 1 : 0);
    }
    records.push_back(record);
  }
  return records;
}

// True if the program cannot keep `record` whole.
inline bool is_too_long(const sheet_record& record) {
  return record.too_long || record.text.size() > longest_sheet_record;
}

// The fields of `record`, unquoted: "" is a quote inside quotes, and what
// follows a closing quote up to the separator stays in the field.
inline std::vector<std::string> fields_of(const std::string& record,
                                          char separator) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  bool field_start = true;
  for (std::size_t at = 0; at < record.size(); ++at) {
    const char byte = record[at];
    if (quoted) {
      if (byte != '"') {
        fields.back() += byte;
      } else if (at + 1 < record.size() && record[at + 1] == '"') {
        fields.back() += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (byte == separator) {
      fields.emplace_back();
      field_start = true;
      continue;
    } else if (byte == '"' && field_start) {
      quoted = true;
    } else {
      fields.back() += byte;
    }
    field_start = false;
  }
  return fields;
}

// The separator of a sheet, as the manual chooses it; '\0' when two are
// equally good, with `rivals` and the titles' `columns` with each.
inline char separator_of_sheet(const std::string& text, char rivals[2],
                               std::size_t& columns) {
  const std::string candidates = ",;\t";
  std::size_t titles[3] = {};
  std::size_t seconds[3] = {};
  for (std::size_t which = 0; which < 3; ++which) {
    const std::vector<sheet_record> records =
        records_with(text, candidates[which]);
    if (!records.empty() && !is_too_long(records[0])) {
      titles[which] = fields_of(records[0].text, candidates[which]).size();
    }
    if (records.size() > 1 && !is_too_long(records[1])) {
      seconds[which] = fields_of(records[1].text, candidates[which]).size();
    }
  }
  // The most fields of the titles, two or more, among those that read the
  // row after them as many (`alike`), or among all.
  const auto choose = [&](bool alike) -> int {
    std::size_t most = 1;
    for (std::size_t which = 0; which < 3; ++which) {
      if (!alike || seconds[which] == titles[which]) {
        most = std::max(most, titles[which]);
      }
    }
    if (most < 2) return -1;
    std::string best;
    for (std::size_t which = 0; which < 3; ++which) {
      if ((!alike || seconds[which] == titles[which]) &&
          titles[which] == most) {
        best += candidates[which];
      }
    }
    columns = most;
    rivals[0] = best[0];
    rivals[1] = best.size() > 1 ? best[1] : '\0';
    return best.size() > 1 ? 0 : best[0];
  };
  int chosen = choose(true);
  if (chosen < 0) chosen = choose(false);
  return chosen < 0 ? ',' : static_cast<char>(chosen);
}
