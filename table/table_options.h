#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "system/command_line.h"
#include "text/row_writer.h"
#include "text/table_reading.h"

namespace numerology::internal {

// numerology-table's options: what each means, how they are read from argv,
// and the usage errors they make.

// The words and the options' table of numerology-table's command line.
extern const program_words table_words;

// The options of a run, and what is wrong with them.
struct table_options : common_options {
  table_format format = table_format::csv;  // of --json
  bool byte_order_mark = false;
  bool profile = false;
  bool csv = false;
  std::string_view name_column;  // empty: chosen from the titles
  std::string_view date_column;
  std::string_view name_in_use_column;  // empty: chosen from the titles
  char separator = '\0';  // of a list's CSV, if --separator names one
  input_encoding encoding = input_encoding::guessed;
  usage_fault fault;
  std::span<char* const> files;  // the FILE operands, in argv's order
  bool any_sheet = false;        // some input is read as CSV
  bool all_sheets = true;        // every input named is read as CSV
};

// Reads the options of argv in one walk; the FILE operands are moved to
// argv[1] onwards.
table_options parse_options(int argc, char** argv);

// Says what is wrong with the options, if anything, as a usage error; true
// if something is.
bool usage_error(const table_options& options, std::FILE* err);

// True if the input named `path` is a sheet saved with tabs.
bool is_tab_sheet(std::string_view path);

// True if the input named `path` is read as CSV.
bool is_sheet(const table_options& options, std::string_view path);

}  // namespace numerology::internal
