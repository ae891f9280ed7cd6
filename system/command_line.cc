#include "system/command_line.h"

#include <cstring>

namespace numerology::internal {

namespace {

// Text being written into a fixed room; what would not fit is left out.
struct text_room {
  char* to;
  std::size_t room;
  std::size_t size = 0;

  void add(std::string_view text) {
    const std::size_t fits =
        text.size() < room - size ? text.size() : room - size;
    if (fits > 0) std::memcpy(to + size, text.data(), fits);
    size += fits;
  }
  void add_spaces(std::size_t count) {
    for (; count > 0 && size < room; --count) to[size++] = ' ';
  }
};

// The option of `table` named `name`, or null.
const option_spec* find_option(std::span<const option_spec> table,
                               std::string_view name) {
  for (const option_spec& entry : table) {
    if (entry.key == end_of_options_key) continue;
    if (name == entry.name || (!entry.alias.empty() && name == entry.alias)) {
      return &entry;
    }
  }
  return nullptr;
}

// The index of `value` in `choices`, or -1.
int choice_of(std::span<const std::string_view> choices,
              std::string_view value) {
  for (std::size_t at = 0; at < choices.size(); ++at) {
    if (value == choices[at]) return static_cast<int>(at);
  }
  return -1;
}

// Notes the fault of an argument, unless one came before it.
void note_fault(option_walk& walk, option_fault fault, const option_spec* entry,
                const char* given) {
  if (walk.fault.kind == option_fault::none) walk.fault = {fault, entry, given};
}

// Writes the name of the value of `entry`: `named`, or its choices "a|b".
void add_value_name(text_room& text, const option_spec& entry,
                    std::string_view named) {
  if (!named.empty()) return text.add(named);
  for (std::size_t at = 0; at < entry.choices.size(); ++at) {
    if (at > 0) text.add("|");
    text.add(entry.choices[at]);
  }
}

// The first `size` bytes of `text`, or all of it, and the bytes from `at`
// (at most text.size()): as substr, without the check that would throw,
// since the musl build links no C++ library to throw with.
constexpr std::string_view head(std::string_view text, std::size_t size) {
  return {text.data(), size < text.size() ? size : text.size()};
}
constexpr std::string_view tail(std::string_view text, std::size_t at) {
  return {text.data() + at, text.size() - at};
}

// Where --help's descriptions of options begin, and the column they fill.
constexpr std::size_t help_indent = 21;
constexpr std::size_t help_width = 76;
constexpr std::size_t usage_width = 80;

// Writes `line` from column `column`, filled to help_width; a line too long
// goes on at help_indent.
void add_filled(text_room& text, std::string_view line, std::size_t column) {
  const std::size_t start = column;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    const std::string_view word = head(line, space);
    if (column > start) {
      if (column + 1 + word.size() > help_width) {
        text.add("\n");
        text.add_spaces(help_indent);
        column = help_indent;
      } else {
        text.add(" ");
        ++column;
      }
    }
    text.add(word);
    column += word.size();
    line = space == std::string_view::npos ? std::string_view{}
                                           : tail(line, space + 1);
  }
  text.add("\n");
}

// Writes the lines of `entry` in --help.
void add_help_entry(text_room& text, const option_spec& entry) {
  const std::size_t begin = text.size;
  text.add("  ");
  if (!entry.alias.empty()) {
    text.add(entry.alias);
    text.add(", ");
  }
  text.add(entry.name);
  if (entry.takes_value) {
    text.add(" ");
    add_value_name(text, entry, entry.help_value);
  }
  std::size_t column = text.size - begin;
  if (column + 2 <= help_indent) {
    text.add_spaces(help_indent - column);
  } else {
    text.add("\n");
    text.add_spaces(help_indent);
  }
  column = help_indent;
  char choices[choices_room];
  const std::string_view listed(choices, write_choices(entry.choices, choices));
  std::string_view help = entry.help;
  for (bool first = true; first || !help.empty(); first = false) {
    if (!first) text.add_spaces(help_indent);
    const std::size_t end = help.find('\n');
    const std::string_view line = head(help, end);
    help = end == std::string_view::npos ? std::string_view{}
                                         : tail(help, end + 1);
    // Room for one line with its choices in place of "{}".
    char filled[choices_room + 128];
    text_room with_choices{filled, sizeof filled};
    const std::size_t mark = line.find("{}");
    if (mark == std::string_view::npos) {
      with_choices.add(line);
    } else {
      with_choices.add(head(line, mark));
      with_choices.add(listed);
      with_choices.add(tail(line, mark + 2));
    }
    add_filled(text, {filled, with_choices.size}, column);
  }
}

std::size_t write_usage_into(const program_words& words, text_room& text) {
  const std::size_t begin = text.size;
  text.add("usage: ");
  text.add(words.name);
  const std::size_t indent = text.size - begin + 1;
  std::size_t column = indent - 1;
  char piece_bytes[256];
  const auto add_piece = [&](std::string_view piece) {
    if (column + 1 + piece.size() > usage_width) {
      text.add("\n");
      text.add_spaces(indent);
      column = indent;
    } else {
      text.add(" ");
      ++column;
    }
    text.add(piece);
    column += piece.size();
  };
  for (const option_spec& entry : words.options) {
    if (!entry.in_usage) continue;
    text_room piece{piece_bytes, sizeof piece_bytes};
    piece.add("[");
    piece.add(entry.name);
    if (entry.takes_value) {
      piece.add(" ");
      add_value_name(piece, entry, entry.usage_value);
    }
    piece.add("]");
    add_piece({piece_bytes, piece.size});
  }
  add_piece(words.operands);
  text.add("\n");
  return text.size - begin;
}

}  // namespace

bool next_option(option_walk& walk, taken_option& option) {
  while (walk.next < walk.argc) {
    char* const given = walk.argv[walk.next++];
    const std::string_view text = given;
    // "-" is standard input, or a name: an operand, as is the empty argument.
    if (walk.options_ended || text.size() < 2 || text[0] != '-') {
      walk.argv[1 + walk.operand_count++] = given;
      continue;
    }
    if (text == "--") {
      walk.options_ended = true;
      continue;
    }
    const option_spec* entry = find_option(walk.table, text);
    const char* value = nullptr;
    if (entry && entry->takes_value) {
      if (walk.next >= walk.argc) {
        note_fault(walk, option_fault::missing_value, entry, nullptr);
        continue;
      }
      value = walk.argv[walk.next++];
    } else if (!entry) {
      // Only an option that takes a value is split at "=".
      const std::size_t equals = text.find('=');
      if (equals != std::string_view::npos) {
        entry = find_option(walk.table, head(text, equals));
      }
      if (!entry || !entry->takes_value) {
        note_fault(walk, option_fault::unknown, nullptr, given);
        continue;
      }
      value = given + equals + 1;
    }
    const int choice = value ? choice_of(entry->choices, value) : -1;
    if (value && !entry->choices.empty() && choice < 0) {
      note_fault(walk, option_fault::refused_value, entry, value);
      continue;
    }
    const char* second_value = nullptr;
    if (entry->takes_second_value) {
      if (walk.next >= walk.argc) {
        note_fault(walk, option_fault::missing_value, entry, nullptr);
        continue;
      }
      second_value = walk.argv[walk.next++];
    }
    option = {entry, value, choice, second_value};
    return true;
  }
  return false;
}

namespace {

// Takes `option` if it is a school's; false if not.
bool take_school_option(common_options& options, const taken_option& option) {
  school_rules& rules = options.rules;
  const auto choice = static_cast<std::uint8_t>(option.choice);
  switch (option.entry->key) {
    case y_vowel_key:
      rules.y_vowel = static_cast<y_rule>(choice);
      break;
    case w_vowel_key:
      rules.w_vowel = static_cast<w_rule>(choice);
      break;
    case life_path_key:
      rules.life_path = static_cast<life_path_rule>(choice);
      break;
    case expression_key:
      rules.expression = static_cast<expression_rule>(choice);
      break;
    case masters_key:
      rules.masters = static_cast<masters_rule>(choice);
      break;
    case personal_year_key:
      rules.personal_year = static_cast<personal_year_rule>(choice);
      break;
    case karmic_debt_key:
      rules.karmic_debt = static_cast<karmic_debt_rule>(choice);
      break;
    case chaldean_masters_key:
      rules.chaldean_masters = static_cast<chaldean_masters_rule>(choice);
      break;
    case planets_key:
      rules.planets = static_cast<planets_rule>(choice);
      break;
    default:
      return false;
  }
  if (!options.school_option_given) options.school_option_given = option.entry;
  return true;
}

}  // namespace

bool take_common_option(common_options& options, const taken_option& option) {
  switch (option.entry->key) {
    case json_key:
      options.json = true;
      return true;
    case fold_accents_key:
      options.fold_accents = true;
      return true;
    case no_fold_accents_key:
      options.fold_accents = false;
      return true;
    case date_order_key:
      options.order =
          option.choice == 0 ? date_order::day_first : date_order::month_first;
      return true;
    case help_key:
      options.help = true;
      return true;
    case version_key:
      options.version = true;
      return true;
    default:
      return take_school_option(options, option);
  }
}

std::size_t write_usage(const program_words& words, char (&to)[usage_room]) {
  text_room text{to, usage_room};
  return write_usage_into(words, text);
}

std::size_t write_help(const program_words& words, char (&to)[help_room]) {
  text_room text{to, help_room};
  write_usage_into(words, text);
  text.add(words.about);
  text.add("\n");
  for (const option_spec& entry : words.options) add_help_entry(text, entry);
  text.add("\n");
  text.add(words.exit_status);
  return text.size;
}

std::size_t write_choices(std::span<const std::string_view> choices,
                          char (&to)[choices_room]) {
  text_room text{to, choices_room};
  for (std::size_t at = 0; at < choices.size(); ++at) {
    if (at > 0) text.add(at + 1 == choices.size() ? " or " : ", ");
    // A sign alone is lost in a sentence without its quotes.
    const char first = choices[at].empty() ? '\0' : choices[at][0];
    const bool quoted = !((first | 0x20) >= 'a' && (first | 0x20) <= 'z');
    if (quoted) text.add("'");
    text.add(choices[at]);
    if (quoted) text.add("'");
  }
  return text.size;
}

void say_try_help(const program_words& words, std::FILE* err) {
  std::fprintf(err, "Try '%s --help'\n", words.name);
}

int end_usage_error(const program_words& words, std::FILE* err) {
  char usage[usage_room];
  std::fwrite(usage, 1, write_usage(words, usage), err);
  say_try_help(words, err);
  return 2;
}

int say_unknown_option(const program_words& words, const char* given,
                       std::FILE* err) {
  std::fprintf(err, "%s: unknown option '%s'\n", words.name, given);
  return end_usage_error(words, err);
}

int say_missing_value(const program_words& words, std::string_view option,
                      std::FILE* err) {
  std::fprintf(err, "%s: option '%.*s' needs a value\n", words.name,
               static_cast<int>(option.size()), option.data());
  return end_usage_error(words, err);
}

}  // namespace numerology::internal
