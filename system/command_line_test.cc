#include "system/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/stream.h"

namespace numerology::internal {

namespace {

// An argv of `arguments` after the program's name, as main is given it.
struct argument_vector {
  std::vector<std::string> texts;
  std::vector<char*> pointers;

  explicit argument_vector(std::vector<std::string> arguments)
      : texts(std::move(arguments)) {
    texts.insert(texts.begin(), "program");
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(texts.size()); }
  char** argv() { return pointers.data(); }
};

constexpr std::string_view sizes[] = {"small", "large", ","};

// A program's table: the common options, one of its own with choices, one
// that takes any value, and one without a value.
constexpr option_spec specs[] = {
    json_option("print JSON"),
    no_fold_accents_option,
    fold_accents_option,
    date_order_option("read dates {}"),
    {.name = "--size",
     .key = first_own_key,
     .takes_value = true,
     .choices = sizes,
     .usage_value = "SIZE",
     .help = "make it {}, which\nis all"},
    {.name = "--on",
     .key = first_own_key + 1,
     .takes_value = true,
     .usage_value = "YYYY-MM-DD",
     .help_value = "DATE",
     .help = "the date"},
    {.name = "--long-flag-of-a-program",
     .key = first_own_key + 2,
     .help = "a flag whose name is longer than the column of names, with "
             "words enough to be filled onto the next line"},
    help_option,
    version_option,
    end_of_options_entry("take the rest as operands"),
};

constexpr program_words words{"prog", "[FILE...]", specs, "About it.\n",
                              "Exit status: 0.\n"};

// What a walk of `arguments` takes, one word an option ("--on=X", "--json",
// "--size#1" for its choice), then "| " and the operands, then the fault:
// "unknown:X", "missing:NAME", "refused:NAME=X".
std::string walked(std::vector<std::string> arguments) {
  argument_vector line(std::move(arguments));
  option_walk walk{specs, line.argc(), line.argv()};
  std::string found;
  taken_option option;
  while (next_option(walk, option)) {
    found.append(option.entry->name);
    if (option.value) found.append("=").append(option.value);
    if (option.choice >= 0) {
      found.append("#").append(std::to_string(option.choice));
    }
    found.append(" ");
  }
  found.append("|");
  for (int at = 1; at <= walk.operand_count; ++at) {
    found.append(" ").append(line.argv()[at]);
  }
  const usage_fault& fault = walk.fault;
  switch (fault.kind) {
    case option_fault::unknown:
      found += std::string(" unknown:") + fault.given;
      break;
    case option_fault::missing_value:
      found += " missing:" + std::string(fault.entry->name);
      break;
    case option_fault::refused_value:
      found += " refused:" + std::string(fault.entry->name) + "=" + fault.given;
      break;
    case option_fault::none:
      break;
  }
  return found;
}

TEST(CommandLine, WalksOptionsValuesAndOperandsOnce) {
  const struct {
    std::vector<std::string> arguments;
    std::string found;
  } cases[] = {
      {{}, "|"},
      {{"Fog", "1949-05-15"}, "| Fog 1949-05-15"},
      // Options and operands mix; the operands keep their order.
      {{"a", "--json", "b", "--on", "2026-12-14", "c"},
       "--json --on=2026-12-14 | a b c"},
      // "-" is standard input and "" an empty name: operands, not options.
      {{"-", ""}, "| - "},
      {{"--on=2026-12-14"}, "--on=2026-12-14 |"},
      {{"--on="}, "--on= |"},
      // The next argument is the value, whatever it looks like.
      {{"--on", "--json"}, "--on=--json |"},
      {{"--on", "--", "--json"}, "--on=-- --json |"},
      {{"--size", "large", "--size=,"}, "--size=large#1 --size=,#2 |"},
      {{"--date-order", "mdy"}, "--date-order=mdy#1 |"},
      {{"-h", "--help", "--version"}, "--help --help --version |"},
      // Only an option that takes a value is split at "=".
      {{"--json=yes", "--ona", "--on-x=1", "-x"}, "| unknown:--json=yes"},
      {{"--", "--json", "-", "--", "--on"}, "| --json - -- --on"},
      {{"--json", "--", "-x"}, "--json | -x"},
      {{"Fog", "--on"}, "| Fog missing:--on"},
      {{"--size", "huge", "x"}, "| x refused:--size=huge"},
      {{"--size", "Large"}, "| refused:--size=Large"},
      {{"--date-order="}, "| refused:--date-order="},
      // The first fault is kept; the walk goes on after it.
      {{"--bad", "--size", "huge", "--json", "--on"}, "--json | unknown:--bad"},
      {{"--size", "huge", "--bad"}, "| refused:--size=huge"},
      // A name listed in --help alone is no option.
      {{"---"}, "| unknown:---"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(walked(row.arguments), row.found)
        << "arguments " << testing::PrintToString(row.arguments);
  }
}

// An entry of two values takes the argument after its first as its second,
// also after "=", and misses it as it misses the first.
TEST(CommandLine, TakesTwoValuesWhereTheEntrySays) {
  constexpr option_spec two[] = {{.name = "--with",
                                  .key = first_own_key,
                                  .takes_value = true,
                                  .takes_second_value = true,
                                  .usage_value = "NAME2 DATE2"},
                                 json_option("print JSON")};
  const struct {
    std::vector<std::string> arguments;
    std::string found;
  } cases[] = {
      {{"--with", "Ann Lee", "1980-01-02", "Fog"},
       "--with=Ann Lee,1980-01-02 | Fog"},
      {{"--with=Ann", "--json", "--json"}, "--with=Ann,--json --json |"},
      {{"--with", "Ann", ""}, "--with=Ann, |"},
      {{"Fog", "--with", "Ann"}, "| Fog missing:--with"},
      {{"--with=Ann"}, "| missing:--with"},
  };
  for (const auto& row : cases) {
    argument_vector line(row.arguments);
    option_walk walk{two, line.argc(), line.argv()};
    std::string found;
    taken_option option;
    while (next_option(walk, option)) {
      found.append(option.entry->name);
      if (option.value) found.append("=").append(option.value);
      if (option.second_value) found.append(",").append(option.second_value);
      found.append(" ");
    }
    found.append("|");
    for (int at = 1; at <= walk.operand_count; ++at) {
      found.append(" ").append(line.argv()[at]);
    }
    if (walk.fault.kind == option_fault::missing_value) {
      found += " missing:" + std::string(walk.fault.entry->name);
    }
    EXPECT_EQ(found, row.found)
        << "arguments " << testing::PrintToString(row.arguments);
  }
}

// The common options that `arguments` give, in words.
std::string common_of(std::vector<std::string> arguments) {
  argument_vector line(std::move(arguments));
  option_walk walk{specs, line.argc(), line.argv()};
  common_options options;
  taken_option option;
  std::string own;
  while (next_option(walk, option)) {
    if (!take_common_option(options, option)) own += " own";
  }
  constexpr const char* orders[] = {"unknown", "dmy", "mdy"};
  std::string taken = std::string(options.fold_accents ? "fold" : "no-fold") +
                      " " + orders[static_cast<int>(options.order)];
  if (options.json) taken += " json";
  if (options.help) taken += " help";
  if (options.version) taken += " version";
  return taken + own;
}

TEST(CommandLine, TakesTheCommonOptionsAlike) {
  const struct {
    std::vector<std::string> arguments;
    std::string taken;
  } cases[] = {
      {{}, "fold unknown"},
      {{"--no-fold-accents"}, "no-fold unknown"},
      {{"--no-fold-accents", "--fold-accents"}, "fold unknown"},
      {{"--date-order", "dmy"}, "fold dmy"},
      {{"--date-order=mdy", "--date-order", "dmy"}, "fold dmy"},
      {{"--date-order", "ymd"}, "fold unknown"},
      {{"-h", "--version", "--json"}, "fold unknown json help version"},
      {{"--on", "x", "--size", "small"}, "fold unknown own own"},
      // After "--" nothing is an option.
      {{"--", "--help", "--date-order", "dmy"}, "fold unknown"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(common_of(row.arguments), row.taken)
        << "arguments " << testing::PrintToString(row.arguments);
  }
}

TEST(CommandLine, ListsChoicesAsASentence) {
  const struct {
    std::vector<std::string_view> choices;
    std::string listed;
  } cases[] = {
      {{}, ""},
      {{"dmy"}, "dmy"},
      {{"dmy", "mdy"}, "dmy or mdy"},
      {{",", ";", "tab"}, "',', ';' or tab"},
      {{"utf-8", "cp850", "1"}, "utf-8, cp850 or '1'"},
  };
  for (const auto& row : cases) {
    char listed[choices_room];
    EXPECT_EQ(std::string(listed, write_choices(row.choices, listed)),
              row.listed);
  }
}

// The usage lines of `words`.
std::string usage_of(const program_words& of) {
  char usage[usage_room];
  return std::string(usage, write_usage(of, usage));
}

TEST(CommandLine, WritesUsageAndHelpFromTheTable) {
  const std::string usage =
      "usage: prog [--json] [--no-fold-accents] [--date-order dmy|mdy] "
      "[--size SIZE]\n"
      "            [--on YYYY-MM-DD] [--long-flag-of-a-program] [FILE...]\n";
  EXPECT_EQ(usage_of(words), usage);
  char help[help_room];
  EXPECT_EQ(std::string(help, write_help(words, help)),
            usage +
                "About it.\n"
                "\n"
                "  --json             print JSON\n"
                "  --no-fold-accents  count only A to Z and 1 to 9, as "
                "numerology does\n"
                "  --fold-accents     fold accents (the default)\n"
                "  --date-order dmy|mdy\n"
                "                     read dates dmy or mdy\n"
                "  --size small|large|,\n"
                "                     make it small, large or ',', which\n"
                "                     is all\n"
                "  --on DATE          the date\n"
                "  --long-flag-of-a-program\n"
                "                     a flag whose name is longer than the "
                "column of names,\n"
                "                     with words enough to be filled onto the "
                "next line\n"
                "  -h, --help         print this help and exit\n"
                "  --version          print the version and exit\n"
                "  --                 take the rest as operands\n"
                "\n"
                "Exit status: 0.\n");
}

TEST(CommandLine, WordsUsageErrorsAsBothProgramsDo) {
  const std::string tail = usage_of(words) + "Try 'prog --help'\n";
  const struct {
    int (*say)(const program_words&, std::FILE*);
    std::string said;
  } cases[] = {
      {[](const program_words& w, std::FILE* err) {
         return say_unknown_option(w, "--y", err);
       },
       "prog: unknown option '--y'\n" + tail},
      {[](const program_words& w, std::FILE* err) {
         return say_missing_value(w, "--on", err);
       },
       "prog: option '--on' needs a value\n" + tail},
      {[](const program_words& w, std::FILE* err) {
         return end_usage_error(w, err);
       },
       tail},
  };
  for (const auto& row : cases) {
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(row.say(words, err), 2);
    EXPECT_EQ(contents_and_close(err), row.said);
  }
}

}  // namespace

}  // namespace numerology::internal
