// Fuzzes numerology-table with any bytes on standard input. The first byte
// picks CSV or JSON Lines, a byte-order mark to put before the rest (none,
// UTF-8, UTF-16LE or UTF-16BE), --no-fold-accents, and how many bytes each read
// takes; the second whether the input is a list or a sheet (--csv); the rest
// is the input. Checks that the output parses, that each row holds what the
// core computes for its line, decoded (UTF-16, and Windows-1252 where a line
// is not UTF-8) and folded here by a path of the fuzzer's own, that exactly
// the lines over 127 bytes are refused, each with an empty row, and that
// UTF-16 gives what the same text gives as UTF-8. A sheet must give exactly one row for each
// record after its titles, with every field as the fuzzer's own CSV reader
// reads it, then the numbers of its first column.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/accent_folds.h"
#include "core/name_script.h"
#include "core/name_tally.h"
#include "numerology/numerology.h"
#include "table/table_run.h"
#include "text/column_choice.h"
#include "text/quoted.h"
#include "tests/fuzz/capture.h"
#include "tests/fuzz/sheet_model.h"
#include "tests/fuzz/utf8_reference.h"

using namespace numerology::internal;

namespace {

// The lines of `input`: split at "\n", "\r\n" or "\r", each without it;
// a last line without a line end counts.
std::vector<std::string> lines_of(const std::string& input) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find_first_of("\r\n", start);
    if (end == std::string::npos) end = input.size();
    lines.push_back(input.substr(start, end - start));
    start = end + std::max<std::size_t>(line_end_at(input, end), 1);
  }
  return lines;
}

// `name` with every well-formed character that folds replaced by its ASCII
// letters; every other byte is kept.
std::string folded(const std::string& name) {
  std::string plain;
  for (std::size_t at = 0; at < name.size();) {
    const auto [code, length] = utf8_at(name, at);
    const std::string_view letters = length > 1 ? ascii_fold(code) : "";
    if (letters.empty()) {
      plain += name[at];
      ++at;
    } else {
      plain += letters;
      at += length;
    }
  }
  return plain;
}

// -1 if `input` begins as UTF-16LE without a mark (an ASCII character, then a
// zero byte), 1 if as UTF-16BE (the other way round), 0 if neither.
int utf16_without_mark(const std::string& input) {
  if (input.size() < 2) return 0;
  const auto first = static_cast<unsigned char>(input[0]);
  const auto second = static_cast<unsigned char>(input[1]);
  if (first >= 1 && first < 0x80 && second == 0) return -1;
  if (first == 0 && second >= 1 && second < 0x80) return 1;
  return 0;
}

bool fold_accents = false;  // the option of the run being checked

// What the library's table gives for `input` fed `block` bytes at a time,
// its rows taken from the least buffer: the bytes, and the faults as the
// program prints them.
captured_run table_interface_run(const std::string& input, bool json,
                                 std::size_t block) {
  std::vector<char> state(numerology_table_size());
  auto* table = reinterpret_cast<numerology_table*>(state.data());
  numerology_table_start(table,
                         (json ? NUMEROLOGY_JSON_LINES : 0) |
                             (fold_accents ? 0 : NUMEROLOGY_KEEP_ACCENTS));
  captured_run run{};
  std::vector<char> rows(NUMEROLOGY_LONGEST_ROW);
  std::size_t offset = 0;
  for (;;) {
    std::size_t written = 0;
    std::int64_t count = 0;
    const int result = numerology_table_rows(table, rows.data(), rows.size(),
                                             &written, &count);
    run.out.append(rows.data(), written);
    if (result == NUMEROLOGY_END) return run;
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      const std::size_t size = std::min(block, input.size() - offset);
      std::size_t taken = 0;
      require(numerology_table_feed(table, input.data() + offset, size,
                                    offset + size == input.size(),
                                    &taken) == NUMEROLOGY_OK,
              "the table takes what it asked for");
      offset += taken;
    } else if (result == NUMEROLOGY_LINE_FAULT) {
      std::int64_t line = 0;
      char message[NUMEROLOGY_LONGEST_FAULT];
      numerology_table_fault(table, &line, message);
      run.err +=
          "numerology-table: -:" + std::to_string(line) + ": " + message + "\n";
    } else {
      require(result == NUMEROLOGY_BUFFER_FULL, "a table's result");
    }
  }
}

// The numbers of `name`, folded by the fuzzer's own path.
name_numbers folded_numbers(const std::string& name) {
  std::string lowered = fold_accents ? folded(name) : name;
  for (char& byte : lowered) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
  }
  return number_string(lowered.data(),
                       static_cast<std::int32_t>(lowered.size()));
}

// The expected row's fields after the name, as the core computes them.
std::vector<std::string> numbers_of(const std::string& name) {
  const name_numbers numbers = folded_numbers(name);
  static const char* planets[] = {"",       "sun",     "moon",  "jupiter",
                                  "uranus", "mercury", "venus", "neptune",
                                  "saturn", "mars"};
  return {std::to_string(numbers.chaldean_total),
          std::to_string(numbers.chaldean_number),
          std::to_string(numbers.pythagoras_total),
          std::to_string(numbers.pythagoras_number),
          planets[numbers.chaldean_number]};
}

// How the core judges `name` by the numbers the fuzzer's path gives it: a
// name judged other than name_fault::none has its row without numbers, and
// a message.
name_judgement judged(const std::string& name) {
  return judge_name(name, folded_numbers(name));
}

bool counts_nothing(const std::string& name) {
  return judged(name).fault != name_fault::none;
}

std::string nothing_counts(const std::string& name) {
  std::string why(name.size() + name_fault_room, '\0');
  why.resize(write_name_fault(name, judged(name), fold_accents, why.data()));
  return why + "\n";
}

// What a list's line of damaged UTF-8 stands as among the names: one too
// long, whose row is empty.
const std::string empty_row(128, '\0');

// The program says the first ten messages of a kind in full, and counts
// the rest in one line at the input's end: names too long, names in which
// nothing counts, names with letters of other scripts.
struct flood {
  int long_names = 0;
  int nothing_counts = 0;
  int other_scripts = 0;
  // True if the message is said; counts it either way.
  bool says(int& count) { return ++count <= 10; }
  // True if the message of `name`, refused, is said.
  bool says_of(const std::string& name) {
    return says(judged(name).fault == name_fault::nothing_counts
                    ? nothing_counts
                    : other_scripts);
  }
  std::string closing(const char* rows) const {
    std::string lines;
    if (long_names > 10) {
      lines += "numerology-table: -: and " + std::to_string(long_names - 10) +
               " more " + rows + " whose names are longer than 127 bytes\n";
    }
    if (nothing_counts > 10) {
      lines += "numerology-table: -: and " +
               std::to_string(nothing_counts - 10) + " more " + rows +
               " whose names have nothing that counts\n";
    }
    if (other_scripts > 10) {
      lines += "numerology-table: -: and " +
               std::to_string(other_scripts - 10) + " more " + rows +
               " whose names hold letters of other scripts\n";
    }
    return lines;
  }
};

// Reads one RFC 4180 record from `text` at `at`; false if it is malformed.
// Reads one RFC 4180 record with `separator`, ending in "\r\n" if `crlf`,
// from `text` at `at`; false if it is malformed.
bool read_csv_record(const std::string& text, std::size_t& at,
                     std::vector<std::string>& fields, char separator = ',',
                     bool crlf = false) {
  fields.assign(1, "");
  const std::string line_end = crlf ? "\r\n" : "\n";
  while (at < text.size()) {
    if (text[at] == '"' && fields.back().empty()) {
      for (++at;; ++at) {
        if (at >= text.size()) return false;
        if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == '"') {
          fields.back() += '"';
          ++at;
        } else if (text[at] == '"') {
          ++at;
          break;
        } else {
          fields.back() += text[at];
        }
      }
      if (at < text.size() && text[at] != separator &&
          text.compare(at, line_end.size(), line_end) != 0) {
        return false;
      }
      continue;
    }
    if (text.compare(at, line_end.size(), line_end) == 0) {
      at += line_end.size();
      return true;
    }
    if (text[at] == separator) {
      fields.emplace_back();
    } else if (text[at] == '"' || text[at] == '\r') {
      return false;  // unquoted quote or carriage return
    } else {
      fields.back() += text[at];
    }
    ++at;
  }
  return false;  // every record ends with a line end
}

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// True if `field` is a number as a spreadsheet reads one: a sign, digits
// with one decimal point or comma among them, then an exponent (e, a sign,
// digits).
bool is_plain_number(const std::string& field) {
  std::size_t at = 0;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) ++at;
  std::size_t digits = 0;
  std::size_t points = 0;
  for (; at < field.size(); ++at) {
    if (is_digit(field[at])) {
      ++digits;
    } else if ((field[at] == '.' || field[at] == ',') && points == 0) {
      ++points;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (at == field.size()) return true;
  if (field[at] != 'e' && field[at] != 'E') return false;
  ++at;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) ++at;
  if (at == field.size()) return false;
  for (; at < field.size(); ++at) {
    if (!is_digit(field[at])) return false;
  }
  return true;
}

// A field as CSV shows it: after a ' where it starts like a formula and is
// not a plain number.
std::string guarded(const std::string& field) {
  const bool formula =
      !field.empty() &&
      std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos &&
      !is_plain_number(field);
  return formula ? "'" + field : field;
}

// True if the program must refuse `input` as no text: its first block, the
// first 512 bytes after a UTF-8 byte-order mark, not UTF-16, holds a NUL
// byte or begins as a workbook, a PDF or an image does.
bool is_refused(const std::string& input) {
  std::string block = input.substr(0, 512);
  if (block.starts_with("\xFF\xFE") || block.starts_with("\xFE\xFF")) {
    return false;
  }
  if (block.size() >= 2 && ((block[0] > 0 && block[1] == 0) ||
                            (block[0] == 0 && block[1] > 0))) {
    return false;  // UTF-16 without a mark
  }
  if (block.starts_with("\xEF\xBB\xBF")) block = input.substr(3, 512);
  if (block.find('\0') != std::string::npos) return true;
  for (const std::string_view start :
       {"PK\x03\x04", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "%PDF-",
        "\x89PNG", "\xFF\xD8\xFF", "GIF87a", "GIF89a"}) {
    if (block.starts_with(start)) return true;
  }
  return block.size() >= 12 && block.starts_with("RIFF") &&
         block.compare(8, 4, "WEBP") == 0;
}

constexpr std::size_t longest_record = 8192;
const std::string header_of_list =
    "name,chaldean_total,chaldean_number,pythagoras_total,pythagoras_number,"
    "planet\n";
constexpr std::size_t most_fields = 1024;

// Checks the rows of a sheet read with --csv --name-column 1; the input began
// with a byte-order mark if `had_mark`. Its CSV comes back as it came: its
// separator, its titles' line end, a UTF-8 byte-order mark if it had one.
void check_sheet(const std::string& text, const captured_run& run, bool json,
                 bool had_mark) {
  char rivals[2] = {};
  std::size_t columns = 0;
  const char separator = separator_of_sheet(text, rivals, columns);
  if (separator == '\0') {
    // Two separators alike good: the sheet is refused, naming them.
    const auto name = [](char rival) {
      return std::string(rival == ','   ? "a comma"
                         : rival == ';' ? "a semicolon"
                                        : "a tab");
    };
    require(run.out.empty(), "sheet: no rows when the separator is in doubt");
    require(run.err == "numerology-table: -:1: the separator could be " +
                           name(rivals[0]) + " or " + name(rivals[1]) +
                           ": each reads the titles as " +
                           std::to_string(columns) + " fields\n",
            "sheet: the separator's doubt said");
    require(run.status == 1, "sheet: status of a doubt");
    return;
  }
  std::vector<sheet_record> records = records_with(text, separator);
  const bool crlf = !records.empty() && records[0].ends_in_return;
  std::string err;
  flood messages;
  // A message about the titles names their line; one about a row, the row
  // as a spreadsheet numbers it (the titles are row 1) and, once its name is
  // read and short enough, the person, quoted in at most 127 bytes.
  const auto where = [](const sheet_record& record) {
    return "numerology-table: -:" + std::to_string(record.line) + ": ";
  };
  const auto at_row = [](std::size_t index, const std::string& person = "") {
    return "numerology-table: -: row " + std::to_string(index + 1) +
           (person.empty() ? ""
                           : " ('" + quoted_by_messages(person, 127) + "')") +
           ": ";
  };
  // Each record as the program reads it: Windows-1252 where not UTF-8,
  // unless a row's is damaged UTF-8 (the titles' never is).
  std::vector<bool> too_long;
  std::vector<std::string> damaged;  // why, for each record; "" if it is not
  for (sheet_record& record : records) {
    bool beyond_ascii = false;
    for (const char byte : record.text) beyond_ascii |= (byte & 0x80) != 0;
    damaged.emplace_back();
    if (beyond_ascii && !is_well_formed(record.text)) {
      if (damaged.size() > 1 && !record.too_long &&
          is_damaged_utf8(record.text)) {
        damaged.back() = damaged_utf8_reason(record.text);
      } else {
        record.text = from_windows_1252(record.text);
      }
    }
    too_long.push_back(record.too_long || record.text.size() > longest_record);
  }
  // What the program says of a record whose quote was left open.
  const auto open_quote = [&](const sheet_record& record, std::size_t index) {
    if (record.open_quote_line == 0) return std::string();
    const bool titles = index == 0;
    return (titles ? where(record) : at_row(index)) +
           "the quote opened on line " +
           std::to_string(record.open_quote_line) + " is " +
           (record.open_at_end ? "never closed" : "not closed within 8192 bytes") +
           (titles ? ": the titles end with that line\n"
                   : ": the row ends with that line, without numbers\n");
  };
  std::size_t at = 0;
  if (records.empty() && !json) {
    // An empty sheet: the numbers' titles alone.
    const std::string titles = header_of_list.substr(5);
    require(run.out.starts_with(titles), "sheet: an empty one's titles");
    at = titles.size();
  }
  std::vector<std::string> row;
  std::size_t title_count = 0;
  std::size_t name_column = 0;  // the first, unless a column is titled "1"
  if (!records.empty()) {
    const std::vector<std::string> titles =
        fields_of(records[0].text, separator);
    title_count = titles.size();
    for (std::size_t column = titles.size(); column-- > 0;) {
      const std::size_t start = titles[column].find_first_not_of(" \t");
      const std::size_t end = titles[column].find_last_not_of(" \t");
      if (start != std::string::npos &&
          titles[column].substr(start, end - start + 1) == "1") {
        name_column = column;
      }
    }
    err = open_quote(records[0], 0);
    if (too_long[0]) {
      err +=
          where(records[0]) + "the column titles are longer than 8192 bytes\n";
      records.clear();
    } else if (titles.size() > most_fields) {
      err += where(records[0]) + "the sheet has more than 1024 columns\n";
      records.clear();
    } else if (!json) {
      if (had_mark) {
        require(run.out.starts_with("\xEF\xBB\xBF"),
                "sheet: the byte-order mark it came with");
        at = 3;
      }
      require(
          read_csv_record(run.out, at, row, separator, crlf) &&
              row.size() == titles.size() + 5,
          "sheet: the titles, then the numbers' titles");
      for (std::size_t column = 0; column < titles.size(); ++column) {
        require(row[column] == guarded(titles[column]),
                "sheet: every title as it was");
      }
    }
  }
  for (std::size_t index = 1; index < records.size(); ++index) {
    const sheet_record& record = records[index];
    std::vector<std::string> fields = fields_of(record.text, separator);
    const bool whole = !too_long[index] && damaged[index].empty() &&
                       fields.size() <= most_fields;
    err += open_quote(record, index);
    const std::string person =
        whole && name_column < fields.size() &&
                fields[name_column].size() <= 127
            ? fields[name_column]
            : "";
    if (too_long[index]) {
      err += at_row(index) + "the row is longer than 8192 bytes\n";
    } else if (!damaged[index].empty()) {
      err += at_row(index) + "the row " + damaged[index] + "\n";
    } else if (fields.size() > most_fields) {
      err += at_row(index) + "the row has more than 1024 fields\n";
    } else if (fields.size() > title_count) {
      err += at_row(index, person) + "the row has " +
             std::to_string(fields.size()) +
             " fields, the titles " + std::to_string(title_count) +
             (json ? ": those past the titles are keyed by their column's "
                     "number\n"
                   : ": those past the titles follow the numbers\n");
    }
    if (!whole) fields.clear();
    const std::string name =
        name_column < fields.size() ? fields[name_column] : "";
    const bool counted = record.open_quote_line == 0;
    bool named = whole && counted && name.size() <= 127;
    if (whole && counted && !named && messages.says(messages.long_names))
      err += at_row(index) + "the name is longer than 127 bytes\n";
    if (named && counts_nothing(name)) {
      if (messages.says_of(name)) {
        err += at_row(index, person) + nothing_counts(name);
      }
      named = false;
    }
    if (json) {
      // Its row as a spreadsheet numbers it: the titles are row 1.
      const std::string start = "{\"line\":" + std::to_string(record.line) +
                                ",\"row\":" + std::to_string(index + 1) +
                                ",\"fields\":{";
      require(run.out.compare(at, start.size(), start) == 0,
              "sheet: one JSON object for each record, with its line and row");
      at = run.out.find('\n', at);
      require(at != std::string::npos, "sheet: a whole JSON line");
      ++at;
      continue;
    }
    require(read_csv_record(run.out, at, row, separator, crlf),
            "sheet: a well-formed row");
    // The fields under the titles, the numbers, then any past the titles.
    const std::size_t columns = std::max(title_count, fields.size());
    require(row.size() == columns + 5, "sheet: every field, and 5 numbers");
    for (std::size_t column = 0; column < columns; ++column) {
      const std::size_t cell = column < title_count ? column : column + 5;
      require(row[cell] ==
                  (column < fields.size() ? guarded(fields[column]) : ""),
              "sheet: every field as it was, no byte lost");
    }
    const std::vector<std::string> numbers =
        named ? numbers_of(name) : std::vector<std::string>(5, std::string());
    require(std::vector<std::string>(row.begin() + title_count,
                                     row.begin() + title_count + 5) == numbers,
            "sheet: the core's numbers of the first column, under their "
            "titles");
  }
  require(at == run.out.size(), "sheet: one row for each record, no more");
  err += messages.closing("rows");
  require(run.err == err, "sheet: the problems reported, and no other");
  require(run.status == (err.empty() ? 0 : 1), "sheet: status");
}

// True if `name`, a line of the list, is too long to be one, or stands for
// a line of damaged UTF-8 (empty_row): its row is empty.
bool is_too_long(const std::string& name) { return name.size() > 127; }

void check_csv(const std::string& out, const std::vector<std::string>& names) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  require(read_csv_record(out, at, fields) && fields.size() == 6 &&
              fields[0] == "name",
          "csv: header");
  for (const std::string& name : names) {
    require(read_csv_record(out, at, fields), "csv: a well-formed record");
    require(fields.size() == 6, "csv: six fields");
    if (is_too_long(name)) {
      require(fields == std::vector<std::string>(6),
              "csv: a line too long has its row, empty");
      continue;
    }
    require(fields[0] == guarded(name),
            "csv: the name comes back unchanged, a formula's after a '");
    require(std::vector<std::string>(fields.begin() + 1, fields.end()) ==
                (counts_nothing(name) ? std::vector<std::string>(5)
                                      : numbers_of(name)),
            "csv: the core's numbers, none where nothing counts");
  }
  require(at == out.size(), "csv: one row for each name, no more");
}

// Reads a JSON string at `at` strictly: escapes, no control characters,
// well-formed UTF-8. Returns false if it is malformed.
bool read_json_string(const std::string& text, std::size_t& at,
                      std::string& value) {
  if (text.compare(at, 1, "\"") != 0) return false;
  value.clear();
  for (++at; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '"') {
      ++at;
      return true;
    }
    if (byte < 0x20) return false;
    if (byte == '\\') {
      if (++at >= text.size()) return false;
      const std::string simple = "\"\\/bfnrt";
      const std::string meaning = "\"\\/\b\f\n\r\t";
      const std::size_t which = simple.find(text[at]);
      if (which != std::string::npos) {
        value += meaning[which];
      } else if (text[at] == 'u' && at + 4 < text.size()) {
        const unsigned long code =
            std::strtoul(text.substr(at + 1, 4).c_str(), nullptr, 16);
        // Only control characters, and the line breaks past ASCII.
        if (code < 0x20) {
          value += static_cast<char>(code);
        } else if (code == 0x85 || code == 0x2028 || code == 0x2029) {
          append_utf8(value, static_cast<char32_t>(code));
        } else {
          return false;
        }
        at += 4;
      } else {
        return false;
      }
      continue;
    }
    // Decodes the character and rejects overlong forms, surrogates and
    // values past U+10FFFF.
    const int tail = byte < 0x80 ? 0 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    if (byte >= 0x80 && (byte < 0xC0 || byte > 0xF7)) return false;
    unsigned long code = byte & (0x7F >> tail);
    value += text[at];
    for (int count = 0; count < tail; ++count) {
      if (++at >= text.size() || (text[at] & 0xC0) != 0x80) return false;
      code = code << 6 | (text[at] & 0x3F);
      value += text[at];
    }
    constexpr unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[tail] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
  }
  return false;
}

// True if `name` is well-formed UTF-8, so JSON holds it unchanged.
bool is_utf8(const std::string& name) {
  std::size_t at = 0;
  std::string decoded;
  const std::string quoted = "\"" + name + "\"";
  for (const char byte : name) {
    if (byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < 0x20)
      return false;  // not checked here: escaped
  }
  return read_json_string(quoted, at, decoded) && at == quoted.size();
}

void check_json(const std::string& out, const std::vector<std::string>& names) {
  std::size_t at = 0;
  for (const std::string& name : names) {
    if (is_too_long(name)) {
      const std::string empty =
          "{\"name\":\"\",\"chaldean_total\":null,\"chaldean_number\":null,"
          "\"pythagoras_total\":null,\"pythagoras_number\":null,"
          "\"planet\":null}\n";
      require(out.compare(at, empty.size(), empty) == 0,
              "json: a line too long has its row, empty");
      at += empty.size();
      continue;
    }
    std::string value;
    require(out.compare(at, 9, "{\"name\":\"") == 0, "json: name first");
    at += 8;
    require(read_json_string(out, at, value), "json: the name is valid");
    if (is_utf8(name)) require(value == name, "json: UTF-8 names unchanged");
    std::vector<std::string> numbers = numbers_of(name);
    std::string planet =
        numbers[4].empty() ? "null" : "\"" + numbers[4] + "\"";
    if (counts_nothing(name)) numbers = {"null", "null", "null", "null"};
    if (counts_nothing(name)) planet = "null";
    const std::string rest = ",\"chaldean_total\":" + numbers[0] +
                             ",\"chaldean_number\":" + numbers[1] +
                             ",\"pythagoras_total\":" + numbers[2] +
                             ",\"pythagoras_number\":" + numbers[3] +
                             ",\"planet\":" + planet + "}\n";
    require(out.compare(at, rest.size(), rest) == 0,
            "json: the core's numbers");
    at += rest.size();
  }
  require(at == out.size(), "json: one line for each name, no more");
}

// Runs numerology-table with `options` and `input` on standard input, read
// `read_size` bytes at a time.
captured_run run_table(std::vector<std::string> options,
                       const std::string& input, std::size_t read_size) {
  std::vector<char*> argv = {const_cast<char*>("numerology-table")};
  for (std::string& option : options) argv.push_back(option.data());
  argv.push_back(nullptr);
  // The program reads its input's descriptor: a file in memory has one.
  const int file = memfd_create("input", 0);
  require(file >= 0 &&
              write(file, input.data(), input.size()) ==
                  static_cast<ssize_t>(input.size()) &&
              lseek(file, 0, SEEK_SET) == 0,
          "the input is ready");
  std::FILE* in = fdopen(file, "rb");
  const captured_run run = capture([&](std::FILE* out, std::FILE* err) {
    return run_numerology_table(static_cast<int>(argv.size() - 1), argv.data(),
                                in, out, err, read_size);
  });
  std::fclose(in);
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 2) return 0;
  const bool json = data[0] & 1;
  const bool sheet = data[1] & 1;
  const int mark = data[0] >> 1 & 3;
  fold_accents = data[0] & 8;
  // Reads of a few bytes cross every boundary but cost a system call each:
  // half the inputs take them, the rest the program's own size (0).
  constexpr std::size_t read_sizes[] = {1, 2, 3, 4, 5, 7, 11, 64};
  const std::size_t read_size = data[0] >> 7 ? 0 : read_sizes[data[0] >> 4 & 7];
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  // The text as the program should read it, and its input with the mark.
  const std::string marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  const std::string input = marks[mark] + rest;
  // The input may begin with a mark of its own, too, or be UTF-16 without
  // one: an ASCII character and a zero byte, in either order.
  std::string text = input;
  if (input.starts_with(marks[1])) {
    text = input.substr(3);
  } else if (input.starts_with(marks[2]) || input.starts_with(marks[3])) {
    text = utf16_as_utf8(input.substr(2), input.starts_with(marks[2]));
  } else if (utf16_without_mark(input) != 0) {
    text = utf16_as_utf8(input, utf16_without_mark(input) < 0);
  }
  std::vector<std::string> options;
  if (json) options.emplace_back("--json");
  if (!fold_accents) options.emplace_back("--no-fold-accents");
  if (sheet) options.insert(options.end(), {"--csv", "--name-column", "1"});
  if (is_refused(input)) {
    // No text: no rows, one message, status 1.
    const captured_run run = run_table(options, input, read_size);
    require(run.out == (json || sheet ? "" : header_of_list),
            "no text: no rows");
    require(run.err.starts_with("numerology-table: standard input is ") &&
                run.err.find('\n') == run.err.size() - 1,
            "no text: said once");
    require(run.status == 1, "no text: status 1");
    return 0;
  }
  if (sheet) {
    const bool had_mark = input.starts_with(marks[1]) ||
                          input.starts_with(marks[2]) ||
                          input.starts_with(marks[3]);
    check_sheet(text, run_table(options, input, read_size), json, had_mark);
    return 0;
  }
  std::vector<std::string> names;
  std::string expected_err;
  std::string every_fault;  // as the library's table gives them, uncounted
  flood messages;
  std::size_t line_number = 0;
  for (std::string line : lines_of(text)) {
    ++line_number;
    // A first line of titles has no row: the program's own reading of
    // titles tells which.
    if (line_number == 1 && line.size() <= 127) {
      const std::size_t end = line.find_first_of(std::string("\0\t", 2));
      const std::string name = line.substr(0, end);
      if (end != std::string::npos) {
        const std::size_t tab = line.find('\t');
        const std::string date =
            tab == std::string::npos
                ? ""
                : line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        if (is_name_title(name) ||
            (tab != std::string::npos && is_date_title(date))) {
          continue;
        }
      } else if (reads_as_sheet_titles(line)) {
        // The library's words; the program adds its option.
        every_fault = expected_err + "numerology-table: -:1: '" +
                      quoted_by_messages(line) +
                      "' reads as a sheet's titles, and has no row\n";
        expected_err += "numerology-table: -:1: '" + quoted_by_messages(line) +
                        "' reads as a sheet's titles, and has no row: give "
                        "--csv to read the input as a sheet\n";
        continue;
      }
    }
    const std::string where =
        "numerology-table: -:" + std::to_string(line_number) + ": ";
    // A line that is not UTF-8 is Windows-1252, and counts as UTF-8; unless
    // it is damaged UTF-8, which has its row, empty.
    if (line.size() <= 127 && !is_well_formed(line)) {
      if (is_damaged_utf8(line)) {
        names.push_back(empty_row);
        const std::string why =
            where + "the line " + damaged_utf8_reason(line) + "\n";
        every_fault += why;
        expected_err += why;
        continue;
      }
      line = from_windows_1252(line);
    }
    if (line.size() > 127) {
      names.push_back(line);  // its row is empty
      every_fault += where + "the name is longer than 127 bytes\n";
      if (messages.says(messages.long_names)) {
        expected_err += where + "the name is longer than 127 bytes\n";
      }
    } else {
      // A NUL byte ends the name, and so does a tab.
      names.push_back(
          line.substr(0, line.find_first_of(std::string("\0\t", 2))));
      if (counts_nothing(names.back())) {
        every_fault += where + nothing_counts(names.back());
        if (messages.says_of(names.back())) {
          expected_err += where + nothing_counts(names.back());
        }
      }
    }
  }
  expected_err += messages.closing("lines");
  const captured_run run = run_table(options, input, read_size);
  require(run.err == expected_err,
          "said exactly which lines are over 127 bytes, and which count "
          "nothing");
  const captured_run library = table_interface_run(
      input, json, read_size == 0 ? input.size() : read_size);
  require(library.out == run.out && library.err == every_fault,
          "the library's table gives the program's bytes and faults");
  require(run.status == (expected_err.empty() ? 0 : 1), "status");
  if (json) {
    check_json(run.out, names);
  } else {
    check_csv(run.out, names);
  }
  // Given alone, a text that begins with a mark, or as UTF-16 does, would
  // be read by it.
  const bool marked = text.starts_with(marks[1]) ||
                      text.starts_with(marks[2]) ||
                      text.starts_with(marks[3]) || utf16_without_mark(text);
  if (text != input && !marked && !is_refused(text)) {
    const captured_run as_utf8 = run_table(options, text, read_size);
    require(as_utf8.out == run.out && as_utf8.err == run.err,
            "UTF-16 gives the rows of the same text as UTF-8");
  }
  bool ascii = true;
  for (const char byte : text) ascii &= static_cast<unsigned char>(byte) < 0x80;
  if (ascii) {
    if (fold_accents) {
      options.emplace_back("--no-fold-accents");
    } else {
      options.pop_back();
    }
    const captured_run plain = run_table(options, input, read_size);
    require(plain.out == run.out,
            "an ASCII name gives the same row with and without folding");
  }
  return 0;
}
