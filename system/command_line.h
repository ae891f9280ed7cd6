#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "core/birth_date.h"

namespace numerology::internal {

// How numerology-table and numerology-profile read their arguments: one
// scan of argv, the options they both have, and the usage errors they both
// word alike. Each program keeps its own options and messages beside it.

// What the programs say after the reason of a date that reads two ways
// (date_fault::needs_order): the option that settles it.
inline constexpr std::string_view date_order_hint =
    ": say --date-order dmy or mdy";

// What an argument of the command line is.
enum class argument_kind : std::uint8_t {
  operand,         // "-", one not beginning with "-", or any after "--"
  option,          // an option without a value, as given ("--json", "-x")
  valued_option,   // an option that takes a value, with its value
  missing_value,   // an option that takes a value, last, without one
  end_of_options,  // the "--" that makes every argument after it an operand
};

struct command_argument {
  argument_kind kind;
  int index;              // in argv
  std::string_view name;  // the option, without "=" and a value after it
  const char* value;      // the operand, the option's value, or an option
                          // without one as given; null if missing
};

// Where a scan of argv stands. The options in `valued` take a value, in the
// next argument or after "=" ("--date-order dmy", "--date-order=dmy").
struct argument_scan {
  int argc;
  char** argv;
  std::span<const std::string_view> valued;
  int next = 1;  // the index of the argument that the scan reads next
  bool options_ended = false;
};

// Reads the argument at scan.next, and its value if it takes one, into
// `argument`; false after the last.
bool scan_argument(argument_scan& scan, command_argument& argument);

// True if `name` is one of `valued`.
bool takes_value(std::span<const std::string_view> valued,
                 std::string_view name);

// What is wrong with a command line: the first option not understood, and
// the first option whose value is missing or not one it takes.
struct usage_faults {
  const char* unknown = nullptr;  // as given
  std::string_view refused;       // the option whose value is at fault
  const char* value = nullptr;    // its value; null when it has none
  bool unknown_first = false;     // `unknown` came before `refused`
};

// Notes the option `given` as unknown, unless one was noted before.
void note_unknown(usage_faults& faults, const char* given);

// Notes that `option` lacks its value (`value` null) or does not take
// `value`, unless such an option was noted before.
void note_refused(usage_faults& faults, std::string_view option,
                  const char* value);

// The options that both programs have.
struct common_options {
  bool fold_accents = true;
  bool help = false;
  bool version = false;
  date_order order = date_order::unknown;  // of --date-order
};

// Takes the common option `argument` (--fold-accents, --no-fold-accents,
// -h, --help, --version, or --date-order with its value); false if it is
// none of them. A --date-order that is not dmy or mdy is noted in `faults`.
bool take_common_option(common_options& options, usage_faults& faults,
                        const command_argument& argument);

// What a program says about its own command line.
struct program_words {
  const char* name;      // "numerology-table"
  const char* usage;     // its usage lines
  const char* try_help;  // the line that points to --help
};

// Says on `err` that the option `given` is unknown, as usage errors end:
// with the usage lines and the pointer to --help. Returns 2, the status of
// a usage error.
int say_unknown_option(const program_words& words, const char* given,
                       std::FILE* err);

// Says on `err` that `option` needs a value, as say_unknown_option ends.
int say_missing_value(const program_words& words, std::string_view option,
                      std::FILE* err);

// Ends a usage error whose message is said: the usage lines and the pointer
// to --help on `err`. Returns 2.
int end_usage_error(const program_words& words, std::FILE* err);

}  // namespace numerology::internal
