#include "profile/profile_run.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/birth_date.h"
#include "core/name_script.h"
#include "core/name_tally.h"
#include "core/profile.h"
#include "core/utf8.h"
#include "system/command_line.h"
#include "system/output_check.h"
#include "system/platform.h"
#include "system/today.h"
#include "text/code_pages.h"
#include "text/profile_json.h"
#include "text/report.h"

namespace numerology::internal {

namespace {

constexpr const char* usage =
    "usage: numerology-profile [--json] [--no-fold-accents] "
    "[--on YYYY-MM-DD]\n"
    "                          [--date-order dmy|mdy] [--grid-with-numbers]\n"
    "                          [NAME [BIRTH-DATE]]\n";

constexpr const char* try_help = "Try 'numerology-profile --help'\n";

constexpr const char* help =
    "Prints the numerology profile of NAME, and of BIRTH-DATE (YYYY-MM-DD)\n"
    "when it is given, with the working of every number and its usual\n"
    "keywords: life path, expression, heart's desire, personality, birthday,\n"
    "maturity, balance, rational thought, subconscious self, cornerstone,\n"
    "capstone, first vowel, bridges, hidden passion, karmic lessons, the\n"
    "inclusion table, karmic debt, pinnacles, challenges, the personal year,\n"
    "month and day, and the Chaldean reading: the name's compound number,\n"
    "the birth and destiny numbers and the Lo Shu grid. Without NAME it asks\n"
    "for the name, then for the birth date (Enter skips it).\n"
    "\n"
    "NAME is one argument: quote a name of several words; an empty\n"
    "BIRTH-DATE means none. Letters count their Pythagorean worth, a Latin\n"
    "letter with an accent as its base letter; the vowels are a, e, i, o, u,\n"
    "and y where no vowel stands beside it in its word.\n"
    "\n"
    "BIRTH-DATE may be YYYY-MM-DD (or with a one-digit month or day),\n"
    "YYYY/MM/DD, YYYYMMDD or DD.MM.YYYY, with a time after it or not;\n"
    "09/10/1940, which reads two ways, needs --date-order; 14/05/1990, which\n"
    "reads one way only, does not. --on takes the same forms.\n"
    "\n"
    "  --json             print one JSON object instead\n"
    "  --on DATE          the date of the personal numbers (default: today)\n"
    "  --no-fold-accents  count only A to Z and 1 to 9, as numerology does\n"
    "  --fold-accents     fold accents (the default)\n"
    "  --date-order dmy|mdy\n"
    "                     read a date with slashes and the year last as day\n"
    "                     first (dmy) or month first (mdy)\n"
    "  --grid-with-numbers\n"
    "                     count the birth and destiny numbers in the Lo Shu\n"
    "                     grid too, as some schools do\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 take every argument after it as NAME or BIRTH-DATE\n"
    "\n"
    "Exit status: 0 when the profile was printed, 1 when it was not, 2 for\n"
    "a usage error.\n";

constexpr program_words words{"numerology-profile", usage, try_help};

// The options that take a value, in the next argument or after "=".
constexpr std::string_view valued_options[] = {"--on", "--date-order"};

struct profile_options : common_options {
  bool json = false;
  bool grid_with_numbers = false;
  const char* on = nullptr;      // the date of --on, if given
  usage_faults faults;           // --on or --date-order at fault, or an
                                 // option not understood
  const char* operands[2] = {};  // NAME and BIRTH-DATE
  int operand_count = 0;         // more than 2 is a usage error
};

// Takes the option `argument`.
void take_option(profile_options& options, const command_argument& argument) {
  if (take_common_option(options, options.faults, argument)) return;
  if (argument.name == "--on") {
    if (argument.kind == argument_kind::missing_value) {
      note_refused(options.faults, argument.name, nullptr);
    } else {
      options.on = argument.value;
    }
  } else if (argument.name == "--json") {
    options.json = true;
  } else if (argument.name == "--grid-with-numbers") {
    options.grid_with_numbers = true;
  } else {
    note_unknown(options.faults, argument.value);
  }
}

profile_options parse_options(int argc, char** argv) {
  profile_options options;
  argument_scan scan{argc, argv, valued_options};
  command_argument argument;
  while (scan_argument(scan, argument)) {
    if (argument.kind == argument_kind::end_of_options) continue;
    if (argument.kind != argument_kind::operand) {
      take_option(options, argument);
    } else {
      if (options.operand_count < 2) {
        options.operands[options.operand_count] = argument.value;
      }
      ++options.operand_count;
    }
  }
  return options;
}

int usage_error(std::FILE* err, const char* message) {
  std::fputs(message, err);
  return end_usage_error(words, err);
}

// Says what is wrong with the options, if anything: returns 2 if something
// is, 0 if not.
int check_options(const profile_options& options, std::FILE* err) {
  const usage_faults& faults = options.faults;
  if (faults.unknown) return say_unknown_option(words, faults.unknown, err);
  if (faults.refused == "--date-order") {
    return usage_error(err,
                       "numerology-profile: --date-order takes dmy or mdy\n");
  }
  if (!faults.refused.empty()) {
    return usage_error(err,
                       "numerology-profile: option '--on' needs a date "
                       "(YYYY-MM-DD)\n");
  }
  if (options.operand_count > 2) {
    return usage_error(err,
                       "numerology-profile: too many arguments: quote a name "
                       "of several words\n");
  }
  return 0;
}

// What the run works on: the name, the birth date if given, and the date
// of the personal numbers.
struct person_entered {
  entered_string_buffer name;
  bool has_date;
  birth_date date;
  birth_date on;
  bool on_given;  // `on` is the date of --on, not today
};

// Says why `text`, the date of `what` ("" for the birth date, "--on " for
// the calendar date), is no date.
void say_why_no_date(std::FILE* err, std::string_view what,
                     std::string_view text, const date_reading& reading) {
  char reason[date_reason_room];
  const std::size_t size = write_date_reason(reading, reason);
  const std::string_view hint =
      reading.fault == date_fault::needs_order ? date_order_hint : "";
  std::fprintf(err, "numerology-profile: %.*s'%.*s': %.*s%.*s\n",
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size()), text.data(),
               static_cast<int>(size), reason, static_cast<int>(hint.size()),
               hint.data());
}

// As say_why_no_date, as a usage error; returns its status.
int bad_date(std::FILE* err, std::string_view what, std::string_view text,
             const date_reading& reading) {
  say_why_no_date(err, what, text, reading);
  return usage_error(err, "");
}

int name_too_long(std::FILE* err) {
  std::fputs("numerology-profile: the name is longer than 127 bytes\n", err);
  return 1;
}

// Reads a name that is not UTF-8 as Windows-1252, as numerology-table and
// the library read it: the same bytes give the same numbers everywhere.
// False when the name is then longer than 127 bytes.
bool read_as_text(entered_string_buffer& name) {
  const std::string_view given = name;
  if (is_utf8(given)) return true;
  char decoded[code_page_room(longest_string)];
  const std::size_t size =
      decode_code_page(code_page::windows_1252, given, decoded);
  if (size > static_cast<std::size_t>(longest_string)) return false;
  std::memcpy(name, decoded, size);
  name[size] = '\0';
  return true;
}

int read_failure(std::FILE* err) {
  std::fprintf(err, "numerology-profile: cannot read standard input: %s\n",
               std::strerror(errno));
  return 1;
}

// Fills `entered` from the arguments; returns 0, or the exit status of a
// failure it has reported.
int take_arguments(const profile_options& options, std::FILE* err,
                   person_entered& entered) {
  const std::string_view name = options.operands[0];
  if (name.size() > static_cast<std::size_t>(longest_string)) {
    return name_too_long(err);
  }
  std::memcpy(entered.name, name.data(), name.size());
  if (!read_as_text(entered.name)) return name_too_long(err);
  const std::string_view date =
      options.operand_count > 1 ? options.operands[1] : "";
  const date_reading reading = read_birth_date(date, options.order);
  entered.has_date = reading.fault == date_fault::none;
  if (entered.has_date) entered.date = reading.date;
  // An empty date, as a script passes for an unknown one, is none.
  if (entered.has_date || reading.fault == date_fault::blank) return 0;
  if (date.find_first_of("0123456789") == std::string_view::npos) {
    return usage_error(err,
                       "numerology-profile: the second argument is no birth "
                       "date: quote a name of several words\n");
  }
  return bad_date(err, "", date, reading);
}

// Prints `prompt` to `err` and reads the answer into `line`; the end of the
// input is an empty answer.
line_outcome ask(const char* prompt, std::FILE* in, std::FILE* err,
                 entered_string_buffer& line) {
  write_text(err, prompt);
  std::fflush(err);
  const line_outcome outcome = read_line(in, line);
  if (outcome == line_outcome::end_of_input) line[0] = '\0';
  return outcome;
}

// A name of which nothing counts would give a profile of zeros, and one
// with letters of another script a profile of its other letters alone.
int check_name_counts(const profile_options& options,
                      const person_entered& entered, std::FILE* err) {
  const std::string_view name = entered.name;
  const name_numbers numbers = number_name(name, options.fold_accents);
  const name_judgement judgement = judge_name(name, numbers);
  if (judgement.fault == name_fault::other_script ||
      judgement.fault == name_fault::counted_in_part) {
    char why[longest_string + name_fault_room];
    const std::size_t size =
        write_name_fault(name, judgement, options.fold_accents, why);
    std::fprintf(err, "numerology-profile: %.*s\n", static_cast<int>(size),
                 why);
    return 1;
  }
  if (anything_counts(numbers)) return 0;
  std::fputs("numerology-profile: the name has no letter or digit to count\n",
             err);
  return 1;
}

// Asks for the birth date until a real one or none is typed; returns 0, or
// the exit status of a failure it has reported. The end of the input skips
// the date at the first question, and ends the run (status 1) after a bad
// date.
int ask_birth_date(const profile_options& options, std::FILE* in,
                   std::FILE* err, person_entered& entered) {
  for (bool asked_again = false;; asked_again = true) {
    entered_string_buffer date{};
    const line_outcome outcome =
        ask("enter the birth date (YYYY-MM-DD), or press Enter to skip it\n",
            in, err, date);
    if (outcome == line_outcome::read_error) return read_failure(err);
    // The rest of a line too long is still unread: no answer to ask again.
    if (outcome == line_outcome::too_long) {
      return bad_date(err, "", "", {date_fault::not_a_date, {}});
    }
    if (outcome == line_outcome::end_of_input && asked_again) return 1;
    const date_reading reading = read_birth_date(date, options.order);
    if (reading.fault == date_fault::blank) return 0;
    if (reading.fault == date_fault::none) {
      entered.has_date = true;
      entered.date = reading.date;
      return 0;
    }
    say_why_no_date(err, "", date, reading);
  }
}

// Fills `entered` from typed lines, the name and the birth date; returns 0,
// or the exit status of a failure it has reported.
int take_typed_lines(const profile_options& options, std::FILE* in,
                     std::FILE* err, person_entered& entered) {
  switch (ask("enter a name\n", in, err, entered.name)) {
    case line_outcome::too_long:
      return name_too_long(err);
    case line_outcome::read_error:
      return read_failure(err);
    default:
      break;
  }
  if (!read_as_text(entered.name)) return name_too_long(err);
  const int status = check_name_counts(options, entered, err);
  return status != 0 ? status : ask_birth_date(options, in, err, entered);
}

// Sets the date of the personal numbers: --on, or today. Returns 0, or the
// exit status of a failure it has reported.
int take_calendar_date(const profile_options& options, std::FILE* err,
                       person_entered& entered) {
  // An empty --on, like an empty birth date, gives nothing: today.
  if (options.on) {
    const date_reading reading = read_birth_date(options.on, options.order);
    if (reading.fault == date_fault::none) {
      entered.on = reading.date;
      entered.on_given = true;
      return 0;
    }
    if (reading.fault != date_fault::blank) {
      return bad_date(err, "--on ", options.on, reading);
    }
  }
  if (local_date_today(entered.on)) return 0;
  std::fputs("numerology-profile: cannot read today's date: give --on\n", err);
  return 1;
}

// Refuses the date of the personal numbers when it is before the birth
// date, as the library does: the personal numbers of a day before the
// birth would be made up. A birth date after today is more often a slip
// than a reading for a child to come, so it is named, with both ways on.
// Returns 0, or 1 once said.
int check_calendar_date(const profile_options& options,
                        const person_entered& entered, std::FILE* err) {
  if (!entered.has_date || !is_before(entered.on, entered.date)) return 0;
  if (entered.on_given) {
    std::fprintf(err,
                 "numerology-profile: --on '%s': the calendar date is before "
                 "the birth date\n",
                 options.on);
    return 1;
  }
  char birth[birth_date_size];
  char today[birth_date_size];
  write_birth_date(entered.date, birth);
  write_birth_date(entered.on, today);
  std::fprintf(err,
               "numerology-profile: the birth date %.*s is after today, "
               "%.*s: check it, or give --on a day from the birth on\n",
               static_cast<int>(birth_date_size), birth,
               static_cast<int>(birth_date_size), today);
  return 1;
}

// The report or the JSON object waits here, and goes out in one write.
char printed[longest_report > longest_profile_json ? longest_report
                                                   : longest_profile_json];

void print_profile(const profile_options& options,
                   const person_entered& entered, std::FILE* out) {
  const std::string_view name = entered.name;
  const profile person =
      make_profile(name, options.fold_accents,
                   entered.has_date ? &entered.date : nullptr, &entered.on);
  const bool with_numbers = options.grid_with_numbers;
  const std::size_t size =
      options.json ? write_profile_json(printed, name, person, with_numbers)
                   : write_report(printed, name, person, with_numbers);
  write_text(out, {printed, size});
}

}  // namespace

int run_numerology_profile(int argc, char** argv, std::FILE* in, std::FILE* out,
                           std::FILE* err) {
  const profile_options options = parse_options(argc, argv);
  int status = check_options(options, err);
  if (status != 0) return status;
  if (options.help) {
    write_text(out, usage);
    write_text(out, help);
  } else if (options.version) {
    std::fputs("numerology-profile " NUMEROLOGY_VERSION "\n", out);
  } else {
    person_entered entered{};
    status = take_calendar_date(options, err, entered);
    if (status == 0 && options.operand_count > 0) {
      status = take_arguments(options, err, entered);
      if (status == 0) status = check_name_counts(options, entered, err);
    } else if (status == 0) {
      status = take_typed_lines(options, in, err, entered);
    }
    if (status == 0) status = check_calendar_date(options, entered, err);
    if (status == 0) print_profile(options, entered, out);
  }
  const bool written = output_was_written("numerology-profile", out, err);
  return status != 0 ? status : written ? 0 : 1;
}

}  // namespace numerology::internal
