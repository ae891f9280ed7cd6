#include "table/table_run.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "system/command_line.h"
#include "system/output_check.h"
#include "system/platform.h"
#include "table/table_engine.h"
#include "table/table_options.h"
#include "text/column_choice.h"
#include "text/list_rows.h"
#include "text/sheet_rows.h"
#include "text/table_reading.h"

namespace numerology::internal {

namespace {

static_assert(std::is_aggregate_v<table_room> &&
              std::is_trivially_destructible_v<table_room>);

// How many rows of each kind of message an input has had: the first ones
// are said in full, the rest counted, and one line at the input's end says
// how many more there were and what to do.
constexpr std::size_t said_in_full = 10;
struct message_counts {
  std::array<long long, fault_reasons> rows;
};

// What the rows counted at the end are, for each reason that may repeat
// row after row; empty for one said every time. A name counted in part is
// counted with those of other scripts, as its message is theirs.
constexpr std::string_view rows_of_reason[fault_reasons] = {
    "whose dates read two ways: give --date-order dmy or mdy",
    "whose dates cannot be read",
    "whose names are longer than 127 bytes",
    "whose names have nothing that counts",
    "whose names hold letters of other scripts",
    "",
    "",
    "",
    ""};

// Where the rows of `reason` are counted.
std::size_t counter_of(fault_reason reason) {
  return static_cast<std::size_t>(reason == fault_reason::counted_in_part
                                      ? fault_reason::other_script
                                      : reason);
}

// What the program adds to a message of `kind`: the option that helps.
std::string_view hint_of(fault_reason kind) {
  if (kind == fault_reason::two_way_date) return date_order_hint;
  if (kind == fault_reason::sheet_titles) {
    return ": give --csv to read the input as a sheet";
  }
  return "";
}

// A run of numerology-table: its options and streams, the engine that
// makes its table, and the words of what the engine tells.
class table_run {
 public:
  table_run(const table_options& options, std::FILE* in, std::FILE* out,
            std::FILE* err, std::size_t read_size, table_room& room)
      : options(options),
        in(in),
        err(err),
        engine{room,
               voice(),
               out,
               read_size,
               options.separator == ',' ? '\0' : options.separator,
               options.name_column,
               options.date_column} {
    engine.join.format = options.format;
    engine.join.byte_order_mark = options.byte_order_mark;
    engine.join.profile = options.profile;
    engine.name_in_use_column = options.name_in_use_column;
  }

  // True if a message of `kind` is said in full; the row is counted either
  // way, and makes the status 1.
  bool says(fault_reason kind) {
    complete = false;
    const std::size_t counter = counter_of(kind);
    if (rows_of_reason[counter].empty()) return true;
    return ++counts.rows[counter] <= static_cast<long long>(said_in_full);
  }

  void fault(const table_input& input, const row_fault& fault) {
    say_place(input, fault.line, fault.row, fault.person);
    std::fwrite(fault.text.data(), 1, fault.text.size(), err);
    const std::string_view hint = hint_of(fault.reason);
    if (!hint.empty()) std::fwrite(hint.data(), 1, hint.size(), err);
    std::fputc('\n', err);
  }

  // A sheet refused for it ends the run as a usage error.
  void columns(const table_input& input, const sheet_reader& sheet) {
    std::fprintf(err, "numerology-table: %s: ", input.name);
    columns_words words;
    say_columns_fault(sheet, words);
    char* const text = engine.room.columns_text;
    std::fwrite(text, 1, write_columns_words(words, text), err);
    const bool name = sheet.columns_problem == columns_fault::name_doubt;
    switch (sheet.columns_problem) {
      case columns_fault::unknown_column:
        std::fputs("; ", err);
        break;
      case columns_fault::no_date_column:
        std::fputs(": choose it with --date-column; ", err);
        break;
      case columns_fault::name_in_use_doubt:
        std::fputs(
            ": choose one with --name-in-use-column, by title or "
            "number; ",
            err);
        break;
      default:
        std::fprintf(
            err, "%s %s, by title or number; ",
            (name ? sheet.columns.name_doubt : sheet.columns.date_doubt) ==
                    column_doubt::no_column
                ? ": choose it with"
                : ": choose one with",
            name ? "--name-column" : "--date-column");
        break;
    }
    char* const list = engine.room.column_list;
    std::fwrite(list, 1, write_column_list(sheet, list), err);
    std::fputc('\n', err);
    if (sheet.columns_problem == columns_fault::no_date_column) {
      complete = false;
      return;
    }
    say_try_help(table_words, err);
    misused = true;
  }

  void other_titles(const table_input& input) {
    std::fprintf(err,
                 "numerology-table: %s: its column titles are not those of "
                 "the first CSV file: give it a table of its own\n",
                 input.name);
    complete = false;
  }

  // The order a sheet's dates told is said once, at its end; the status
  // stays 0.
  void date_order(const table_input& input, const table_stream& stream) {
    std::fprintf(err,
                 "numerology-table: %s: the birth dates are read %s, as the "
                 "one in row %lld reads no other way\n",
                 input.name,
                 stream.told_order == date_order::day_first ? "day first"
                                                            : "month first",
                 stream.told_row);
  }

  void not_text(const table_input& input, file_kind kind) {
    char said[longest_not_text];
    const bool standard_input = std::strcmp(input.name, "-") == 0;
    std::fprintf(err, "numerology-table: %s is ",
                 standard_input ? "standard input" : input.name);
    std::fwrite(said, 1, write_not_text(kind, said), err);
    std::fputc('\n', err);
    complete = false;
  }

  void failure(const char* name) {
    std::fprintf(err, "numerology-table: %s: %s\n", name, std::strerror(errno));
    complete = false;
  }

  // Says how many more rows of each kind the input had than were said.
  void say_counted(const char* name, bool sheet) {
    for (std::size_t kind = 0; kind < fault_reasons; ++kind) {
      const long long more =
          counts.rows[kind] - static_cast<long long>(said_in_full);
      if (more > 0) {
        std::fprintf(err, "numerology-table: %s: and %lld more %s %.*s\n", name,
                     more, sheet ? "rows" : "lines",
                     static_cast<int>(rows_of_reason[kind].size()),
                     rows_of_reason[kind].data());
      }
    }
    counts = {};
  }

  const table_options& options;
  std::FILE* in;
  std::FILE* err;
  table_engine engine;
  bool complete = true;     // every line so far got its row
  bool misused = false;     // a usage error ends the run
  message_counts counts{};  // of the input being read

 private:
  // The words of what the engine tells, by these functions.
  table_voice voice() {
    return {
        this,
        [](void* run, fault_reason kind) {
          return static_cast<table_run*>(run)->says(kind);
        },
        [](void* run, const table_input& input, const row_fault& fault) {
          static_cast<table_run*>(run)->fault(input, fault);
        },
        [](void* run, const table_input& input, const sheet_reader& sheet) {
          static_cast<table_run*>(run)->columns(input, sheet);
        },
        [](void* run, const table_input& input) {
          static_cast<table_run*>(run)->other_titles(input);
        },
        [](void* run, const table_input& input, file_kind kind) {
          static_cast<table_run*>(run)->not_text(input, kind);
        },
        [](void* run, const char* name) {
          static_cast<table_run*>(run)->failure(name);
        },
        [](void* run, const table_input& input, const table_stream& stream) {
          static_cast<table_run*>(run)->date_order(input, stream);
        }};
  }

  // Begins a message about line `number` of a list, or, when `row` is not
  // 0, about that row of a sheet and its person if known:
  // "customers.csv: row 302 ('Ann Lee'): ".
  void say_place(const table_input& input, long long number, long long row,
                 std::string_view person) {
    if (row == 0) {
      std::fprintf(err, "numerology-table: %s:%lld: ", input.name, number);
      return;
    }
    std::fprintf(err, "numerology-table: %s: row %lld", input.name, row);
    if (!person.empty()) {
      char quoted[longest_name];
      std::fputs(" ('", err);
      std::fwrite(quoted, 1, write_note_person(person, quoted), err);
      std::fputs("')", err);
    }
    std::fputs(": ", err);
  }
};

// The input named `name` as --encoding reads it, whose code page, if that
// names none, is `guessed`.
table_input input_of(const table_options& options, const char* name,
                     code_page guessed) {
  table_input input{name, {}, {}, is_tab_sheet(name) ? '\t' : '\0'};
  input.form.format = options.format;
  input.form.profile = options.profile;
  input.form.fold_accents = options.fold_accents;
  input.form.rules = options.rules;
  input.form.order = options.order;
  input.named = read_in(options.encoding, guessed, input.form);
  return input;
}

// True if an input of `kind` may join the table; said if not.
bool joins_table(table_run& run, table_kind kind, const char* name) {
  if (join_table(run.engine, kind)) return true;
  std::fprintf(run.err,
               "numerology-table: %s: a list and a CSV file have other "
               "columns: give each a table of its own\n",
               name);
  run.complete = false;
  return false;
}

// Tabulates the file named `path`, or standard input for "-".
void tabulate_file(table_run& run, const char* path) {
  const table_kind kind =
      is_sheet(run.options, path) ? table_kind::sheet : table_kind::list;
  const bool sheet = kind == table_kind::sheet;
  if (!joins_table(run, kind, path)) return;
  if (std::strcmp(path, "-") == 0) {
    if (reads_console(run.in)) {
      tabulate_console(run.engine, run.in,
                       input_of(run.options, "-", code_page::windows_1252),
                       kind);
      return run.say_counted("-", sheet);
    }
    tabulate(run.engine, descriptor_of(run.in),
             input_of(run.options, path, legacy_code_page_of(run.in)), kind);
    return run.say_counted(path, sheet);
  }
  const int file = open_to_read(path);
  if (file < 0) return run.failure(path);
  tabulate(run.engine, file,
           input_of(run.options, path, code_page::windows_1252), kind);
  run.say_counted(path, sheet);
  close_file(file);
}

// Tabulates one file that an operand named: a callback of for_each_file.
void tabulate_match(const char* path, void* run) {
  table_run& table = *static_cast<table_run*>(run);
  if (!std::ferror(table.engine.out) && !table.misused) {
    tabulate_file(table, path);
  }
}

// Prints the table of every FILE operand, or of standard input.
void tabulate_all(table_run& run) {
  const std::span<char* const> files = run.options.files;
  // A table of lists has its header before the first line is read.
  const char* const first_input = files.empty() ? "-" : files[0];
  if (!is_sheet(run.options, first_input)) {
    joins_table(run, table_kind::list, first_input);
  }
  if (files.empty()) {
    tabulate_file(run, "-");
  } else {
    for (const char* file : files) {
      if (std::ferror(run.engine.out) || run.misused) break;
      if (std::strcmp(file, "-") == 0) {
        tabulate_file(run, "-");
      } else if (for_each_file(file, tabulate_match, &run) == 0) {
        std::fprintf(run.err, "numerology-table: %s: no file matches\n", file);
        run.complete = false;
      }
    }
  }
  // A table of empty sheets still has the numbers' titles.
  if (run.misused) {
    write_pending(run.engine);
  } else {
    end_table(run.engine);
  }
}

}  // namespace

int run_numerology_table(int argc, char** argv, std::FILE* in, std::FILE* out,
                         std::FILE* err, std::size_t read_size) {
  const table_options options = parse_options(argc, argv);
  if (usage_error(options, err)) return 2;
  if (options.help) {
    char help[help_room];
    write_text(out, {help, write_help(table_words, help)});
    return output_was_written("numerology-table", out, err) ? 0 : 1;
  }
  if (options.version) {
    std::fputs("numerology-table " NUMEROLOGY_VERSION "\n", out);
    return output_was_written("numerology-table", out, err) ? 0 : 1;
  }
  // Given back by hand: a destructor would need C++'s unwinding, which a
  // musl build does not link.
  auto* const room =
      static_cast<table_room*>(std::calloc(1, sizeof(table_room)));
  if (!room) {
    std::fputs("numerology-table: out of memory\n", err);
    return 1;
  }
  const bool small_reads = read_size > 0 && read_size < largest_read;
  table_run run(options, in, out, err, small_reads ? read_size : largest_read,
                *room);
  tabulate_all(run);
  std::free(room);
  const bool written = output_was_written("numerology-table", out, err);
  if (run.misused) return 2;
  return run.complete && written ? 0 : 1;
}

}  // namespace numerology::internal
