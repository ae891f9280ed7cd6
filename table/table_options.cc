#include "table/table_options.h"

namespace numerology::internal {

namespace {

constexpr std::string_view table_about =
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
    "the \"ANSI\" of Notepad and Excel, unless it holds UTF-8 characters as\n"
    "well: such a damaged line gets an empty row. The output is UTF-8. A\n"
    "field that begins with =, +, -, @, a tab or a carriage return gets a '\n"
    "before it in CSV, so that no spreadsheet runs it as a formula, unless it\n"
    "is a plain number (-12.50, +3). On Windows, * and ? in a FILE name every\n"
    "file that matches.\n"
    "\n"
    "A Latin letter with an accent counts as its base letter: e for \xC3\xA9,\n"
    "ss for \xC3\x9F, l for \xC5\x81.\n";

constexpr std::string_view table_exit_status =
    "Exit status: 0 when every line got its row with all its numbers, 1\n"
    "otherwise, 2 for a usage error.\n";

// The names of --encoding, in the order of input_encoding from utf8.
constexpr std::string_view encoding_names[] = {
    "utf-8", "utf-16le", "utf-16be", "windows-1252", "cp437", "cp850"};

// What --separator takes, in the order of separators.
constexpr std::string_view separator_names[] = {",", ";", "tab"};
constexpr char separators[] = {',', ';', '\t'};

enum table_key : std::uint8_t {
  bom_key = first_own_key,
  profile_key,
  csv_key,
  name_column_key,
  date_column_key,
  name_in_use_column_key,
  encoding_key,
  separator_key,
};

constexpr option_spec table_own_options[] = {
    json_option("print JSON Lines instead: one object per row"),
    {.name = "--bom",
     .key = bom_key,
     .help = "begin the CSV with a UTF-8 byte-order mark, so that\n"
             "Excel opens it as UTF-8"},
    {.name = "--profile",
     .key = profile_key,
     .help = "add the profile's columns: expression, heart,\n"
             "personality, hidden_passion, karmic_lessons,\n"
             "karmic_debt, and from a birth date birth_date,\n"
             "life_path, birthday, maturity, birth_number and\n"
             "destiny_number"},
    no_fold_accents_option,
    fold_accents_option,
    {.name = "--csv",
     .key = csv_key,
     .help = "read every input as CSV, standard input too"},
    {.name = "--name-column",
     .key = name_column_key,
     .takes_value = true,
     .usage_value = "COLUMNS",
     .help_value = "COLUMNS",
     .help = "the CSV column of the name, by title or number\n"
             "from 1; several (\"First name,Last name\") are\n"
             "joined by a space. Default: the column titled\n"
             "name or full name, else those of the first, middle\n"
             "and last name, else one titled customer, client,\n"
             "contact or person; none, or two, is a usage error"},
    {.name = "--date-column",
     .key = date_column_key,
     .takes_value = true,
     .usage_value = "COLUMN",
     .help_value = "COLUMN",
     .help = "the CSV column of the birth date, with --profile.\n"
             "Default: the column titled birth date, date of\n"
             "birth, dob, born or birthday, else date"},
    {.name = "--name-in-use-column",
     .key = name_in_use_column_key,
     .takes_value = true,
     .usage_value = "COLUMN",
     .help_value = "COLUMN",
     .help = "with --profile, the CSV column of the name one is\n"
             "known by, the name column being the name at\n"
             "birth: the minor numbers and the Chaldean number\n"
             "come from it. Default: the column titled known as,\n"
             "preferred name or nickname, if any",
     .in_usage = false},
    date_order_option("with --profile, read 09/10/1940 day first (dmy) or\n"
                      "month first (mdy); without it a date that reads\n"
                      "two ways is refused, one that reads one way only\n"
                      "(14/05/1990) read so. Always read:\n"
                      "YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, DD.MM.YYYY, with\n"
                      "a time after them or not"),
};
constexpr option_spec table_later_options[] = {
    {.name = "--encoding",
     .key = encoding_key,
     .takes_value = true,
     .choices = encoding_names,
     .usage_value = "ENCODING",
     .help_value = "ENCODING",
     .help = "read the input as {}, guessing nothing"},
    {.name = "--separator",
     .key = separator_key,
     .takes_value = true,
     .choices = separator_names,
     .usage_value = "SEPARATOR",
     .help = "separate a list's CSV fields with a semicolon or a\n"
             "tab, as Excel in much of Europe opens CSV"},
    help_option,
    version_option,
    end_of_options_entry("take every argument after it as a FILE"),
};
constexpr auto table_option_specs =
    joined_options(table_own_options, school_options, table_later_options);

}  // namespace

constexpr program_words table_words{"numerology-table", "[FILE...]",
                                    table_option_specs, table_about,
                                    table_exit_status};

namespace {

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

// Takes numerology-table's own option `option`.
void take_own_option(table_options& options, const taken_option& option) {
  switch (option.entry->key) {
    case bom_key:
      options.byte_order_mark = true;
      break;
    case profile_key:
      options.profile = true;
      break;
    case csv_key:
      options.csv = true;
      break;
    case name_column_key:
      options.name_column = option.value;
      break;
    case date_column_key:
      options.date_column = option.value;
      break;
    case name_in_use_column_key:
      options.name_in_use_column = option.value;
      break;
    case encoding_key:
      options.encoding = static_cast<input_encoding>(option.choice + 1);
      break;
    case separator_key:
      options.separator = separators[option.choice];
      break;
    default:
      break;
  }
}

// Says that the value of `fault`'s option is not one it takes.
void say_refused(const usage_fault& fault, std::FILE* err) {
  const std::string_view option = fault.entry->name;
  char takes[choices_room];
  const std::size_t size = write_choices(fault.entry->choices, takes);
  std::fprintf(err, "numerology-table: %.*s takes %.*s, not '%s'\n",
               static_cast<int>(option.size()), option.data(),
               static_cast<int>(size), takes, fault.given);
  end_usage_error(table_words, err);
}

// Says why options that each read well do not go together, if they do not;
// true if they do not.
bool say_mismatch(const table_options& options, std::FILE* err) {
  if (options.separator != '\0' &&
      (options.format == table_format::json_lines || options.csv ||
       (!options.files.empty() && options.all_sheets))) {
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
  } else if (!options.profile && !options.name_in_use_column.empty()) {
    std::fputs(
        "numerology-table: --name-in-use-column gives the profile's minor "
        "numbers, which only --profile adds: give --profile, or leave it "
        "out\n",
        err);
  } else if (!options.profile && options.school_option_given) {
    const std::string_view option = options.school_option_given->name;
    std::fprintf(err,
                 "numerology-table: %.*s is a rule of the profile's numbers, "
                 "which only --profile adds: give --profile, or leave it "
                 "out\n",
                 static_cast<int>(option.size()), option.data());
  } else if ((!options.name_column.empty() || !options.date_column.empty()) &&
             !options.any_sheet) {
    std::fputs(
        "numerology-table: --name-column and --date-column choose "
        "columns of CSV: name a FILE.csv, or give --csv\n",
        err);
  } else if (!options.name_in_use_column.empty() && !options.any_sheet) {
    std::fputs(
        "numerology-table: --name-in-use-column chooses a column of CSV: "
        "name a FILE.csv, or give --csv\n",
        err);
  } else {
    return false;
  }
  end_usage_error(table_words, err);
  return true;
}

}  // namespace

bool is_tab_sheet(std::string_view path) { return has_extension(path, ".tsv"); }

bool is_sheet(const table_options& options, std::string_view path) {
  return options.csv || has_extension(path, ".csv") || is_tab_sheet(path);
}

table_options parse_options(int argc, char** argv) {
  table_options options;
  option_walk walk{table_option_specs, argc, argv};
  taken_option option;
  while (next_option(walk, option)) {
    if (!take_common_option(options, option)) take_own_option(options, option);
  }
  options.fault = walk.fault;
  if (options.json) options.format = table_format::json_lines;
  options.files = {argv + 1, static_cast<std::size_t>(walk.operand_count)};
  // Whether a FILE is a sheet depends on --csv, wherever it stands.
  options.any_sheet = options.csv;
  for (const char* file : options.files) {
    options.any_sheet |= is_sheet(options, file);
    options.all_sheets &= is_sheet(options, file);
  }
  return options;
}

bool usage_error(const table_options& options, std::FILE* err) {
  const usage_fault& fault = options.fault;
  switch (fault.kind) {
    case option_fault::unknown:
      say_unknown_option(table_words, fault.given, err);
      return true;
    case option_fault::missing_value:
      say_missing_value(table_words, fault.entry->name, err);
      return true;
    case option_fault::refused_value:
      say_refused(fault, err);
      return true;
    default:
      return say_mismatch(options, err);
  }
}

}  // namespace numerology::internal
