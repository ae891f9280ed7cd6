#include "profile/profile_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/birth_date.h"
#include "core/forecast.h"
#include "core/transits.h"
#include "library/checked_profile.h"
#include "numerology/numerology.h"
#include "system/command_line.h"
#include "system/output_check.h"
#include "system/platform.h"
#include "system/today.h"
#include "text/profile_json.h"
#include "text/quoted.h"
#include "text/report.h"
#include "text/timeline.h"

namespace numerology::internal {

namespace {

constexpr std::string_view about =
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
    "reads one way only, does not. --on takes the same forms.\n";

constexpr std::string_view exit_status =
    "Exit status: 0 when the profile was printed, 1 when it was not, 2 for\n"
    "a usage error.\n";

// The most bytes of an option's value that a message quotes whole.
constexpr std::size_t longest_quoted_value = 1024;

enum profile_key : std::uint8_t {
  on_key = first_own_key,
  grid_key,
  name_in_use_key,
  years_key,
  forecast_key,
  with_key
};

constexpr option_spec own_options[] = {
    json_option("print one JSON object instead"),
    no_fold_accents_option,
    fold_accents_option,
    {.name = "--on",
     .key = on_key,
     .takes_value = true,
     .usage_value = "YYYY-MM-DD",
     .help_value = "DATE",
     .help = "the date of the personal numbers (default: today)"},
    date_order_option("read a date with slashes and the year last as day\n"
                      "first (dmy) or month first (mdy)"),
    {.name = "--name-in-use",
     .key = name_in_use_key,
     .takes_value = true,
     .usage_value = "NAME",
     .help_value = "NAME",
     .help = "the name one is known by, beside NAME, the full name\n"
             "at birth: the minor expression, heart's desire and\n"
             "personality and the Chaldean name number come from it,\n"
             "the rest from NAME",
     .in_usage = false},
    {.name = "--grid-with-numbers",
     .key = grid_key,
     .help = "count the birth and destiny numbers in the Lo Shu\n"
             "grid too, as some schools do"},
    {.name = "--years",
     .key = years_key,
     .takes_value = true,
     .usage_value = "YYYY-YYYY",
     .help_value = "SPAN",
     .help = "instead of the profile, one line a year of SPAN\n"
             "(2025-2030, or one year): the letters in transit, the\n"
             "essence and the personal year",
     .in_usage = false},
    {.name = "--forecast",
     .key = forecast_key,
     .takes_value = true,
     .usage_value = "YYYY",
     .help_value = "YEAR",
     .help = "instead of the profile, the forecast of YEAR: the\n"
             "personal year and months, essence and transits, and\n"
             "the pinnacle, challenge and period cycle in effect",
     .in_usage = false},
    {.name = "--with",
     .key = with_key,
     .takes_value = true,
     .takes_second_value = true,
     .usage_value = "NAME2 DATE2",
     .help_value = "NAME2 DATE2",
     .help = "instead of the profile, both people's core numbers\n"
             "side by side, compared by the natural-match groups\n"
             "1-5-7, 2-4-8 and 3-6-9 (an empty DATE2 is none)",
     .in_usage = false},
};
constexpr option_spec closing_options[] = {
    help_option,
    version_option,
    end_of_options_entry("take every argument after it as NAME or BIRTH-DATE"),
};
constexpr auto option_specs =
    joined_options(own_options, school_options, closing_options);

constexpr program_words words{"numerology-profile", "[NAME [BIRTH-DATE]]",
                              option_specs, about, exit_status};

struct profile_options : common_options {
  bool grid_with_numbers = false;
  const char* on = nullptr;           // the date of --on, if given
  const char* name_in_use = nullptr;  // of --name-in-use; "" is none
  const char* years = nullptr;        // of --years
  const char* forecast = nullptr;     // of --forecast
  const char* with_name = nullptr;    // of --with: the second person
  const char* with_date = nullptr;
  usage_fault fault;
  std::span<char* const> operands;  // NAME and BIRTH-DATE; more is a usage
                                    // error
};

// Takes --years, --forecast or --with.
void take_time_option(profile_options& options, const taken_option& option) {
  if (option.entry->key == years_key) {
    options.years = option.value;
  } else if (option.entry->key == forecast_key) {
    options.forecast = option.value;
  } else if (option.entry->key == with_key) {
    options.with_name = option.value;
    options.with_date = option.second_value;
  }
}

profile_options parse_options(int argc, char** argv) {
  profile_options options;
  option_walk walk{option_specs, argc, argv};
  taken_option option;
  while (next_option(walk, option)) {
    if (take_common_option(options, option)) continue;
    if (option.entry->key == on_key) {
      options.on = option.value;
    } else if (option.entry->key == grid_key) {
      options.grid_with_numbers = true;
    } else if (option.entry->key == name_in_use_key) {
      options.name_in_use = option.value;
    } else {
      take_time_option(options, option);
    }
  }
  options.fault = walk.fault;
  options.operands = {argv + 1, static_cast<std::size_t>(walk.operand_count)};
  return options;
}

int usage_error(std::FILE* err, const char* message) {
  std::fputs(message, err);
  return end_usage_error(words, err);
}

// Says what is wrong with --years, --forecast and --with, if anything:
// one of them at most, a span or a year that reads, and no --name-in-use
// beside them, whose minor numbers only the profile shows. Returns 2 if
// something is, 0 if not.
int check_time_options(const profile_options& options, std::FILE* err) {
  const int given = (options.years ? 1 : 0) + (options.forecast ? 1 : 0) +
                    (options.with_name ? 1 : 0);
  if (given > 1) {
    return usage_error(err,
                       "numerology-profile: give one of --years, --forecast "
                       "and --with\n");
  }
  if (given == 1 && options.name_in_use) {
    return usage_error(err,
                       "numerology-profile: --name-in-use goes with the "
                       "profile, not with --years, --forecast or --with\n");
  }
  year_span span{};
  if (options.years && !parse_year_span(options.years, span)) {
    const std::string_view text = options.years;
    char quoted[quoted_room(longest_quoted_value)];
    const std::size_t size = write_quoted(
        text, quoted, quoted_room(std::min(text.size(), longest_quoted_value)));
    std::fprintf(err,
                 "numerology-profile: --years '%.*s': not a span of years "
                 "(YYYY-YYYY, the first no later than the last)\n",
                 static_cast<int>(size), quoted);
    return usage_error(err, "");
  }
  if (options.forecast &&
      (!parse_year_span(options.forecast, span) || span.first != span.last)) {
    const std::string_view text = options.forecast;
    char quoted[quoted_room(longest_quoted_value)];
    const std::size_t size = write_quoted(
        text, quoted, quoted_room(std::min(text.size(), longest_quoted_value)));
    std::fprintf(err,
                 "numerology-profile: --forecast '%.*s': not a year (YYYY)\n",
                 static_cast<int>(size), quoted);
    return usage_error(err, "");
  }
  return 0;
}

// Says what is wrong with the options, if anything: returns 2 if something
// is, 0 if not.
int check_options(const profile_options& options, std::FILE* err) {
  const usage_fault& fault = options.fault;
  if (fault.kind == option_fault::unknown) {
    return say_unknown_option(words, fault.given, err);
  }
  if (fault.kind != option_fault::none) {
    const std::string_view option = fault.entry->name;
    if (fault.entry->choices.empty()) {
      const std::string_view value = fault.entry->usage_value;
      std::fprintf(err,
                   "numerology-profile: option '%.*s' needs a date (%.*s)\n",
                   static_cast<int>(option.size()), option.data(),
                   static_cast<int>(value.size()), value.data());
    } else {
      char takes[choices_room];
      const std::size_t size = write_choices(fault.entry->choices, takes);
      std::fprintf(err, "numerology-profile: %.*s takes %.*s\n",
                   static_cast<int>(option.size()), option.data(),
                   static_cast<int>(size), takes);
    }
    return end_usage_error(words, err);
  }
  if (options.operands.size() > 2) {
    return usage_error(err,
                       "numerology-profile: too many arguments: quote a name "
                       "of several words\n");
  }
  return check_time_options(options, err);
}

// What the run works on: the name, the birth date if given, and the date
// of the personal numbers.
struct person_entered {
  entered_string_buffer typed;  // the name as typed at the prompt
  char room[name_room];         // the name read as Windows-1252
  std::string_view name;        // as given, then as UTF-8
  bool has_date;
  birth_date date;
  birth_date on;
  bool on_given;  // `on` is the date of --on, not today
};

// The most bytes of a date's text that a message quotes whole: a longer
// text than any date is quoted cut.
constexpr std::size_t longest_quoted_date = 1024;

// Says why `text`, the date of `what` ("" for the birth date, "--on " for
// the calendar date), is no date.
void say_why_no_date(std::FILE* err, std::string_view what,
                     std::string_view text, const date_reading& reading) {
  char why[longest_quoted_date + date_fault_room];
  const std::size_t size =
      write_date_fault(text, reading, why,
                       quoted_room(std::min(text.size(), longest_quoted_date)));
  const std::string_view hint =
      reading.fault == date_fault::needs_order ? date_order_hint : "";
  std::fprintf(err, "numerology-profile: %.*s%.*s%.*s\n",
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(size), why, static_cast<int>(hint.size()),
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

// Says why the library refused the name, in the program's words; returns
// the exit status, 1.
int say_refused(int result, std::FILE* err) {
  switch (result) {
    case NUMEROLOGY_NAME_TOO_LONG:
      return name_too_long(err);
    case NUMEROLOGY_NOTHING_TO_COUNT:
      std::fputs(
          "numerology-profile: the name has no letter or digit to count\n",
          err);
      return 1;
    default:
      std::fprintf(err, "numerology-profile: %s\n", last_message_text());
      return 1;
  }
}

// Says that the date of the personal numbers is before the birth date, as
// the library refuses it: the personal numbers of a day before the birth
// would be made up. A birth date after today is more often a slip than a
// reading for a child to come, so it is named, with both ways on. Returns
// the exit status, 1.
int say_calendar_date(const profile_options& options,
                      const person_entered& entered, std::FILE* err) {
  if (entered.on_given) {
    const std::string_view on = options.on;
    char quoted[quoted_room(longest_quoted_date)];
    const std::size_t size = write_quoted(
        on, quoted, quoted_room(std::min(on.size(), longest_quoted_date)));
    std::fprintf(err,
                 "numerology-profile: --on '%.*s': the calendar date is before "
                 "the birth date\n",
                 static_cast<int>(size), quoted);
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

int read_failure(std::FILE* err) {
  std::fprintf(err, "numerology-profile: cannot read standard input: %s\n",
               std::strerror(errno));
  return 1;
}

// Fills `entered` from the arguments; returns 0, or the exit status of a
// failure it has reported.
int take_arguments(const profile_options& options, std::FILE* err,
                   person_entered& entered) {
  entered.name = options.operands[0];
  const int result = utf8_name(entered.name, entered.room);
  if (result != NUMEROLOGY_OK) return say_refused(result, err);
  const std::string_view date =
      options.operands.size() > 1 ? options.operands[1] : "";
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

// A name of which nothing counts would give a profile of zeros.
int check_counts(const profile_options& options, const person_entered& entered,
                 std::FILE* err) {
  const int result = check_name_counts(entered.name, options.fold_accents);
  return result == NUMEROLOGY_OK ? 0 : say_refused(result, err);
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
    // The next answer is on the line after the one too long.
    if (outcome == line_outcome::too_long) {
      if (skip_rest_of_line(in) == line_outcome::read_error) {
        return read_failure(err);
      }
      std::fputs(
          "numerology-profile: the birth date is longer than 127 bytes\n", err);
      continue;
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
  switch (ask("enter a name\n", in, err, entered.typed)) {
    case line_outcome::too_long:
      return name_too_long(err);
    case line_outcome::read_error:
      return read_failure(err);
    default:
      break;
  }
  entered.name = entered.typed;
  const int result = utf8_name(entered.name, entered.room);
  if (result != NUMEROLOGY_OK) return say_refused(result, err);
  const int status = check_counts(options, entered, err);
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

// The report or the JSON object waits here, and goes out in one write.
char printed[longest_report > longest_profile_json ? longest_report
                                                   : longest_profile_json];

// Prints the profile, as the library checks and writes it; returns 0, or
// the exit status of a refusal it has reported.
int print_profile(const profile_options& options, const person_entered& entered,
                  std::FILE* out, std::FILE* err) {
  std::size_t size = 0;
  const std::string_view in_use =
      options.name_in_use ? options.name_in_use : "";
  const int result = write_checked_text(
      entered.name, entered.has_date ? &entered.date : nullptr, &entered.on,
      options.fold_accents, options.json, options.grid_with_numbers, printed,
      sizeof printed, size, options.rules, in_use.empty() ? nullptr : &in_use);
  if (result == NUMEROLOGY_BEFORE_BIRTH) {
    return say_calendar_date(options, entered, err);
  }
  // The name itself was checked before: a refusal of a name now is of the
  // name in use.
  if (!in_use.empty() && (result == NUMEROLOGY_NAME_TOO_LONG ||
                          result == NUMEROLOGY_NOTHING_TO_COUNT ||
                          result == NUMEROLOGY_DAMAGED_TEXT ||
                          result == NUMEROLOGY_OTHER_SCRIPT ||
                          result == NUMEROLOGY_COUNTED_IN_PART)) {
    char quoted[quoted_room(longest_name + 1)];
    const std::size_t shown =
        write_quoted(in_use.substr(0, longest_name + 1), quoted);
    std::fprintf(err, "numerology-profile: --name-in-use '%.*s': %s\n",
                 static_cast<int>(shown), quoted, last_message_text());
    return 1;
  }
  if (result != NUMEROLOGY_OK) return say_refused(result, err);
  write_text(out, {printed, size});
  return 0;
}

// The profile of the person entered, to every number but the working, by
// the school's rules; returns 0, or the status of a refusal it reported.
int numbers_of(const profile_options& options, person_entered& entered,
               profile& person, std::FILE* err) {
  char room[name_room];
  const int result = checked_profile(
      entered.name, room, entered.has_date ? &entered.date : nullptr, nullptr,
      options.fold_accents, profile_detail::working, person, options.rules);
  return result == NUMEROLOGY_OK ? 0 : say_refused(result, err);
}

// Says that what was asked needs a birth date; returns the status, 1.
int needs_birth_date(std::FILE* err, const char* option) {
  std::fprintf(err, "numerology-profile: %s needs a birth date\n", option);
  return 1;
}

// Prints --years: a line, or a JSON object, a year. A year before the birth
// year has its line, which says so, and makes the status 1.
int print_years(const profile_options& options, person_entered& entered,
                std::FILE* out, std::FILE* err) {
  if (!entered.has_date) return needs_birth_date(err, "--years");
  profile person;
  if (const int status = numbers_of(options, entered, person, err)) {
    return status;
  }
  const transit_names names =
      read_transit_names(entered.name, options.fold_accents);
  if (names.fault != transit_fault::none) {
    std::fputs(
        "numerology-profile: the transits need a first and a last name\n", err);
    return 1;
  }
  year_span span{};
  parse_year_span(options.years, span);
  char line[year_json_room + years_json_start_room];
  if (options.json) {
    write_text(
        out, {line, write_years_json_start(line, entered.name, entered.date)});
  } else {
    write_text(out, {line, write_year_heading(line)});
  }
  bool before_birth = false;
  for (std::int32_t year = span.first; year <= span.last; ++year) {
    std::size_t size = 0;
    if (options.json && year > span.first) line[size++] = ',';
    if (year < entered.date.year) {
      before_birth = true;
      size += options.json ? write_year_before_birth_json(line + size, year)
                           : write_year_before_birth(line + size, year);
    } else {
      const year_forecast forecast = forecast_of(person, names, year);
      size += options.json ? write_year_json(line + size, forecast)
                           : write_year_line(line + size, forecast);
    }
    write_text(out, {line, size});
  }
  if (options.json) write_text(out, "]}\n");
  if (!before_birth) return 0;
  std::fprintf(err,
               "numerology-profile: --years: the years before %d, the "
               "birth year, have no numbers\n",
               static_cast<int>(entered.date.year));
  return 1;
}

// Prints --forecast: the report or the JSON object of one year, as the
// library checks and writes it.
int print_forecast(const profile_options& options, person_entered& entered,
                   std::FILE* out, std::FILE* err) {
  if (!entered.has_date) return needs_birth_date(err, "--forecast");
  year_span span{};
  parse_year_span(options.forecast, span);
  std::size_t size = 0;
  const int result = write_checked_forecast(
      entered.name, entered.date, span.first, options.fold_accents,
      options.json, printed, sizeof printed, size, options.rules);
  if (result == NUMEROLOGY_BEFORE_BIRTH) {
    std::fprintf(err,
                 "numerology-profile: --forecast %d: the year is before the "
                 "birth year\n",
                 static_cast<int>(span.first));
    return 1;
  }
  if (result != NUMEROLOGY_OK) return say_refused(result, err);
  write_text(out, {printed, size});
  return 0;
}

// Prints --with: both people's core numbers compared, as the library
// checks and writes them. The second person is checked first as the first
// is, so that a refusal of it is named by the option.
int print_comparison(const profile_options& options, person_entered& entered,
                     std::FILE* out, std::FILE* err) {
  person_entered second{};
  second.name = options.with_name;
  int result = utf8_name(second.name, second.room);
  if (result == NUMEROLOGY_OK) {
    result = check_name_counts(second.name, options.fold_accents);
  }
  if (result != NUMEROLOGY_OK) {
    char quoted[quoted_room(longest_name + 1)];
    const std::string_view given = options.with_name;
    const std::size_t shown =
        write_quoted(given.substr(0, longest_name + 1), quoted);
    std::fprintf(err, "numerology-profile: --with '%.*s': %s\n",
                 static_cast<int>(shown), quoted,
                 result == NUMEROLOGY_NAME_TOO_LONG
                     ? "the name is longer than 127 bytes"
                 : result == NUMEROLOGY_NOTHING_TO_COUNT
                     ? "the name has no letter or digit to count"
                     : last_message_text());
    return 1;
  }
  const date_reading reading =
      read_birth_date(options.with_date, options.order);
  if (reading.fault != date_fault::none && reading.fault != date_fault::blank) {
    return bad_date(err, "--with ", options.with_date, reading);
  }
  second.has_date = reading.fault == date_fault::none;
  second.date = reading.date;
  std::size_t size = 0;
  const int written = write_checked_comparison(
      entered.name, entered.has_date ? &entered.date : nullptr, second.name,
      second.has_date ? &second.date : nullptr, options.fold_accents,
      options.json, printed, sizeof printed, size, options.rules);
  if (written != NUMEROLOGY_OK) return say_refused(written, err);
  write_text(out, {printed, size});
  return 0;
}

// Prints what the options ask for: the profile, or a span of years, a
// year's forecast or two people compared.
int print_asked(const profile_options& options, person_entered& entered,
                std::FILE* out, std::FILE* err) {
  if (options.years) return print_years(options, entered, out, err);
  if (options.forecast) return print_forecast(options, entered, out, err);
  if (options.with_name) return print_comparison(options, entered, out, err);
  return print_profile(options, entered, out, err);
}

}  // namespace

int run_numerology_profile(int argc, char** argv, std::FILE* in, std::FILE* out,
                           std::FILE* err) {
  const profile_options options = parse_options(argc, argv);
  int status = check_options(options, err);
  if (status != 0) return status;
  if (options.help) {
    char help[help_room];
    write_text(out, {help, write_help(words, help)});
  } else if (options.version) {
    std::fputs("numerology-profile " NUMEROLOGY_VERSION "\n", out);
  } else {
    person_entered entered{};
    status = take_calendar_date(options, err, entered);
    if (status == 0 && !options.operands.empty()) {
      status = take_arguments(options, err, entered);
      if (status == 0) status = check_counts(options, entered, err);
    } else if (status == 0) {
      status = take_typed_lines(options, in, err, entered);
    }
    if (status == 0) status = print_asked(options, entered, out, err);
  }
  const bool written = output_was_written("numerology-profile", out, err);
  return status != 0 ? status : written ? 0 : 1;
}

}  // namespace numerology::internal
