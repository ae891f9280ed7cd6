#include "table/row_writer.h"

#include <array>
#include <cstring>

#include "console/planet_line.h"
#include "table/json_string.h"

namespace {

char* add(char* to, std::string_view text) {
  if (text.empty()) return to;  // its data may be null, which memcpy must not get
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// Adds a number from 0 to 9999 (a total is at most 127 * 9).
char* add_number(char* to, std::int32_t number) {
  if (number >= 1000) *to++ = static_cast<char>('0' + number / 1000 % 10);
  if (number >= 100) *to++ = static_cast<char>('0' + number / 100 % 10);
  if (number >= 10) *to++ = static_cast<char>('0' + number / 10 % 10);
  *to++ = static_cast<char>('0' + number % 10);
  return to;
}

// Adds the planet of a Chaldean number in lower case: in data, "Saturn" and
// "saturn" would be two values.
char* add_planet(char* to, std::int32_t chaldean_number) {
  for (const char letter : planet_name(chaldean_number)) {
    *to++ = letter >= 'A' && letter <= 'Z'
                ? static_cast<char>(letter - 'A' + 'a')
                : letter;
  }
  return to;
}

// Maps each byte to whether a CSV field that holds it needs quotes.
constexpr std::array<bool, 256> needs_quotes = [] {
  std::array<bool, 256> table{};
  for (const char byte : {',', '"', '\r', '\n'}) {
    table[static_cast<unsigned char>(byte)] = true;
  }
  return table;
}();

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// and a quote inside is doubled.
char* add_csv_field(char* to, std::string_view field) {
  bool quoted = false;
  for (const char byte : field) {
    quoted |= needs_quotes[static_cast<unsigned char>(byte)];
  }
  if (!quoted) return add(to, field);
  *to++ = '"';
  for (const char byte : field) {
    if (byte == '"') *to++ = '"';
    *to++ = byte;
  }
  *to++ = '"';
  return to;
}

char* add_csv_row(char* to, std::string_view name,
                  const name_numbers& numbers) {
  to = add_csv_field(to, name);
  for (const std::int32_t number :
       {numbers.chaldean_total, numbers.chaldean_number,
        numbers.pythagoras_total, numbers.pythagoras_number}) {
    *to++ = ',';
    to = add_number(to, number);
  }
  *to++ = ',';
  to = add_planet(to, numbers.chaldean_number);
  *to++ = '\n';
  return to;
}

char* add_json_row(char* to, std::string_view name,
                   const name_numbers& numbers) {
  to = add(to, "{\"name\":");
  to += write_json_string(name, to);
  to = add(to, ",\"chaldean_total\":");
  to = add_number(to, numbers.chaldean_total);
  to = add(to, ",\"chaldean_number\":");
  to = add_number(to, numbers.chaldean_number);
  to = add(to, ",\"pythagoras_total\":");
  to = add_number(to, numbers.pythagoras_total);
  to = add(to, ",\"pythagoras_number\":");
  to = add_number(to, numbers.pythagoras_number);
  to = add(to, ",\"planet\":");
  if (planet_name(numbers.chaldean_number).empty()) {
    to = add(to, "null");
  } else {
    *to++ = '"';
    to = add_planet(to, numbers.chaldean_number);
    *to++ = '"';
  }
  return add(to, "}\n");
}

}  // namespace

std::size_t write_header(char* to, table_format format, bool byte_order_mark) {
  char* end = to;
  if (byte_order_mark) end = add(end, "\xEF\xBB\xBF");
  if (format == table_format::csv) {
    end = add(end,
              "name,chaldean_total,chaldean_number,pythagoras_total,"
              "pythagoras_number,planet\n");
  }
  return static_cast<std::size_t>(end - to);
}

std::size_t write_row(char* to, table_format format, std::string_view name,
                      const name_numbers& numbers) {
  char* const end = format == table_format::csv
                        ? add_csv_row(to, name, numbers)
                        : add_json_row(to, name, numbers);
  return static_cast<std::size_t>(end - to);
}
