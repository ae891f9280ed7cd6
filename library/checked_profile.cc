#include "library/checked_profile.h"

#include <cstring>

#include "text/profile_json.h"
#include "text/report.h"

namespace {

// The most bytes of a report or a JSON object.
constexpr std::size_t longest_text = longest_report > longest_profile_json
                                         ? longest_report
                                         : longest_profile_json;

}  // namespace

std::optional<profile> checked_profile(std::string_view name,
                                       const birth_date* born,
                                       const birth_date* on, bool fold_accents,
                                       profile_detail detail) {
  if (name.size() > static_cast<std::size_t>(longest_name) ||
      (born && !is_real_date(*born)) || (on && !is_real_date(*on))) {
    return std::nullopt;
  }
  return make_profile(name, fold_accents, born, on, detail);
}

std::optional<std::size_t> write_checked_text(std::string_view name,
                                              const birth_date* born,
                                              const birth_date* on,
                                              bool fold_accents, bool json,
                                              char* to, std::size_t capacity,
                                              bool grid_with_numbers) {
  const std::optional<profile> person =
      checked_profile(name, born, on, fold_accents, profile_detail::working);
  if (!person || !anything_counts(person->numbers)) return std::nullopt;
  const auto write = [&](char* into) {
    return json ? write_profile_json(into, name, *person, grid_with_numbers)
                : write_report(into, name, *person, grid_with_numbers);
  };
  if (capacity >= longest_text) return write(to);
  char text[longest_text];
  const std::size_t size = write(text);
  if (size <= capacity) std::memcpy(to, text, size);
  return size;
}
