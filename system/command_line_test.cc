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

constexpr std::string_view valued[] = {"--on", "--date-order"};

// What a scan of `arguments` finds, one word an argument: "operand:X",
// "option:NAME", "NAME=VALUE", "NAME missing", "end".
std::vector<std::string> scanned(std::vector<std::string> arguments) {
  argument_vector line(std::move(arguments));
  argument_scan scan{line.argc(), line.argv(), valued};
  std::vector<std::string> found;
  command_argument argument;
  while (scan_argument(scan, argument)) {
    const std::string name(argument.name);
    switch (argument.kind) {
      case argument_kind::operand:
        found.push_back("operand:" + std::string(argument.value));
        break;
      case argument_kind::option:
        found.push_back("option:" + name);
        break;
      case argument_kind::valued_option:
        found.push_back(name + "=" + argument.value);
        break;
      case argument_kind::missing_value:
        found.push_back(name + " missing");
        break;
      case argument_kind::end_of_options:
        found.push_back("end");
        break;
    }
  }
  return found;
}

TEST(CommandLine, ScansOptionsValuesAndOperands) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> found;
  } cases[] = {
      {{}, {}},
      {{"Fog", "1949-05-15"}, {"operand:Fog", "operand:1949-05-15"}},
      {{"--json", "-x", "Fog"}, {"option:--json", "option:-x", "operand:Fog"}},
      // "-" is standard input and "" an empty name: operands, not options.
      {{"-", ""}, {"operand:-", "operand:"}},
      {{"--on", "2026-12-14", "Fog"}, {"--on=2026-12-14", "operand:Fog"}},
      {{"--on=2026-12-14"}, {"--on=2026-12-14"}},
      {{"--on="}, {"--on="}},
      {{"--date-order=dmy=x"}, {"--date-order=dmy=x"}},
      // The next argument is the value, whatever it looks like.
      {{"--on", "--json"}, {"--on=--json"}},
      {{"--on", "--", "--json"}, {"--on=--", "option:--json"}},
      {{"Fog", "--on"}, {"operand:Fog", "--on missing"}},
      // Only an option that takes a value is split at "=".
      {{"--json=yes", "--ona", "--on-x=1"},
       {"option:--json=yes", "option:--ona", "option:--on-x=1"}},
      {{"--", "--json", "-", "--", "--on"},
       {"end", "operand:--json", "operand:-", "operand:--", "operand:--on"}},
      {{"--json", "--", "-x"}, {"option:--json", "end", "operand:-x"}},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(scanned(row.arguments), row.found)
        << "arguments " << testing::PrintToString(row.arguments);
  }
}

// The common options and faults that `arguments` give, in words.
std::string common_of(std::vector<std::string> arguments) {
  argument_vector line(std::move(arguments));
  argument_scan scan{line.argc(), line.argv(), valued};
  common_options options;
  usage_faults faults;
  command_argument argument;
  while (scan_argument(scan, argument)) {
    if ((argument.kind == argument_kind::option ||
         argument.kind == argument_kind::valued_option ||
         argument.kind == argument_kind::missing_value) &&
        !take_common_option(options, faults, argument)) {
      note_unknown(faults, argument.value);
    }
  }
  constexpr const char* orders[] = {"unknown", "dmy", "mdy"};
  std::string words = std::string(options.fold_accents ? "fold" : "no-fold") +
                      " " + orders[static_cast<int>(options.order)];
  if (options.help) words += " help";
  if (options.version) words += " version";
  if (faults.unknown) words += std::string(" unknown:") + faults.unknown;
  if (!faults.refused.empty()) {
    words += " refused:" + std::string(faults.refused) + "=" +
             (faults.value ? faults.value : "(none)");
  }
  if (faults.unknown && !faults.refused.empty()) {
    words += faults.unknown_first ? " unknown-first" : " refused-first";
  }
  return words;
}

TEST(CommandLine, TakesTheCommonOptionsAndNotesFaults) {
  const struct {
    std::vector<std::string> arguments;
    std::string words;
  } cases[] = {
      {{}, "fold unknown"},
      {{"--no-fold-accents"}, "no-fold unknown"},
      {{"--no-fold-accents", "--fold-accents"}, "fold unknown"},
      {{"--date-order", "dmy"}, "fold dmy"},
      {{"--date-order=mdy"}, "fold mdy"},
      {{"-h", "--version"}, "fold unknown help version"},
      {{"--help"}, "fold unknown help"},
      {{"--date-order", "ymd"}, "fold unknown refused:--date-order=ymd"},
      {{"--date-order="}, "fold unknown refused:--date-order="},
      {{"--date-order"}, "fold unknown refused:--date-order=(none)"},
      {{"--date-order", "DMY"}, "fold unknown refused:--date-order=DMY"},
      // The first fault of each kind is kept, and which came first.
      {{"--date-order", "x", "--date-order", "y", "--bad", "--worse"},
       "fold unknown unknown:--bad refused:--date-order=x refused-first"},
      {{"--bad", "--date-order", "x"},
       "fold unknown unknown:--bad refused:--date-order=x unknown-first"},
      // After "--" nothing is an option.
      {{"--", "--help", "--date-order", "x"}, "fold unknown"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(common_of(row.arguments), row.words)
        << "arguments " << testing::PrintToString(row.arguments);
  }
}

TEST(CommandLine, WordsUsageErrorsAsBothProgramsDo) {
  constexpr program_words words{"prog", "usage: prog [--x]\n",
                                "Try 'prog --help'\n"};
  const std::string tail = "usage: prog [--x]\nTry 'prog --help'\n";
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
