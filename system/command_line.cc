#include "system/command_line.h"

namespace numerology::internal {

bool takes_value(std::span<const std::string_view> valued,
                 std::string_view name) {
  for (const std::string_view option : valued) {
    if (name == option) return true;
  }
  return false;
}

bool scan_argument(argument_scan& scan, command_argument& argument) {
  if (scan.next >= scan.argc) return false;
  const int index = scan.next++;
  const char* const given = scan.argv[index];
  const std::string_view text = given;
  argument = {argument_kind::operand, index, {}, given};
  // "-" is standard input, or a name: an operand, as is the empty argument.
  if (scan.options_ended || text.size() < 2 || text[0] != '-') return true;
  if (text == "--") {
    scan.options_ended = true;
    argument.kind = argument_kind::end_of_options;
    return true;
  }
  argument.name = text;
  argument.value = nullptr;
  if (takes_value(scan.valued, text)) {
    if (scan.next >= scan.argc) {
      argument.kind = argument_kind::missing_value;
    } else {
      argument.kind = argument_kind::valued_option;
      argument.value = scan.argv[scan.next++];
    }
    return true;
  }
  const std::size_t equals = text.find('=');
  if (equals != std::string_view::npos &&
      takes_value(scan.valued, text.substr(0, equals))) {
    argument.kind = argument_kind::valued_option;
    argument.name = text.substr(0, equals);
    argument.value = given + equals + 1;
    return true;
  }
  argument.kind = argument_kind::option;
  argument.value = given;
  return true;
}

void note_unknown(usage_faults& faults, const char* given) {
  if (faults.unknown == nullptr) faults.unknown = given;
}

void note_refused(usage_faults& faults, std::string_view option,
                  const char* value) {
  if (!faults.refused.empty()) return;
  faults.refused = option;
  faults.value = value;
  faults.unknown_first = faults.unknown != nullptr;
}

bool take_common_option(common_options& options, usage_faults& faults,
                        const command_argument& argument) {
  const std::string_view name = argument.name;
  if (argument.kind == argument_kind::option) {
    if (name == "--fold-accents") {
      options.fold_accents = true;
    } else if (name == "--no-fold-accents") {
      options.fold_accents = false;
    } else if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else {
      return false;
    }
    return true;
  }
  if (name != "--date-order") return false;
  const std::string_view order =
      argument.value != nullptr ? argument.value : "";
  if (argument.kind == argument_kind::valued_option && order == "dmy") {
    options.order = date_order::day_first;
  } else if (argument.kind == argument_kind::valued_option && order == "mdy") {
    options.order = date_order::month_first;
  } else {
    note_refused(faults, name, argument.value);
  }
  return true;
}

int end_usage_error(const program_words& words, std::FILE* err) {
  std::fprintf(err, "%s%s", words.usage, words.try_help);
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
