#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "system/command_line.h"
#include "text/row_writer.h"

namespace numerology::internal {

// numerology-table's options: what each means, how they are read from argv,
// and the usage errors they make.

// The usage lines of numerology-table, and the line that points to --help.
inline constexpr const char* table_usage =
    "usage: numerology-table [--json] [--bom] [--profile] [--no-fold-accents]"
    " [--csv]\n"
    "                        [--name-column COLUMNS] [--date-column COLUMN]\n"
    "                        [--date-order dmy|mdy] [--encoding ENCODING]\n"
    "                        [--separator SEPARATOR] [FILE...]\n";
inline constexpr const char* table_try_help = "Try 'numerology-table --help'\n";

// What --help prints after the usage lines.
extern const char table_help[];

// How the input's text is read.
enum class input_encoding : std::uint8_t {
  guessed,  // a byte-order mark or UTF-16's zero bytes, else UTF-8, and a
            // line that is not UTF-8 in the legacy code page
  utf8,
  utf16le,
  utf16be,
  windows_1252,
  cp437,
  cp850,
};

// The options of a run, and what is wrong with them.
struct table_options : common_options {
  table_format format = table_format::csv;
  bool byte_order_mark = false;
  bool profile = false;
  bool csv = false;
  std::string_view name_column;  // empty: chosen from the titles
  std::string_view date_column;
  char separator = '\0';  // of a list's CSV, if --separator names one
  input_encoding encoding = input_encoding::guessed;
  usage_faults faults;
  int files = 0;
  bool any_sheet = false;  // some input is read as CSV
  bool all_sheets = true;  // every input named is read as CSV
};

// Reads the options of argv; the FILE operands are counted, not kept.
table_options parse_options(int argc, char** argv);

// Says what is wrong with the options, if anything, as a usage error; true
// if something is.
bool usage_error(const table_options& options, std::FILE* err);

// True if the input named `path` is a sheet saved with tabs.
bool is_tab_sheet(std::string_view path);

// True if the input named `path` is read as CSV.
bool is_sheet(const table_options& options, std::string_view path);

// The FILE operands, walked from index 1 with next_argument:

// Where the "--" that ends the options stands in argv, or argc if nowhere.
int end_of_options(int argc, char** argv);

// True if argv[index] names a file rather than an option.
bool is_file(char** argv, int index, int end_of_options);

// The index of the argument after argv[index] and the value it takes.
int next_argument(char** argv, int index, int end_of_options);

}  // namespace numerology::internal
