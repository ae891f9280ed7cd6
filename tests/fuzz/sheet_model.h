#pragma once

// What numerology-table must make of a sheet read as CSV, worked out by the
// fuzzer's own path: records split at line ends outside quotes, fields
// unquoted, Windows-1252 decoded by iconv, so that the table fuzzer can check
// that every record gives exactly one row and no byte of a field is lost.

#include <iconv.h>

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
};

// The records of `text`: a line feed outside quotes ends one, and a quote
// opens quotes only at the start of a field. The first record's fields are
// split at any of comma, semicolon and tab; `separator` becomes the one it
// holds most of (a comma on a tie with a later one, or with none).
inline std::vector<sheet_record> records_of(const std::string& text,
                                            char& separator) {
  std::vector<sheet_record> records;
  separator = '\0';
  std::size_t counts[3] = {};
  const std::string candidates = ",;\t";
  long long line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    sheet_record record{"", line};
    bool quoted = false;
    bool field_start = true;
    for (; at < text.size(); ++at) {
      const char byte = text[at];
      const std::size_t which = candidates.find(byte);
      const bool separates =
          separator == '\0' ? which != std::string::npos : byte == separator;
      if (byte == '\n') ++line;
      if (quoted) {
        // A quote ends the quotes unless another follows it.
        if (byte == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            record.text += "\"\"";
            ++at;
            continue;
          }
          quoted = false;
          field_start = false;
        }
        record.text += byte;
        continue;
      }
      if (byte == '\n') {
        ++at;
        break;
      }
      if (separates && separator == '\0') ++counts[which];
      if (byte == '"' && field_start) quoted = true;
      field_start = separates;
      record.text += byte;
    }
    if ((at > 0 && text[at - 1] == '\n' && !record.text.empty() &&
         record.text.back() == '\r') &&
        !(quoted)) {
      record.text.pop_back();
    }
    records.push_back(record);
    if (separator == '\0') {
      separator = ',';
      if (counts[1] > counts[0]) separator = ';';
      if (counts[2] > counts[0] && counts[2] > counts[1]) separator = '\t';
    }
  }
  return records;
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
