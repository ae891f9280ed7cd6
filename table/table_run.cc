#include "table/table_run.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/name_tally.h"
#include "core/profile.h"
#include "system/output_check.h"
#include "system/platform.h"
#include "text/row_writer.h"

namespace {

constexpr const char* usage =
    "usage: numerology-table [--json] [--bom] [--profile] [--no-fold-accents]"
    " [FILE...]\n";

constexpr const char* try_help = "Try 'numerology-table --help'\n";

constexpr const char* help =
    "Prints the Chaldean and the Pythagorean number of every line of each\n"
    "FILE, or of standard input when no FILE is given or FILE is -, as CSV\n"
    "with a header row.\n"
    "\n"
    "A file may be UTF-8 or UTF-16, as Windows saves \"Unicode\" text: a\n"
    "byte-order mark at its start tells which, and is not part of the first\n"
    "name; without one, an ASCII character and a zero byte begin UTF-16.\n"
    "The output is UTF-8. A name that begins with =, +, -, @, a tab or a\n"
    "carriage return gets a ' before it in CSV, so that no spreadsheet runs\n"
    "it as a formula. On Windows, * and ? in a FILE name every file that\n"
    "matches.\n"
    "\n"
    "A Latin letter with an accent counts as its base letter: e for \xC3\xA9,\n"
    "ss for \xC3\x9F, l for \xC5\x81.\n"
    "\n"
    "  --json             print JSON Lines instead: one object per line\n"
    "  --bom              begin the CSV with a UTF-8 byte-order mark, so that\n"
    "                     Excel opens it as UTF-8\n"
    "  --profile          add the profile's columns: expression, heart,\n"
    "                     personality, hidden_passion, karmic_lessons,\n"
    "                     karmic_debt, and from a birth date after a tab\n"
    "                     (NAME<TAB>YYYY-MM-DD) birth_date, life_path,\n"
    "                     birthday and maturity\n"
    "  --no-fold-accents  count only A to Z and 1 to 9, as numerology does\n"
    "  --fold-accents     fold accents (the default)\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 take every argument after it as a FILE\n"
    "\n"
    "Exit status: 0 when every line got its row, 1 otherwise, 2 for a usage\n"
    "error.\n";

struct table_options {
  table_format format = table_format::csv;
  bool byte_order_mark = false;
  bool fold_accents = true;
  bool profile = false;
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

// Sets the option that `argument` names; false if it names none.
bool take_option(table_options& options, std::string_view argument) {
  if (argument == "--json") {
    options.format = table_format::json_lines;
  } else if (argument == "--bom") {
    options.byte_order_mark = true;
  } else if (argument == "--fold-accents") {
    options.fold_accents = true;
  } else if (argument == "--no-fold-accents") {
    options.fold_accents = false;
  } else if (argument == "--profile") {
    options.profile = true;
  } else if (argument == "--help" || argument == "-h") {
    options.help = true;
  } else if (argument == "--version") {
    options.version = true;
  } else {
    return false;
  }
  return true;
}

table_options parse_options(int argc, char** argv) {
  table_options options;
  const int options_end = end_of_options(argc, argv);
  for (int index = 1; index < argc; ++index) {
    if (index == options_end) continue;
    if (is_file(argv, index, options_end)) {
      ++options.files;
    } else if (!take_option(options, argv[index]) && !options.unknown) {
      options.unknown = argv[index];
    }
  }
  return options;
}

// Says what is wrong with the options, if anything; true if something is.
bool usage_error(const table_options& options, std::FILE* err) {
  if (options.unknown) {
    std::fprintf(err, "numerology-table: unknown option '%s'\n",
                 options.unknown);
  } else if (options.byte_order_mark &&
             options.format == table_format::json_lines) {
    std::fputs(
        "numerology-table: --bom is for CSV: JSON text has no "
        "byte-order mark\n",
        err);
  } else {
    return false;
  }
  std::fprintf(err, "%s%s", usage, try_help);
  return true;
}

// Rows wait here, and go out in one write when it fills or before the
// program waits for more input.
constexpr std::size_t row_room = 256 * 1024;
char pending_rows[row_room];

struct table_run {
  const table_options& options;
  std::FILE* in;
  std::FILE* out;
  std::FILE* err;
  std::size_t read_size;
  std::size_t pending = 0;  // bytes of pending_rows not yet written
  bool complete = true;     // every line so far got its row
};

void write_pending(table_run& run) {
  write_text(run.out, {pending_rows, run.pending});
  run.pending = 0;
  std::fflush(run.out);
}

void report_line(table_run& run, const char* file, long long number,
                 const char* problem) {
  std::fprintf(run.err, "numerology-table: %s:%lld: %s\n", file, number,
               problem);
  run.complete = false;
}

void report_too_long(table_run& run, const char* file, long long number) {
  report_line(run, file, number, "the name is longer than 127 bytes");
}

// True if `text` holds a digit: a birth date does, a column title does not.
bool has_digit(std::string_view text) {
  for (const char byte : text) {
    if (byte >= '0' && byte <= '9') return true;
  }
  return false;
}

void add_pending_row(table_run& run, const row_name& name,
                     const name_numbers& numbers, const profile* person) {
  if (row_room - run.pending < longest_row) write_pending(run);
  run.pending += write_row(pending_rows + run.pending, run.options.format, name,
                           numbers, person);
}

// Adds the row of line `number` of `file`, named by its bytes up to any NUL.
// With --profile, a birth date may follow the name after a tab; a first
// line whose date holds no digit is a row of column titles, left out.
void add_row(table_run& run, std::string_view line, const char* file,
             long long number) {
  if (!run.options.profile) {
    const row_name name = name_of_line(line);
    return add_pending_row(
        run, name, number_name(name.bytes, run.options.fold_accents), nullptr);
  }
  const std::size_t tab = line.find('\t');
  // Plain views, not substr: the musl build links no C++ library to throw
  // from.
  const bool has_tab = tab != std::string_view::npos;
  const row_name name =
      name_of_line({line.data(), has_tab ? tab : line.size()});
  const std::string_view date_text =
      has_tab ? std::string_view(line.data() + tab + 1, line.size() - tab - 1)
              : std::string_view();
  birth_date date{};
  const bool has_date = !date_text.empty();
  if (has_date && !parse_birth_date(date_text, date)) {
    if (number == 1 && !has_digit(date_text)) return;
    return report_line(run, file, number,
                       "the birth date is not a real date in the form "
                       "YYYY-MM-DD");
  }
  const profile person =
      make_profile(name.bytes, run.options.fold_accents,
                   has_date ? &date : nullptr, nullptr, profile_detail::table);
  add_pending_row(run, name, person.numbers, &person);
}

void report_failure(table_run& run, const char* name) {
  std::fprintf(run.err, "numerology-table: %s: %s\n", name,
               std::strerror(errno));
  run.complete = false;
}

// Adds a row for each line of descriptor `file`, named `name` in messages.
void tabulate(table_run& run, int file, const char* name) {
  line_reader reader;
  reader.file = file;
  reader.read_size = run.read_size;
  for (;;) {
    std::string_view line;
    switch (next_line(reader, line)) {
      case line_step::line:
        add_row(run, line, name, reader.line_number);
        break;
      case line_step::too_long:
        report_too_long(run, name, reader.line_number);
        break;
      case line_step::needs_input:
        write_pending(run);
        if (std::ferror(run.out)) return;
        if (!fill_line_reader(reader)) return report_failure(run, name);
        break;
      case line_step::end:
        return;
    }
  }
}

// Adds a row for each line typed at a Windows console, each shown as soon
// as Enter is pressed.
void tabulate_console(table_run& run) {
  entered_string_buffer line;
  for (long long number = 1;; ++number) {
    write_pending(run);
    if (std::ferror(run.out)) return;
    switch (read_line(run.in, line)) {
      case line_outcome::stored:
        add_row(run, line, "-", number);
        break;
      case line_outcome::too_long:
        report_too_long(run, "-", number);
        break;
      case line_outcome::end_of_input:
        return;
      case line_outcome::read_error:
        return report_failure(run, "-");
    }
  }
}

// Tabulates the file named `path`, or standard input for "-".
void tabulate_file(table_run& run, const char* path) {
  if (std::strcmp(path, "-") == 0) {
    if (reads_console(run.in)) return tabulate_console(run);
    return tabulate(run, descriptor_of(run.in), path);
  }
  const int file = open_to_read(path);
  if (file < 0) return report_failure(run, path);
  tabulate(run, file, path);
  close_file(file);
}

// Tabulates one file that an operand named: a callback of for_each_file.
void tabulate_match(const char* path, void* run) {
  table_run& table = *static_cast<table_run*>(run);
  if (!std::ferror(table.out)) tabulate_file(table, path);
}

// Prints the table of every file named in argv, or of standard input.
void tabulate_all(table_run& run, int argc, char** argv) {
  run.pending = write_header(pending_rows, run.options.format,
                             run.options.byte_order_mark, run.options.profile);
  if (run.options.files == 0) {
    tabulate_file(run, "-");
  } else {
    const int options_end = end_of_options(argc, argv);
    for (int index = 1; index < argc && !std::ferror(run.out); ++index) {
      if (index == options_end || !is_file(argv, index, options_end)) continue;
      if (std::strcmp(argv[index], "-") == 0) {
        tabulate_file(run, "-");
      } else if (for_each_file(argv[index], tabulate_match, &run) == 0) {
        std::fprintf(run.err, "numerology-table: %s: no file matches\n",
                     argv[index]);
        run.complete = false;
      }
    }
  }
  write_pending(run);
}

}  // namespace

int run_numerology_table(int argc, char** argv, std::FILE* in, std::FILE* out,
                         std::FILE* err, std::size_t read_size) {
  const table_options options = parse_options(argc, argv);
  if (usage_error(options, err)) return 2;
  const bool small_reads = read_size > 0 && read_size < largest_read;
  table_run run{options, in, out, err, small_reads ? read_size : largest_read};
  if (options.help) {
    write_text(out, usage);
    write_text(out, help);
  } else if (options.version) {
    std::fputs("numerology-table " NUMEROLOGY_VERSION "\n", out);
  } else {
    tabulate_all(run, argc, argv);
  }
  const bool written = output_was_written("numerology-table", out, err);
  return run.complete && written ? 0 : 1;
}
