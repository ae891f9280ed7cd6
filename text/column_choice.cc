#include "text/column_choice.h"

#include <cstring>

#include "core/birth_date.h"

namespace numerology::internal {

namespace {

char lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
}

bool same_ignoring_case(std::string_view one, std::string_view other) {
  if (one.size() != other.size()) return false;
  for (std::size_t at = 0; at < one.size(); ++at) {
    if (lower(one[at]) != lower(other[at])) return false;
  }
  return true;
}

// A title as the defaults compare it: its letters and digits in lower case,
// so that "First Name", "first_name" and "FirstName" are alike. At most 31
// bytes are kept; no title the defaults look for is longer.
struct plain_title {
  char letters[32];
  std::size_t size;
  std::string_view view() const { return {letters, size}; }
};

plain_title plain(std::string_view title) {
  plain_title result{};
  for (const char byte : title) {
    const char small = lower(byte);
    const bool kept = (small >= 'a' && small <= 'z') ||
                      (small >= '0' && small <= '9') || (byte & 0x80);
    if (kept && result.size < sizeof result.letters) {
      result.letters[result.size++] = small;
    }
  }
  return result;
}

// Where the column `item` names is: a title, or a number from 1; false if
// none.
bool find_column(const std::string_view* titles, std::size_t title_count,
                 std::string_view item, std::size_t& column) {
  item = trimmed(item);
  for (std::size_t at = 0; at < title_count; ++at) {
    if (same_ignoring_case(trimmed(titles[at]), item)) {
      column = at;
      return true;
    }
  }
  if (item.empty() || item.size() > 6) return false;
  std::size_t number = 0;
  for (const char byte : item) {
    if (byte < '0' || byte > '9') return false;
    number = number * 10 + static_cast<std::size_t>(byte - '0');
  }
  if (number < 1 || number > title_count) return false;
  column = number - 1;
  return true;
}

// The columns that `wanted` names, one or several after commas; a title that
// holds a comma is taken whole first.
bool find_name_columns(const std::string_view* titles, std::size_t title_count,
                       std::string_view wanted, column_choice& choice,
                       column_fault& fault) {
  choice.name_column_count = 0;
  if (find_column(titles, title_count, wanted, choice.name_columns[0])) {
    choice.name_column_count = 1;
    return true;
  }
  for (;;) {
    const std::size_t comma = wanted.find(',');
    const std::string_view item(
        wanted.data(), comma == std::string_view::npos ? wanted.size() : comma);
    if (choice.name_column_count == most_name_columns ||
        !find_column(titles, title_count, item,
                     choice.name_columns[choice.name_column_count])) {
      fault = {true, trimmed(item)};
      return false;
    }
    ++choice.name_column_count;
    if (comma == std::string_view::npos) return true;
    wanted.remove_prefix(comma + 1);
  }
}

// The titles that name a whole name, and the parts of one in their order:
// first, middle, last.
constexpr std::string_view whole_name_titles[] = {"name", "fullname"};
constexpr std::string_view name_part_titles[3][3] = {
    {"firstname", "givenname", "forename"},
    {"middlename", "", ""},
    {"lastname", "surname", "familyname"},
};

// The name's columns when the user named none.
void default_name_columns(const std::string_view* titles,
                          std::size_t title_count, column_choice& choice) {
  for (std::size_t at = 0; at < title_count; ++at) {
    const plain_title title = plain(titles[at]);
    for (const std::string_view whole : whole_name_titles) {
      if (title.view() == whole) {
        choice.name_columns[0] = at;
        choice.name_column_count = 1;
        return;
      }
    }
  }
  choice.name_column_count = 0;
  for (const auto& part : name_part_titles) {
    for (std::size_t at = 0; at < title_count; ++at) {
      const plain_title title = plain(titles[at]);
      bool found = false;
      for (const std::string_view name : part) {
        found = found || (!name.empty() && title.view() == name);
      }
      if (found) {
        choice.name_columns[choice.name_column_count++] = at;
        break;
      }
    }
  }
  if (choice.name_column_count == 0) {
    choice.name_columns[0] = 0;
    choice.name_column_count = 1;
  }
}

// The titles of a date column besides those that hold "birth".
constexpr std::string_view date_titles[] = {"dob", "born", "date"};

// The date's column when the user named none, if any.
void default_date_column(const std::string_view* titles,
                         std::size_t title_count, column_choice& choice) {
  for (std::size_t at = 0; at < title_count; ++at) {
    const plain_title title = plain(titles[at]);
    bool found = title.view().find("birth") != std::string_view::npos;
    for (const std::string_view date : date_titles) {
      found = found || title.view() == date;
    }
    if (found) {
      choice.has_date_column = true;
      choice.date_column = at;
      return;
    }
  }
}

}  // namespace

bool choose_columns(const std::string_view* titles, std::size_t title_count,
                    std::string_view name_spec, std::string_view date_spec,
                    column_choice& choice, column_fault& fault) {
  choice = {};
  if (name_spec.empty()) {
    default_name_columns(titles, title_count, choice);
  } else if (!find_name_columns(titles, title_count, name_spec, choice,
                                fault)) {
    return false;
  }
  if (date_spec.empty()) {
    default_date_column(titles, title_count, choice);
  } else if (find_column(titles, title_count, date_spec, choice.date_column)) {
    choice.has_date_column = true;
  } else {
    fault = {false, trimmed(date_spec)};
    return false;
  }
  return true;
}

std::size_t join_name(const std::string_view* fields, std::size_t field_count,
                      const column_choice& choice, char* to, std::size_t room) {
  std::size_t size = 0;
  for (std::size_t part = 0; part < choice.name_column_count; ++part) {
    const std::size_t column = choice.name_columns[part];
    const std::string_view field =
        column < field_count ? fields[column] : std::string_view();
    if (field.empty()) continue;
    if (size > 0 && size < room) to[size] = ' ';
    size += size > 0;
    if (size < room) {
      std::memcpy(to + size, field.data(),
                  field.size() < room - size ? field.size() : room - size);
    }
    size += field.size();
  }
  return size;
}

}  // namespace numerology::internal
