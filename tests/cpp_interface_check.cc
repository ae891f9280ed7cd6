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

// The C table's bytes for `list`, fed at once.
std::string c_table(std::string_view list, std::uint32_t flags) {
  std::string state(numerology_table_size() + 8, '\0');
  auto* table = reinterpret_cast<numerology_table*>(
      (reinterpret_cast<std::uintptr_t>(&state[0]) + 7) & ~std::uintptr_t{7});
  numerology_table_start(table, flags);
  std::string out(NUMEROLOGY_LONGEST_ROW * 4, '\0');
  std::string bytes;
  std::size_t written = 0;
  std::size_t taken = 0;
  std::int64_t rows = 0;
  for (;;) {
    const int result =
        numerology_table_rows(table, &out[0], out.size(), &written, &rows);
    bytes.append(out.data(), written);
    if (result == NUMEROLOGY_END) return bytes;
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      numerology_table_feed(table, list.data(), list.size(), 1, &taken);
    }
  }
}

// The C++ table's bytes and faults for `list`.
std::string cpp_table(std::string_view list, std::uint32_t flags,
                      std::string& faults) {
  numerology::table table(flags);
  expect(bool(table.start()), "the table starts");
  std::string out(NUMEROLOGY_LONGEST_ROW * 4, '\0');
  std::string bytes;
  for (;;) {
    const numerology::table::rows_written written =
        table.rows(&out[0], out.size());
    bytes.append(out.data(), written.size);
    if (written.code == NUMEROLOGY_END) return bytes;
    if (written.code == NUMEROLOGY_NEEDS_INPUT) {
      expect(bool(table.feed(list, true)), "the table takes the list");
    } else if (written.code == NUMEROLOGY_LINE_FAULT) {
      const auto fault = table.fault();
      expect(bool(fault), "a line fault is there to ask for");
      faults += std::to_string(fault->line) + ": " +
                std::string(fault->message) + "\n";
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
  expect(refused.status.code == NUMEROLOGY_BAD_CALENDAR_DATE &&
             refused.status.message ==
                 "the calendar date is before the birth date",
         "a calendar date before the birth date is refused, and says so");
  const auto order = numerology::read_date("05/06/1990");
  expect(
      order.status.code == NUMEROLOGY_BAD_DATE &&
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
  const std::uint32_t flags = NUMEROLOGY_PROFILE | NUMEROLOGY_JSON_LINES;
  expect(cpp_table(list, flags, faults) == c_table(list, flags),
         "the table is C's");
  expect(faults.rfind("2: '1990-02-30': ", 0) == 0 &&
             faults.find("\n3: '05/06/1990': ") != std::string::npos,
         "the table's faults");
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
