// The C++ interface, built as C++17 against an installed library with each
// standard library (libstdc++, libc++): every call gives what the C call
// under it gives, refusals with their code and the library's message, and
// the table the C table's bytes. Exits 1, saying what differs, otherwise.
#include <cstdint>
#include <cstdio>
#include <numerology/numerology.hpp>
#include <string>
#include <string_view>

namespace {

int failures = 0;

void expect(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    ++failures;
  }
}

// The columns of a sheet, a line each: number, role's bits and title.
std::string c_columns(const numerology_table* table) {
  std::string listed;
  std::int64_t count = 0;
  numerology_table_column_count(table, &count);
  std::string title(8193, '\0');
  for (std::int64_t column = 1; column <= count; ++column) {
    std::size_t size = 0;
    std::uint32_t role = 0;
    numerology_table_column(table, column, &title[0], title.size(), &size,
                            &role);
    listed += std::to_string(column) + " " + std::to_string(role) + " " +
              title.substr(0, size) + "\n";
  }
  return listed;
}

// A fault as the tables' checks list it.
std::string fault_line(std::int64_t line, std::int64_t row,
                       std::string_view person, std::string_view message) {
  return std::to_string(line) + " " + std::to_string(row) + " '" +
         std::string(person) + "': " + std::string(message) + "\n";
}

// The C table's bytes for `list`, fed at once, its columns chosen (when not
// empty); its faults and columns in `faults`.
std::string c_table(std::string_view list, std::uint32_t flags,
                    std::string& faults, std::string_view name = {},
                    std::string_view date = {}) {
  std::string state(numerology_table_size() + 8, '\0');
  auto* table = reinterpret_cast<numerology_table*>(
      (reinterpret_cast<std::uintptr_t>(&state[0]) + 7) & ~std::uintptr_t{7});
  numerology_table_start(table, flags);
  if (!name.empty() || !date.empty()) {
    numerology_table_choose_columns(table, name.data(), name.size(),
                                    date.data(), date.size());
  }
  std::string out(NUMEROLOGY_LONGEST_SHEET_ROW, '\0');
  std::string message(NUMEROLOGY_LONGEST_SHEET_FAULT, '\0');
  char person[NUMEROLOGY_LONGEST_NAME + 1];
  std::string bytes;
  std::size_t written = 0;
  std::size_t taken = 0;
  std::int64_t rows = 0;
  for (;;) {
    const int result =
        numerology_table_rows(table, &out[0], out.size(), &written, &rows);
    bytes.append(out.data(), written);
    if (result == NUMEROLOGY_END) {
      faults += c_columns(table);
      return bytes;
    }
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      numerology_table_feed(table, list.data(), list.size(), 1, &taken);
    } else if (result == NUMEROLOGY_LINE_FAULT ||
               result == NUMEROLOGY_COLUMNS) {
      std::int64_t line = 0;
      std::int64_t row = 0;
      std::size_t size = 0;
      numerology_table_fault(table, &line, &message[0]);
      numerology_table_fault_text(table, &message[0], message.size(), &size);
      numerology_table_fault_row(table, &row, person);
      faults += fault_line(line, row, person, message.substr(0, size));
    }
  }
}

// The C++ table's bytes, faults and columns for `list`, as c_table.
std::string cpp_table(std::string_view list, std::uint32_t flags,
                      std::string& faults, std::string_view name = {},
                      std::string_view date = {}) {
  numerology::table table(flags);
  expect(bool(table.start()), "the table starts");
  if (!name.empty() || !date.empty()) {
    expect(bool(table.choose_columns(name, date)), "the columns are taken");
  }
  std::string out(NUMEROLOGY_LONGEST_SHEET_ROW, '\0');
  std::string bytes;
  for (;;) {
    const numerology::table::rows_written written =
        table.rows(&out[0], out.size());
    bytes.append(out.data(), written.size);
    if (written.code == NUMEROLOGY_END) {
      const auto count = table.column_count();
      for (std::int64_t column = 1; count && column <= *count; ++column) {
        const auto found = table.column_at(column);
        expect(bool(found), "a column is there to ask for");
        faults += std::to_string(column) + " " + std::to_string(found->role) +
                  " " + std::string(found->title) + "\n";
      }
      return bytes;
    }
    if (written.code == NUMEROLOGY_NEEDS_INPUT) {
      expect(bool(table.feed(list, true)), "the table takes the list");
    } else if (written.code == NUMEROLOGY_LINE_FAULT ||
               written.code == NUMEROLOGY_COLUMNS) {
      const auto fault = table.fault();
      expect(bool(fault), "a fault is there to ask for");
      faults += fault_line(fault->line, fault->row, fault->person,
                           fault->message);
    } else if (written.code != NUMEROLOGY_BUFFER_FULL) {
      expect(false, "the table's round gives only its results");
      return bytes;
    }
  }
}

}  // namespace

int main() {
  const std::string_view name = "Ada Lovelace";
  const numerology::date born{1815, 12, 10};
  const numerology::date on{1852, 11, 27};

  const auto person = numerology::profile_of(name, &born, &on);
  numerology_profile c_person;
  const numerology_date c_born{1815, 12, 10};
  const numerology_date c_on{1852, 11, 27};
  expect(numerology_profile_of(name.data(), name.size(), &c_born, &c_on, 0,
                               &c_person) == NUMEROLOGY_OK &&
             bool(person),
         "the profile");
  expect(person->life_path.number == c_person.life_path.number &&
             person->personal_day.number == c_person.personal_day.number &&
             person->karmic_debts.count == c_person.karmic_debt_count &&
             person->name.planet ==
                 numerology_planet(c_person.name.chaldean_number),
         "the profile's numbers are C's");

  // The report: the size needed from a null buffer, then the text.
  const auto needed =
      numerology::write_report(name, &born, &on, {}, nullptr, 0);
  expect(needed.status.code == NUMEROLOGY_BUFFER_TOO_SMALL,
         "a null buffer of capacity 0 asks for the size");
  std::string report(*needed, '\0');
  const auto written =
      numerology::write_report(name, &born, &on, {}, &report[0], *needed);
  char c_report[NUMEROLOGY_LONGEST_TEXT];
  std::size_t c_size = 0;
  numerology_report(name.data(), name.size(), &c_born, &c_on, 0, c_report,
                    sizeof c_report, &c_size);
  expect(bool(written) && report == std::string(c_report, c_size),
         "the report is C's, in a buffer of its exact size");

  // The Chaldean reading is C's, grid option and texts included, and its
  // texts stay whole in a copy.
  numerology::options grid_too;
  grid_too.grid_with_numbers = true;
  const auto reading = numerology::chaldean_of(name, &born, grid_too);
  numerology_chaldean c_reading;
  expect(numerology_chaldean_of(name.data(), name.size(), &c_born,
                                NUMEROLOGY_GRID_WITH_NUMBERS,
                                &c_reading) == NUMEROLOGY_OK &&
             bool(reading),
         "the Chaldean reading");
  const numerology::chaldean kept = *reading;
  expect(kept.name().total() == c_reading.name.total &&
             kept.name().read_as() == c_reading.name.read_as &&
             kept.name().keywords() == c_reading.name.keywords &&
             kept.destiny().number() == c_reading.destiny.number &&
             kept.destiny().planet() == c_reading.destiny.planet &&
             kept.birth().number == c_reading.birth.number &&
             kept.birth_planet() == c_reading.birth_planet &&
             kept.grid_with_numbers() &&
             kept.grid_count(1) == c_reading.grid[1] &&
             kept.grid_count(5) == c_reading.grid[5] &&
             kept.missing().count == c_reading.missing_count &&
             kept.empty_lines() == c_reading.empty_lines,
         "the Chaldean reading's numbers and texts are C's");
  std::int32_t digits[3];
  const char* line_name = numerology_grid_line(0, digits);
  const numerology::grid_line line = numerology::grid_line_at(0);
  expect(line.name == line_name && line.digits[0] == digits[0] &&
             numerology::grid_line_at(8).name.empty(),
         "the grid's lines");
  const std::string too_long(128, 'a');
  expect(
      numerology::chaldean_of(too_long).status.code == NUMEROLOGY_NAME_TOO_LONG,
      "a long name's Chaldean reading is refused");
  const auto grid_report =
      numerology::write_report(name, &born, nullptr, grid_too, nullptr, 0);
  std::size_t c_grid_size = 0;
  numerology_report(name.data(), name.size(), &c_born, nullptr,
                    NUMEROLOGY_GRID_WITH_NUMBERS, c_report, sizeof c_report,
                    &c_grid_size);
  expect(*grid_report == c_grid_size, "the report with the grid's numbers");

  // Refusals carry their code and the library's words.
  const numerology::date before{1800, 1, 1};
  const auto refused = numerology::profile_of(name, &born, &before);
  expect(refused.status.code == NUMEROLOGY_BEFORE_BIRTH &&
             refused.status.message ==
                 "the calendar date is before the birth date",
         "a calendar date before the birth date is refused, and says so");
  const auto order = numerology::read_date("05/06/1990");
  expect(
      order.status.code == NUMEROLOGY_TWO_WAY_DATE &&
          order.status.message.find("--date-order") == std::string_view::npos,
      "a date that needs an order names no program's option");
  const auto day_first =
      numerology::read_date("05/06/1990", numerology::date_order::day_first);
  expect(bool(day_first) && day_first->month == 6, "day first");
  const auto misuse =
      numerology::table(NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST);
  expect(misuse.start().code == NUMEROLOGY_MISUSE, "both orders are misuse");

  // The table's bytes are C's, and its faults come one a line.
  const std::string_view list =
      "Ada Lovelace\t1815-12-10\nAnn\t1990-02-30\nJos\xe9\t05/06/1990\n";
  std::string faults;
  std::string c_faults;
  const std::uint32_t flags = NUMEROLOGY_PROFILE | NUMEROLOGY_JSON_LINES;
  expect(cpp_table(list, flags, faults) == c_table(list, flags, c_faults) &&
             faults == c_faults,
         "the table is C's");
  expect(faults.rfind("2 0 '': '1990-02-30': ", 0) == 0 &&
             faults.find("\n3 0 '': '05/06/1990': ") != std::string::npos,
         "the table's faults");

  // Each fault says its reason as a code, not only in words.
  {
    numerology::table coded(NUMEROLOGY_PROFILE);
    std::string out(NUMEROLOGY_LONGEST_ROW, '\0');
    std::string reasons;
    for (;;) {
      const auto written = coded.rows(&out[0], out.size());
      if (written.code == NUMEROLOGY_END) break;
      if (written.code == NUMEROLOGY_NEEDS_INPUT) {
        coded.feed("Ann\t1990-02-30\nJo\t05/06/1990\n\xd0\x98\n", true);
      } else if (written.code == NUMEROLOGY_LINE_FAULT) {
        reasons += std::to_string(coded.fault()->reason) + " ";
      }
    }
    expect(reasons == std::to_string(NUMEROLOGY_BAD_DATE) + " " +
                          std::to_string(NUMEROLOGY_TWO_WAY_DATE) + " " +
                          std::to_string(NUMEROLOGY_OTHER_SCRIPT) + " ",
           "each fault's reason as a code");
  }

  // Copied cells: the C++ table takes NUMEROLOGY_CELLS as C's does.
  const std::string_view cells =
      "John\tLennon\t1940-10-09\tLiverpool\nAnn\t\tLee\t1990-02-30\n";
  const std::uint32_t cells_flags = NUMEROLOGY_CELLS | NUMEROLOGY_PROFILE;
  faults.clear();
  c_faults.clear();
  const std::string cells_bytes = cpp_table(cells, cells_flags, faults);
  expect(cells_bytes == c_table(cells, cells_flags, c_faults) &&
             faults == c_faults,
         "the cells' table is C's");
  expect(cells_bytes.find("\nJohn Lennon,") != std::string::npos &&
             faults.rfind("2 0 '': '1990-02-30': ", 0) == 0,
         "the cells' names are joined, their dates read");

  // A sheet's bytes, faults (one longer than NUMEROLOGY_LONGEST_FAULT),
  // rows, persons and columns are C's; so are a refusal of its columns and
  // the rivals it names.
  const std::string sheet = "Code;First;Last;DOB\r\nA1;Ann;Lee;" +
                            std::string(300, '9') +
                            "\r\nB2;\"Bo\r\nJo\";Ray;1990-02-30\r\n";
  struct sheet_case {
    std::uint32_t flags;
    std::string_view name;
    std::string_view date;
    std::string_view holds;  // what the faults and columns must hold
  };
  const sheet_case sheets[] = {
      {NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE, "First,Last", "DOB",
       "3 3 'Bo\\x0D\\x0AJo Ray': '1990-02-30': "},
      {NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE | NUMEROLOGY_JSON_LINES, "", "",
       "2 2 'Ann Lee': '999"},
      {NUMEROLOGY_SHEET, "Nope", "", "1 1 '': no column 'Nope' for the name"},
      {NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE, "Code", "", "\n4 2 DOB\n"},
  };
  for (const sheet_case& one : sheets) {
    std::string cpp_faults;
    c_faults.clear();
    const std::string cpp_bytes =
        cpp_table(sheet, one.flags, cpp_faults, one.name, one.date);
    expect(cpp_bytes == c_table(sheet, one.flags, c_faults, one.name,
                                one.date) &&
               cpp_faults == c_faults,
           "the sheet's table is C's");
    expect(cpp_faults.find(one.holds) != std::string::npos,
           "the sheet's faults and columns");
  }
  const std::string rivals = "Name,Full name\nAnn,Ann Lee\n";
  std::string rival_faults;
  c_faults.clear();
  expect(cpp_table(rivals, NUMEROLOGY_SHEET, rival_faults).empty() &&
             c_table(rivals, NUMEROLOGY_SHEET, c_faults).empty() &&
             rival_faults == c_faults &&
             rival_faults.find("\n1 4 Name\n2 4 Full name\n") !=
                 std::string::npos,
         "a sheet's rivals refuse it and are named");
  expect(numerology::table(0).choose_columns("Name").code ==
             NUMEROLOGY_MISUSE,
         "a list has no columns to choose");
  expect(numerology::table(0).choose_name_in_use("Alias").code ==
             NUMEROLOGY_MISUSE,
         "a list has no name in use's column to choose");
  {
    numerology::table sheet(NUMEROLOGY_SHEET | NUMEROLOGY_PROFILE);
    expect(bool(sheet.choose_name_in_use("Alias")),
           "a profile sheet takes its name in use's column");
  }
  expect(numerology::keywords(NUMEROLOGY_KEYWORDS_NUMBER,
                              person->life_path.number) ==
             numerology_keywords(NUMEROLOGY_KEYWORDS_NUMBER,
                                 c_person.life_path.number),
         "keywords");
  expect(numerology::version_number() == numerology::header_version_number,
         "the library is the header's version");
  std::printf("%d failures\n", failures);
  return failures ? 1 : 0;
}
