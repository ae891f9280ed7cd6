#include "profile/profile_run.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/profile.h"
#include "text/profile_json.h"
#include "text/report.h"
#include "system/output_check.h"
#include "system/platform.h"

namespace {

constexpr const char* usage =
    "usage: numerology-profile [--json] [--no-fold-accents] "
    "[NAME [BIRTH-DATE]]\n";

constexpr const char* try_help = "Try 'numerology-profile --help'\n";

constexpr const char* help =
    "Prints the numerology profile of NAME, and of BIRTH-DATE (YYYY-MM-DD)\n"
    "when it is given, with the working of every number: life path,\n"
    "expression, heart's desire, personality, birthday, maturity, hidden\n"
    "passion, karmic lessons, karmic debt and the Chaldean number. Without\n"
    "NAME it asks for the name, then for the birth date (Enter skips it).\n"
    "\n"
    "NAME is one argument: quote a name of several words. Letters count\n"
    "their Pythagorean worth, a Latin letter with an accent as its base\n"
    "letter; the vowels are a, e, i, o, u, and y where no vowel stands\n"
    "beside it in its word.\n"
    "\n"
    "  --json             print one JSON object instead\n"
    "  --no-fold-accents  count only A to Z and 1 to 9, as numerology does\n"
    "  --fold-accents     fold accents (the default)\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 take every argument after it as NAME or BIRTH-DATE\n"
    "\n"
    "Exit status: 0 when the profile was printed, 1 when it was not, 2 for\n"
    "a usage error.\n";

constexpr const char* bad_date =
    "numerology-profile: the birth date is not a real date in the form "
    "YYYY-MM-DD\n";

struct profile_options {
  bool json = false;
  bool fold_accents = true;
  bool help = false;
  bool version = false;
  const char* unknown = nullptr;  // the first option not understood
  const char* operands[2] = {};   // NAME and BIRTH-DATE
  int operand_count = 0;          // more than 2 is a usage error
};

// Sets the option that `argument` names; false if it names none.
bool take_option(profile_options& options, std::string_view argument) {
  if (argument == "--json") {
    options.json = true;
  } else if (argument == "--fold-accents") {
    options.fold_accents = true;
  } else if (argument == "--no-fold-accents") {
    options.fold_accents = false;
  } else if (argument == "--help" || argument == "-h") {
    options.help = true;
  } else if (argument == "--version") {
    options.version = true;
  } else {
    return false;
  }
  return true;
}

profile_options parse_options(int argc, char** argv) {
  profile_options options;
  bool options_ended = false;
  for (int index = 1; index < argc; ++index) {
    const char* const argument = argv[index];
    if (!options_ended && std::strcmp(argument, "--") == 0) {
      options_ended = true;
    } else if (!options_ended && argument[0] == '-' && argument[1] != '\0') {
      if (!take_option(options, argument) && !options.unknown) {
        options.unknown = argument;
      }
    } else {
      if (options.operand_count < 2) {
        options.operands[options.operand_count] = argument;
      }
      ++options.operand_count;
    }
  }
  return options;
}

int usage_error(std::FILE* err, const char* message) {
  std::fputs(message, err);
  std::fprintf(err, "%s%s", usage, try_help);
  return 2;
}

// Says what is wrong with the options, if anything: returns 2 if something
// is, 0 if not.
int check_options(const profile_options& options, std::FILE* err) {
  if (options.unknown) {
    std::fprintf(err, "numerology-profile: unknown option '%s'\n",
                 options.unknown);
    return usage_error(err, "");
  }
  if (options.operand_count > 2) {
    return usage_error(err,
                       "numerology-profile: too many arguments: quote a name "
                       "of several words\n");
  }
  return 0;
}

// What the run works on: the name and, if given, the birth date.
struct person_entered {
  entered_string_buffer name;
  bool has_date;
  birth_date date;
};

int name_too_long(std::FILE* err) {
  std::fputs("numerology-profile: the name is longer than 127 bytes\n", err);
  return 1;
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
  entered.has_date = options.operand_count > 1;
  if (!entered.has_date ||
      parse_birth_date(options.operands[1], entered.date)) {
    return 0;
  }
  const std::string_view date = options.operands[1];
  if (date.find_first_of("0123456789") == std::string_view::npos) {
    return usage_error(err,
                       "numerology-profile: the second argument is no birth "
                       "date: quote a name of several words\n");
  }
  return usage_error(err, bad_date);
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

// Fills `entered` from two typed lines, the name and the birth date; returns
// 0, or the exit status of a failure it has reported.
int take_typed_lines(std::FILE* in, std::FILE* err, person_entered& entered) {
  switch (ask("enter a name\n", in, err, entered.name)) {
    case line_outcome::too_long:
      return name_too_long(err);
    case line_outcome::read_error:
      return read_failure(err);
    default:
      break;
  }
  entered_string_buffer date{};
  switch (ask("enter the birth date (YYYY-MM-DD), or press Enter to skip it\n",
              in, err, date)) {
    case line_outcome::too_long:
      return usage_error(err, bad_date);
    case line_outcome::read_error:
      return read_failure(err);
    default:
      break;
  }
  entered.has_date = date[0] != '\0';
  if (entered.has_date && !parse_birth_date(date, entered.date)) {
    return usage_error(err, bad_date);
  }
  return 0;
}

// The report or the JSON object waits here, and goes out in one write.
char printed[longest_report > longest_profile_json ? longest_report
                                                   : longest_profile_json];

void print_profile(const profile_options& options,
                   const person_entered& entered, std::FILE* out) {
  const std::string_view name = entered.name;
  const profile person = make_profile(
      name, options.fold_accents, entered.has_date ? &entered.date : nullptr);
  const std::size_t size = options.json
                               ? write_profile_json(printed, name, person)
                               : write_report(printed, name, person);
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
    status = options.operand_count > 0 ? take_arguments(options, err, entered)
                                       : take_typed_lines(in, err, entered);
    if (status == 0) print_profile(options, entered, out);
  }
  const bool written = output_was_written("numerology-profile", out, err);
  return status != 0 ? status : written ? 0 : 1;
}
