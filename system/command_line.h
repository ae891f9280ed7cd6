#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "core/birth_date.h"
#include "core/schools.h"

namespace numerology::internal {

// How numerology-table and numerology-profile read their arguments: each
// program's options in one table, from which argv is read in one walk and
// its usage lines, its --help and its usage errors are written; and the
// options that both programs have, taken here alike.

// What the programs say after the reason of a date that reads two ways
// (date_fault::needs_order): the option that settles it.
inline constexpr std::string_view date_order_hint =
    ": say --date-order dmy or mdy";

// What the code that takes an option knows it by: the options both programs
// have, then each program's own from first_own_key.
enum common_key : std::uint8_t {
  json_key,
  fold_accents_key,
  no_fold_accents_key,
  date_order_key,
  help_key,
  version_key,
  end_of_options_key,  // "--", listed in --help, never taken
  // The rules of a school, each a choice in the order of its enum in
  // core/schools.h.
  y_vowel_key,
  w_vowel_key,
  life_path_key,
  expression_key,
  masters_key,
  personal_year_key,
  karmic_debt_key,
  chaldean_masters_key,
  planets_key,
  first_own_key,
};

// One option of a program's table.
struct option_spec {
  std::string_view name;  // "--date-order"
  std::uint8_t key;
  std::string_view alias = {};  // a second name, as "-h" of "--help"
  bool takes_value = false;     // in the next argument or after "="
  // A second value, always in the argument after the first, as a person
  // is a name and a birth date.
  bool takes_second_value = false;
  std::span<const std::string_view> choices = {};  // the only values it
                                                   // takes; empty: any
  // The value's name in the usage lines and in --help; "" names it by its
  // choices, "dmy|mdy".
  std::string_view usage_value = {};
  std::string_view help_value = {};
  // What it does, in lines broken where the author broke them and filled to
  // 76 columns; "{}" stands for its choices, "dmy or mdy".
  std::string_view help = {};
  bool in_usage = true;  // listed in the usage lines, not only in --help
};

// What a program says about its command line, its options' table included.
struct program_words {
  const char* name;                      // "numerology-table"
  std::string_view operands;             // in the usage lines: "[FILE...]"
  std::span<const option_spec> options;  // in the order of its --help
  std::string_view about;                // --help's text before the options
  std::string_view exit_status;          // and after them
};

// The options both programs have, each with the words of the program's
// --help where they differ.
inline constexpr std::string_view date_orders[] = {"dmy", "mdy"};
constexpr option_spec json_option(std::string_view help) {
  return {.name = "--json", .key = json_key, .help = help};
}
inline constexpr option_spec no_fold_accents_option{
    .name = "--no-fold-accents",
    .key = no_fold_accents_key,
    .help = "count only A to Z and 1 to 9, as numerology does"};
inline constexpr option_spec fold_accents_option{
    .name = "--fold-accents",
    .key = fold_accents_key,
    .help = "fold accents (the default)",
    .in_usage = false};
constexpr option_spec date_order_option(std::string_view help) {
  return {.name = "--date-order",
          .key = date_order_key,
          .takes_value = true,
          .choices = date_orders,
          .help = help};
}
inline constexpr option_spec help_option{.name = "--help",
                                         .key = help_key,
                                         .alias = "-h",
                                         .help = "print this help and exit",
                                         .in_usage = false};
inline constexpr option_spec version_option{
    .name = "--version",
    .key = version_key,
    .help = "print the version and exit",
    .in_usage = false};
constexpr option_spec end_of_options_entry(std::string_view help) {
  return {
      .name = "--", .key = end_of_options_key, .help = help, .in_usage = false};
}

// The options of a school's rules, which numerology-profile and
// numerology-table --profile take alike: each takes the names of its
// rule's choices (core/schools.h). Listed in --help, not in the usage lines.
constexpr option_spec school_option(std::string_view name, common_key key,
                                    std::span<const std::string_view> choices,
                                    std::string_view help) {
  return {.name = name,
          .key = key,
          .takes_value = true,
          .choices = choices,
          .help = help,
          .in_usage = false};
}
inline constexpr option_spec school_options[] = {
    school_option("--y-vowel", y_vowel_key, y_rule_names,
                  "when y is a vowel: where no vowel stands beside it\n"
                  "in its word (neighbours, the default), always (as\n"
                  "Decoz counts Bryan) or never"),
    school_option("--w-vowel", w_vowel_key, w_rule_names,
                  "w is a consonant (never, the default), or a vowel\n"
                  "after a, e, i, o or u in its word (after-vowel)"),
    school_option("--life-path", life_path_key, life_path_rule_names,
                  "add the reduced month, day and year (parts, the\n"
                  "default) or every digit of the date (digits)"),
    school_option("--expression", expression_key, expression_rule_names,
                  "add the whole name's letters (whole, the default)\n"
                  "or each word reduced first (by-name)"),
    school_option("--masters", masters_key, masters_rule_names,
                  "the master numbers that reductions keep: 11, 22\n"
                  "and 33 (the default), 44 too, or none"),
    school_option("--personal-year", personal_year_key,
                  personal_year_rule_names,
                  "the personal year runs from 1 January (calendar,\n"
                  "the default) or from the birthday (birthday)"),
    school_option("--karmic-debt", karmic_debt_key, karmic_debt_rule_names,
                  "look for karmic debt in the sums (the default) or\n"
                  "in the birth date's parts too (parts)"),
    school_option("--chaldean-masters", chaldean_masters_key,
                  chaldean_masters_rule_names,
                  "the Chaldean numbers keep none (Cheiro, the\n"
                  "default) or 11 and 22 (11,22)"),
    school_option("--planets", planets_key, planets_rule_names,
                  "the planets of the Chaldean 4 and 7: Uranus and\n"
                  "Neptune (cheiro, the default) or Rahu and Ketu\n"
                  "(vedic)"),
};

// A program's table of options joined from its pieces, in the order of its
// --help, so that the options both programs list (school_options) are
// written once.
template <std::size_t... sizes>
constexpr auto joined_options(const option_spec (&... pieces)[sizes]) {
  std::array<option_spec, (sizes + ...)> joined{};
  std::size_t at = 0;
  ((std::copy(pieces, pieces + sizes, joined.begin() + at), at += sizes), ...);
  return joined;
}

// An option read from argv.
struct taken_option {
  const option_spec* entry;
  const char* value;  // its value; null for an option without one
  int choice;         // the index of its value in entry->choices, or -1
  const char* second_value = nullptr;  // where the entry takes one
};

// What is wrong with a command line.
enum class option_fault : std::uint8_t {
  none,
  unknown,        // `given` is no option of the table
  missing_value,  // `entry` takes a value, and is last without one
  refused_value,  // `given` is not one of entry->choices
};

// The first fault of a command line.
struct usage_fault {
  option_fault kind = option_fault::none;
  const option_spec* entry = nullptr;
  const char* given = nullptr;  // the unknown option as given, or the value
                                // refused
};

// Where a walk of argv stands. Operands ("-", "", one not beginning with
// "-", any after "--") are moved, in their order, to argv[1] onwards, over
// arguments already read, as the walk meets them.
struct option_walk {
  std::span<const option_spec> table;
  int argc;
  char** argv;
  int next = 1;  // the index of the argument read next
  bool options_ended = false;
  int operand_count = 0;  // at argv[1] to argv[operand_count]
  usage_fault fault{};    // the first
};

// Reads argv up to its next option that the table has, with a value it
// takes, into `option`; false once argv is read. An argument at fault is
// noted in the walk, if it is the first, and passed over.
bool next_option(option_walk& walk, taken_option& option);

// The options that both programs have.
struct common_options {
  bool json = false;
  bool fold_accents = true;
  bool help = false;
  bool version = false;
  date_order order = date_order::unknown;  // of --date-order
  school_rules rules{};                    // of the school's options
  // The first school's option given, if any, for a program that takes them
  // only with another option.
  const option_spec* school_option_given = nullptr;
};

// Takes `option` if it is one that both programs have; false if not.
bool take_common_option(common_options& options, const taken_option& option);

// The room for the usage lines and for --help of a program.
inline constexpr std::size_t usage_room = 1024;
inline constexpr std::size_t help_room = 8192;

// Writes the usage lines of `words`, its options filled to 80 columns, to
// `to`; returns their size, at most usage_room.
std::size_t write_usage(const program_words& words, char (&to)[usage_room]);

// Writes --help of `words`, usage lines first, to `to`; returns its size,
// at most help_room.
std::size_t write_help(const program_words& words, char (&to)[help_room]);

// Writes `choices` to `to` as a sentence lists them ("dmy or mdy"; a choice
// not beginning with a letter quoted, "','"); returns the size, at most
// choices_room.
inline constexpr std::size_t choices_room = 256;
std::size_t write_choices(std::span<const std::string_view> choices,
                          char (&to)[choices_room]);

// Writes the line that points to --help to `err`.
void say_try_help(const program_words& words, std::FILE* err);

// Ends a usage error whose message is said: the usage lines and the pointer
// to --help on `err`. Returns 2, the status of a usage error.
int end_usage_error(const program_words& words, std::FILE* err);

// Says on `err` that the option `given` is unknown, as usage errors end.
// Returns 2.
int say_unknown_option(const program_words& words, const char* given,
                       std::FILE* err);

// Says on `err` that `option` needs a value, as usage errors end. Returns 2.
int say_missing_value(const program_words& words, std::string_view option,
                      std::FILE* err);

}  // namespace numerology::internal
