#include "core/transits.h"

#include <cstddef>

#include "core/accent_folds.h"
#include "core/letter_values.h"
#include "core/utf8.h"

namespace numerology::internal {

namespace {

// The names of a full name as runs of letters, in order.
struct letter_runs {
  std::array<transit_letters, longest_name> names;
  std::int32_t count = 0;
};

void add_letter(transit_letters& name, char letter) {
  name.letters[name.count++] = letter;
  name.years += pythagoras_value(letter);
}

letter_runs split_names(std::string_view name, bool fold_accents) {
  letter_runs runs{};
  bool in_name = false;
  const auto add = [&](char letter) {
    if (!in_name) {
      runs.names[runs.count++] = transit_letters{};
      in_name = true;
    }
    add_letter(runs.names[runs.count - 1], letter);
  };
  for (std::size_t at = 0; at < name.size();) {
    const char byte = name[at];
    if (byte == ' ' || byte == '\t') {
      in_name = false;
      ++at;
      continue;
    }
    if (byte >= 'a' && byte <= 'z') add(byte);
    if (byte >= 'A' && byte <= 'Z') add(static_cast<char>(byte - 'A' + 'a'));
    const std::size_t length =
        static_cast<unsigned char>(byte) < 0x80 ? 1 : utf8_length(name, at);
    if (length <= 1) {
      ++at;
      continue;
    }
    if (fold_accents) {
      for (const char letter : ascii_fold(utf8_character(name, at, length))) {
        add(letter);
      }
    }
    at += length;
  }
  return runs;
}

}  // namespace

transit_names read_transit_names(std::string_view name, bool fold_accents) {
  name = name.substr(0, longest_name);
  transit_names result{};
  const std::string_view suffix = generational_suffix(name);
  if (!suffix.empty()) {
    name =
        name.substr(0, static_cast<std::size_t>(suffix.data() - name.data()));
    result.suffix_left_out = true;
  }
  const letter_runs runs = split_names(name, fold_accents);
  if (runs.count < 2) {
    result.fault = transit_fault::no_last_name;
    return result;
  }
  auto& [physical, mental, spiritual] = result.planes;
  physical = runs.names[0];
  spiritual = runs.names[runs.count - 1];
  result.middle_names = runs.count - 2;
  if (result.middle_names == 0) {
    mental = spiritual;
    return result;
  }
  for (std::int32_t at = 1; at + 1 < runs.count; ++at) {
    const transit_letters& middle = runs.names[at];
    for (std::int32_t letter = 0; letter < middle.count; ++letter) {
      add_letter(mental, middle.letters[letter]);
    }
  }
  return result;
}

transit transit_at(const transit_letters& letters, std::int32_t age) {
  if (letters.years <= 0 || age < 0) return {};
  const std::int32_t round_start = age - age % letters.years;
  std::int32_t from = round_start;
  for (std::int32_t at = 0;; ++at) {
    const char letter = letters.letters[at];
    const std::int32_t value = pythagoras_value(letter);
    if (age < from + value) return {letter, value, from, from + value - 1};
    from += value;
  }
}

essence_year essence_at(const transit_names& names, std::int32_t age,
                        masters_rule masters) {
  essence_year year{};
  year.age = age;
  std::int32_t total = 0;
  for (std::size_t plane = 0; plane < names.planes.size(); ++plane) {
    year.transits[plane] = transit_at(names.planes[plane], age);
    total += year.transits[plane].value;
  }
  year.essence = reduce_with_masters(total, masters);
  return year;
}

}  // namespace numerology::internal
