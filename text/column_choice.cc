#include "text/column_choice.h"

#include <cstring>

#include "core/accent_folds.h"
#include "core/birth_date.h"
#include "core/utf8.h"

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
// an accented Latin letter as its base letters, so that "First Name",
// "first_name", "FirstName" and "Prénom" and "prenom" are alike. At most 31
// bytes are kept; no title the defaults look for is longer.
struct plain_title {
  char letters[32];
  std::size_t size;
  std::string_view view() const { return {letters, size}; }
};

void keep(plain_title& title, char letter) {
  if (title.size < sizeof title.letters) title.letters[title.size++] = letter;
}

plain_title plain(std::string_view title) {
  plain_title result{};
  for (std::size_t at = 0; at < title.size(); ++at) {
    const char small = lower(title[at]);
    if ((small >= 'a' && small <= 'z') || (small >= '0' && small <= '9')) {
      keep(result, small);
      continue;
    }
    if (!(title[at] & 0x80)) continue;
    const std::size_t length = utf8_length(title, at);
    const char32_t character =
        length > 0 ? utf8_character(title, at, length) : U'\0';
    const std::string_view folded =
        length > 0 ? ascii_fold(character) : std::string_view();
    if (folded.empty()) {
      keep(result, title[at]);
      continue;
    }
    for (const char letter : folded) keep(result, letter);
    at += length - 1;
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

// Titles as plain() makes them. A whole name first; then a first and a last
// name, a middle one between them; then a title that names who the row is.
constexpr std::string_view whole_name_titles[] = {"name",
                                                  "fullname",
                                                  "customername",
                                                  "clientname",
                                                  "contactname",
                                                  "personname",
                                                  "nomcomplet",
                                                  "vollername",
                                                  "vollstandigername",
                                                  "nombrecompleto",
                                                  "nomecompleto",
                                                  "volledigenaam",
                                                  "naam"};
constexpr std::string_view first_name_titles[] = {
    "firstname", "givenname", "forename", "fname", "first",
    "prenom",    "vorname",   "nombre",   "nome",  "voornaam"};
constexpr std::string_view middle_name_titles[] = {"middlename", "middle",
                                                   "middlenames"};
constexpr std::string_view last_name_titles[] = {
    "lastname", "surname",   "familyname",   "lname",    "last",
    "nom",      "nachname",  "familienname", "apellido", "apellidos",
    "cognome",  "sobrenome", "achternaam"};
constexpr std::string_view person_titles[] = {
    "customer", "client", "contact", "person", "kunde",
    "cliente",  "klant",  "nom",     "nombre", "nome"};
// A title that says birth; then a date that may be another one.
constexpr std::string_view birth_date_titles[] = {"birthdate",
                                                  "dateofbirth",
                                                  "dob",
                                                  "born",
                                                  "birth",
                                                  "birthday",
                                                  "bornon",
                                                  "geburtsdatum",
                                                  "geburtstag",
                                                  "geboren",
                                                  "datedenaissance",
                                                  "naissance",
                                                  "nele",
                                                  "nee",
                                                  "fechadenacimiento",
                                                  "fechanacimiento",
                                                  "nacimiento",
                                                  "datadinascita",
                                                  "datanascita",
                                                  "nascita",
                                                  "datadenascimento",
                                                  "datanascimento",
                                                  "nascimento",
                                                  "geboortedatum",
                                                  "geboortedag"};
constexpr std::string_view any_date_titles[] = {"date", "datum", "fecha"};
// A name one is known by beside the name at birth. Not "apelido", a
// nickname in Brazil but a surname in Portugal.
constexpr std::string_view name_in_use_titles[] = {
    "knownas",       "preferredname",   "nickname",      "nameinuse",
    "surnom",        "nomdusage",       "nomusuel",      "rufname",
    "spitzname",     "bekanntals",      "apodo",         "sobrenombre",
    "conocidocomo",  "nombrepreferido", "soprannome",    "conosciutocome",
    "nomepreferito", "alcunha",         "conhecidocomo", "nomepreferido",
    "roepnaam",      "bijnaam",         "bekendals"};

// What find_titled found: how many columns have a title of the list, and
// the first two of them.
struct titled_columns {
  std::size_t count;
  std::array<std::size_t, 2> first;
};

template <std::size_t size>
bool is_one_of(std::string_view title,
               const std::string_view (&candidates)[size]) {
  for (const std::string_view candidate : candidates) {
    if (title == candidate) return true;
  }
  return false;
}

// True if `title` says that its column holds a birth date: one of the
// titles, or a longer one that holds "birthdate" or "dateofbirth".
bool says_birth(std::string_view title) {
  return is_one_of(title, birth_date_titles) ||
         title.find("birthdate") != std::string_view::npos ||
         title.find("dateofbirth") != std::string_view::npos;
}

template <typename Test>
titled_columns find_titled(const std::string_view* titles,
                           std::size_t title_count, Test test) {
  titled_columns found{};
  for (std::size_t at = 0; at < title_count; ++at) {
    if (!test(plain(titles[at]).view())) continue;
    if (found.count < 2) found.first[found.count] = at;
    ++found.count;
  }
  return found;
}

template <std::size_t size>
titled_columns find_titled(const std::string_view* titles,
                           std::size_t title_count,
                           const std::string_view (&candidates)[size]) {
  return find_titled(titles, title_count, [&](std::string_view title) {
    return is_one_of(title, candidates);
  });
}

// Takes the one column of `found` as the name; false if there is none.
bool take_whole_name(const titled_columns& found, column_choice& choice) {
  if (found.count == 0) return false;
  if (found.count > 1) {
    choice.name_doubt = column_doubt::two_columns;
    choice.name_rivals = found.first;
    return true;
  }
  choice.name_columns[0] = found.first[0];
  choice.name_column_count = 1;
  return true;
}

// Takes the first, middle and last name's columns; false if there is no
// first and last name.
bool take_name_parts(const std::string_view* titles, std::size_t title_count,
                     column_choice& choice) {
  const titled_columns parts[3] = {
      find_titled(titles, title_count, first_name_titles),
      find_titled(titles, title_count, middle_name_titles),
      find_titled(titles, title_count, last_name_titles)};
  if (parts[0].count == 0 || parts[2].count == 0) return false;
  for (const titled_columns& part : parts) {
    if (part.count > 1) {
      choice.name_doubt = column_doubt::two_columns;
      choice.name_rivals = part.first;
      choice.name_column_count = 0;
      return true;
    }
    if (part.count == 1) {
      choice.name_columns[choice.name_column_count++] = part.first[0];
    }
  }
  return true;
}

// The name's columns when the user named none.
void default_name_columns(const std::string_view* titles,
                          std::size_t title_count, column_choice& choice) {
  if (take_whole_name(find_titled(titles, title_count, whole_name_titles),
                      choice) ||
      take_name_parts(titles, title_count, choice) ||
      take_whole_name(find_titled(titles, title_count, person_titles),
                      choice)) {
    return;
  }
  choice.name_doubt = column_doubt::no_column;
}

// The date's column when the user named none.
void default_date_column(const std::string_view* titles,
                         std::size_t title_count, column_choice& choice) {
  titled_columns found = find_titled(titles, title_count, says_birth);
  if (found.count == 0)
    found = find_titled(titles, title_count, any_date_titles);
  if (found.count == 0) {
    choice.date_doubt = column_doubt::no_column;
  } else if (found.count > 1) {
    choice.date_doubt = column_doubt::two_columns;
    choice.date_rivals = found.first;
  } else {
    choice.has_date_column = true;
    choice.date_column = found.first[0];
  }
}

// The name in use's column when the user named none: one titled so that
// is not a column of the name.
void default_name_in_use_column(const std::string_view* titles,
                                std::size_t title_count,
                                column_choice& choice) {
  const auto is_name_column = [&](std::size_t column) {
    for (std::size_t part = 0; part < choice.name_column_count; ++part) {
      if (choice.name_columns[part] == column) return true;
    }
    return false;
  };
  titled_columns found{};
  for (std::size_t at = 0; at < title_count; ++at) {
    if (is_name_column(at) ||
        !is_one_of(plain(titles[at]).view(), name_in_use_titles)) {
      continue;
    }
    if (found.count < 2) found.first[found.count] = at;
    ++found.count;
  }
  if (found.count > 1) {
    choice.name_in_use_doubt = column_doubt::two_columns;
    choice.name_in_use_rivals = found.first;
  } else if (found.count == 1) {
    choice.has_name_in_use_column = true;
    choice.name_in_use_column = found.first[0];
  }
}

}  // namespace

bool choose_columns(const std::string_view* titles, std::size_t title_count,
                    std::string_view name_spec, std::string_view date_spec,
                    column_choice& choice, column_fault& fault,
                    std::string_view name_in_use_spec) {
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
  if (name_in_use_spec.empty()) {
    default_name_in_use_column(titles, title_count, choice);
  } else if (find_column(titles, title_count, name_in_use_spec,
                         choice.name_in_use_column)) {
    choice.has_name_in_use_column = true;
  } else {
    fault = {false, trimmed(name_in_use_spec), true};
    return false;
  }
  return true;
}

bool is_date_title(std::string_view title) {
  const plain_title plain_one = plain(title);
  return says_birth(plain_one.view()) ||
         is_one_of(plain_one.view(), any_date_titles);
}

bool is_name_title(std::string_view title) {
  return is_one_of(plain(title).view(), whole_name_titles);
}

bool reads_as_sheet_titles(std::string_view line) {
  for (const char separator : {',', ';'}) {
    if (line.find(separator) == std::string_view::npos) continue;
    for (std::string_view rest = line;;) {
      const std::size_t end = rest.find(separator);
      const plain_title title = plain(
          {rest.data(), end == std::string_view::npos ? rest.size() : end});
      const std::string_view field = title.view();
      if (says_birth(field) || is_one_of(field, any_date_titles) ||
          is_one_of(field, whole_name_titles) ||
          is_one_of(field, first_name_titles) ||
          is_one_of(field, last_name_titles) ||
          is_one_of(field, person_titles)) {
        return true;
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  return false;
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
