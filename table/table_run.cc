#include "table/table_run.h"

#include <cerrno>
#include <cstring>

#include "console/entered_string.h"
#include "console/platform.h"
#include "console/run.h"
#include "core/name_tally.h"
#include "table/row_writer.h"

namespace {

constexpr const char* usage = "usage: numerology-table [--json] [FILE...]\n";

constexpr const char* help =
    "Prints the Chaldean and the Pythagorean number of every line of each\n"
    "FILE, or of standard input when no FILE is given or FILE is -, as CSV\n"
    "with a header row.\n"
    "\n"
    "  --json     print JSON Lines instead: one object per line\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when every line got its row, 1 otherwise, 2 for a usage\n"
    "error.\n";

struct table_options {
  table_format format = table_format::csv;
  bool help = false;
  bool version = false;
  const char* unknown = nullptr;  // the first option not understood
  int files = 0;
};

// True if argv[index] names a file rather than an option.
bool is_file(char** argv, int index, int end_of_options) {
  return index > end_of_options || argv[index][0] != '-' ||
         std::strcmp(argv[index], "-") == 0;
}

// Where "--" stands in argv, or argc if nowhere.
int end_of_options(int argc, char** argv) {
  for (int index = 1; index < argc; ++index) {
    if (std::strcmp(argv[index], "--") == 0) return index;
  }
  return argc;
}

table_options parse_options(int argc, char** argv) {
  table_options options;
  const int options_end = end_of_options(argc, argv);
  for (int index = 1; index < argc; ++index) {
    const char* argument = argv[index];
    if (index == options_end) continue;
    if (is_file(argv, index, options_end)) {
      ++options.files;
    } else if (std::strcmp(argument, "--json") == 0) {
      options.format = table_format::json_lines;
    } else if (std::strcmp(argument, "--help") == 0) {
      options.help = true;
    } else if (std::strcmp(argument, "--version") == 0) {
      options.version = true;
    } else if (!options.unknown) {
      options.unknown = argument;
    }
  }
  return options;
}

// Prints the row of one line as read: named by its bytes up to any NUL,
// counted as lower case.
void write_line_row(std::FILE* out, table_format format,
                    const entered_string_buffer& line) {
  entered_string_buffer lowered;
  std::memcpy(lowered, line, sizeof lowered);
  lower_case_string(lowered);
  const auto length = static_cast<std::int32_t>(std::strlen(line));
  write_row(out, format, {line, static_cast<std::size_t>(length)},
            number_string(lowered, length));
}

// Prints a row for each line of `in`, named `name` in messages. Returns true
// if every line got its row.
bool tabulate(std::FILE* in, const char* name, table_format format,
              std::FILE* out, std::FILE* err) {
  bool complete = true;
  entered_string_buffer line;
  for (long long line_number = 1; !std::ferror(out); ++line_number) {
    const line_outcome outcome = read_typed_line(in, line);
    if (outcome == line_outcome::end_of_input) return complete;
    if (outcome == line_outcome::stored) {
      write_line_row(out, format, line);
      continue;
    }
    if (outcome == line_outcome::too_long) {
      std::fprintf(err,
                   "numerology-table: %s:%lld: the name is longer than 127 "
                   "bytes\n",
                   name, line_number);
      complete = false;
      if (skip_rest_of_line(in)) continue;
    }
    std::fprintf(err, "numerology-table: %s: %s\n", name, std::strerror(errno));
    return false;
  }
  return false;
}

// Tabulates the file named `path`, or `in` for "-". Returns true if every
// line got its row.
bool tabulate_file(const char* path, std::FILE* in, table_format format,
                   std::FILE* out, std::FILE* err) {
  if (std::strcmp(path, "-") == 0) return tabulate(in, path, format, out, err);
  std::FILE* file = open_to_read(path);
  if (!file) {
    std::fprintf(err, "numerology-table: %s: %s\n", path, std::strerror(errno));
    return false;
  }
  const bool complete = tabulate(file, path, format, out, err);
  std::fclose(file);
  return complete;
}

// Prints the table of every file named in argv, or of `in`.
bool tabulate_all(int argc, char** argv, const table_options& options,
                  std::FILE* in, std::FILE* out, std::FILE* err) {
  write_header(out, options.format);
  if (options.files == 0) return tabulate(in, "-", options.format, out, err);
  bool complete = true;
  const int options_end = end_of_options(argc, argv);
  for (int index = 1; index < argc && !std::ferror(out); ++index) {
    if (index == options_end || !is_file(argv, index, options_end)) continue;
    complete &= tabulate_file(argv[index], in, options.format, out, err);
  }
  return complete;
}

}  // namespace

int run_numerology_table(int argc, char** argv, std::FILE* in, std::FILE* out,
                         std::FILE* err) {
  const table_options options = parse_options(argc, argv);
  if (options.unknown) {
    std::fprintf(err, "numerology-table: unknown option '%s'\n%s",
                 options.unknown, usage);
    return 2;
  }
  bool complete = true;
  if (options.help) {
    std::fprintf(out, "%s%s", usage, help);
  } else if (options.version) {
    std::fputs("numerology-table " NUMEROLOGY_VERSION "\n", out);
  } else {
    complete = tabulate_all(argc, argv, options, in, out, err);
  }
  const bool written = output_was_written("numerology-table", out, err);
  return complete && written ? 0 : 1;
}
