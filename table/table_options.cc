#include "table/table_options.h"

#include <algorithm>
#include <cstring>

namespace numerology::internal {

const char table_help[] =
    "Prints the Chaldean and the Pythagorean number of every name in each\n"
    "FILE, or in standard input when no FILE is given or FILE is -, as CSV\n"
    "with a header row.\n"
    "\n"
    "A list has a name a line. A tab ends the name: with --profile, a birth\n"
    "date may follow it (NAME<TAB>DATE), as a spreadsheet's name and date\n"
    "columns copy. A FILE ending in .csv or .tsv (tabs), and any input with\n"
    "--csv, is a sheet: its first row holds the column titles, and each row\n"
    "comes out with its own fields first, then the numbers.\n"
    "\n"
    "Input may be UTF-8 or UTF-16, as Windows saves \"Unicode\" text (a\n"
    "byte-order mark tells which; without one, an ASCII character and a zero\n"
    "byte begin UTF-16). A line that is not UTF-8 is read as Windows-1252,\n"
    "the \"ANSI\" of Notepad and Excel. The output is UTF-8. A field that\n"
    "begins with =, +, -, @, a tab or a carriage return gets a ' before it in\n"
    "CSV, so that no spreadsheet runs it as a formula, unless it is a plain\n"
    "number (-12.50, +3). On Windows, * and ? in a FILE name every file that\n"
    "matches.\n"
    "\n"
    "A Latin letter with an accent counts as its base letter: e for \xC3\xA9,\n"
    "ss for \xC3\x9F, l for \xC5\x81.\n"
    "\n"
    "  --json             print JSON Lines instead: one object per row\n"
    "  --bom              begin the CSV with a UTF-8 byte-order mark, so that\n"
    "                     Excel opens it as UTF-8\n"
    "  --profile          add the profile's columns: expression, heart,\n"
    "                     personality, hidden_passion, karmic_lessons,\n"
    "                     karmic_debt, and from a birth date birth_date,\n"
    "                     life_path, birthday, maturity, birth_number and\n"
    "                     destiny_number\n"
    "  --no-fold-accents  count only A to Z and 1 to 9, as numerology does\n"
    "  --fold-accents     fold accents (the default)\n"
    "  --csv              read every input as CSV, standard input too\n"
    "  --name-column COLUMNS\n"
    "                     the CSV column of the name, by title or number\n"
    "                     from 1; several (\"First name,Last name\") are\n"
    "                     joined by a space. Default: the column titled\n"
    "                     name or full name, else those of the first, middle\n"
    "                     and last name, else one titled customer, client,\n"
    "                     contact or person; none, or two, is a usage error\n"
    "  --date-column COLUMN\n"
    "                     the CSV column of the birth date, with --profile.\n"
    "                     Default: the column titled birth date, date of\n"
    "                     birth, dob, born or birthday, else date\n"
    "  --date-order dmy|mdy\n"
    "                     with --profile, read 09/10/1940 day first (dmy) or\n"
    "                     month first (mdy); without it a date that reads\n"
    "                     two ways is refused, one that reads one way only\n"
    "                     (14/05/1990) read so. Always read:\n"
    "                     YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, DD.MM.YYYY, with\n"
    "                     a time after them or not\n"
    "  --encoding ENCODING\n"
    "                     read the input as utf-8, utf-16le, utf-16be,\n"
    "                     windows-1252, cp437 or cp850, guessing nothing\n"
    "  --separator ,|;|tab\n"
    "                     separate a list's CSV fields with a semicolon or a\n"
    "                     tab, as Excel in much of Europe opens CSV\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 take every argument after it as a FILE\n"
    "\n"
    "Exit status: 0 when every line got its row with all its numbers, 1\n"
    "otherwise, 2 for a usage error.\n";

namespace {

// The names of --encoding, in the order of input_encoding from utf8.
constexpr std::string_view encoding_names[] = {
    "utf-8", "utf-16le", "utf-16be", "windows-1252", "cp437", "cp850"};

// The options that take a value, in the next argument or after "=".
constexpr std::string_view valued_options[] = {"--name-column", "--date-column",
                                               "--date-order", "--encoding",
                                               "--separator"};

constexpr program_words words{"numerology-table", table_usage, table_try_help};

// True if `path` ends in `extension`, as ".csv", in any case.
bool has_extension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  const std::string_view end(path.data() + path.size() - extension.size(),
                             extension.size());
  for (std::size_t at = 0; at < end.size(); ++at) {
    if ((end[at] | 0x20) != extension[at]) return false;
  }
  return true;
}

// Takes the option `name` of numerology-table's own that has `value`.
void take_value(table_options& options, std::string_view name,
                const char* value) {
  const std::string_view text = value;
  if (name == "--name-column") {
    options.name_column = text;
  } else if (name == "--date-column") {
    options.date_column = text;
  } else if (name == "--separator") {
    if (text == "," || text == ";") {
      options.separator = text[0];
    } else if (text == "tab") {
      options.separator = '\t';
    } else {
      note_refused(options.faults, name, value);
    }
  } else {
    std::size_t which = 0;
    for (const std::string_view encoding : encoding_names) {
      ++which;
      if (text == encoding) {
        options.encoding = static_cast<input_encoding>(which);
        return;
      }
    }
    note_refused(options.faults, name, value);
  }
}

// Sets numerology-table's own option `name`, one without a value; false if
// it names none.
bool take_flag(table_options& options, std::string_view name) {
  if (name == "--json") {
    options.format = table_format::json_lines;
  } else if (name == "--bom") {
    options.byte_order_mark = true;
  } else if (name == "--profile") {
    options.profile = true;
  } else if (name == "--csv") {
    options.csv = true;
  } else {
    return false;
  }
  return true;
}

// Takes the option `argument`.
void take_option(table_options& options, const command_argument& argument) {
  if (take_common_option(options, options.faults, argument)) return;
  switch (argument.kind) {
    case argument_kind::option:
      if (!take_flag(options, argument.name)) {
        note_unknown(options.faults, argument.value);
      }
      break;
    case argument_kind::valued_option:
      take_value(options, argument.name, argument.value);
      break;
    case argument_kind::missing_value:
      note_refused(options.faults, argument.name, nullptr);
      break;
    default:
      break;
  }
}

// Says that the value of the option in `faults` is missing or refused.
void say_refused(const usage_faults& faults, std::FILE* err) {
  const std::string_view option = faults.refused;
  if (faults.value == nullptr) {
    say_missing_value(words, option, err);
    return;
  }
  const char* const takes =
      option == "--date-order" ? "dmy or mdy"
      : option == "--encoding"
          ? "utf-8, utf-16le, utf-16be, windows-1252, cp437 or cp850"
          : "',', ';' or tab";
  std::fprintf(err, "numerology-table: %.*s takes %s, not '%s'\n",
               static_cast<int>(option.size()), option.data(), takes,
               faults.value);
  end_usage_error(words, err);
}

// Says why options that each read well do not go together, if they do not;
// true if they do not.
bool say_mismatch(const table_options& options, std::FILE* err) {
  if (options.separator != '\0' &&
      (options.format == table_format::json_lines || options.csv ||
       (options.files > 0 && options.all_sheets))) {
    std::fputs(
        "numerology-table: --separator is for a list's CSV: a sheet "
        "comes back with its own separator, JSON has none\n",
        err);
  } else if (options.byte_order_mark &&
             options.format == table_format::json_lines) {
    std::fputs(
        "numerology-table: --bom is for CSV: JSON text has no "
        "byte-order mark\n",
        err);
  } else if (!options.profile && (!options.date_column.empty() ||
                                  options.order != date_order::unknown)) {
    std::fprintf(
        err,
        "numerology-table: %s reads birth dates, which only "
        "--profile reads: give --profile, or leave it out\n",
        options.date_column.empty() ? "--date-order" : "--date-column");
  } else if ((!options.name_column.empty() || !options.date_column.empty()) &&
             !options.any_sheet) {
    std::fputs(
        "numerology-table: --name-column and --date-column choose "
        "columns of CSV: name a FILE.csv, or give --csv\n",
        err);
  } else {
    return false;
  }
  end_usage_error(words, err);
  return true;
}

}  // namespace

bool is_tab_sheet(std::string_view path) { return has_extension(path, ".tsv"); }

bool is_sheet(const table_options& options, std::string_view path) {
  return options.csv || has_extension(path, ".csv") || is_tab_sheet(path);
}

table_options parse_options(int argc, char** argv) {
  table_options options;
  argument_scan scan{argc, argv, valued_options};
  command_argument argument;
  while (scan_argument(scan, argument)) {
    if (argument.kind != argument_kind::operand &&
        argument.kind != argument_kind::end_of_options) {
      take_option(options, argument);
    }
  }
  // Whether a FILE is a sheet depends on --csv, wherever it stands.
  scan = {argc, argv, valued_options};
  while (scan_argument(scan, argument)) {
    if (argument.kind == argument_kind::operand) {
      ++options.files;
      options.any_sheet |= is_sheet(options, argument.value);
      options.all_sheets &= is_sheet(options, argument.value);
    }
  }
  options.any_sheet |= options.csv;
  return options;
}

bool usage_error(const table_options& options, std::FILE* err) {
  const usage_faults& faults = options.faults;
  if (faults.unknown != nullptr &&
      (faults.refused.empty() || faults.unknown_first)) {
    say_unknown_option(words, faults.unknown, err);
    return true;
  }
  if (!faults.refused.empty()) {
    say_refused(faults, err);
    return true;
  }
  return say_mismatch(options, err);
}

int end_of_options(int argc, char** argv) {
  argument_scan scan{argc, argv, valued_options};
  command_argument argument;
  while (scan_argument(scan, argument)) {
    if (argument.kind == argument_kind::end_of_options) return argument.index;
  }
  return argc;
}

bool is_file(char** argv, int index, int end_of_options) {
  return index > end_of_options || argv[index][0] != '-' ||
         std::strcmp(argv[index], "-") == 0;
}

int next_argument(char** argv, int index, int end_of_options) {
  if (index < end_of_options && takes_value(valued_options, argv[index])) {
    return index + 2;
  }
  return index + 1;
}

}  // namespace numerology::internal
