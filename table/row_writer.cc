#include "table/row_writer.h"

#include <array>
#include <cstring>

#include "console/entered_string.h"
#include "console/planet_line.h"
#include "table/json_string.h"

namespace {

// One row, built whole and written with one call.
struct row_text {
  // The longest row: a JSON name of 127 escaped bytes, keys and numbers.
  char bytes[json_string_room(entered_string_size) + 256];
  std::size_t size = 0;
};

void add(row_text& row, std::string_view text) {
  if (text.empty()) return;  // its data may be null, which memcpy must not get
  std::memcpy(row.bytes + row.size, text.data(), text.size());
  row.size += text.size();
}

// Adds a number from 0 to 9999 (a total is at most 127 * 9).
void add_number(row_text& row, std::int32_t number) {
  char digits[4];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0 && count < sizeof digits);
  while (count > 0) row.bytes[row.size++] = digits[--count];
}

void add_json_string(row_text& row, std::string_view text) {
  row.size += write_json_string(text, row.bytes + row.size);
}

void write(const row_text& row, std::FILE* out) {
  std::fwrite(row.bytes, 1, row.size, out);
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
void add_csv_field(row_text& row, std::string_view field) {
  bool quoted = false;
  for (const char byte : field) {
    quoted |= needs_quotes[static_cast<unsigned char>(byte)];
  }
  if (!quoted) {
    add(row, field);
    return;
  }
  add(row, "\"");
  for (std::size_t quote = field.find('"'); quote != std::string_view::npos;
       quote = field.find('"')) {
    add(row, {field.data(), quote + 1});
    add(row, "\"");
    field.remove_prefix(quote + 1);
  }
  add(row, field);
  add(row, "\"");
}

void write_csv_row(std::FILE* out, std::string_view name,
                   const name_numbers& numbers) {
  row_text row;
  add_csv_field(row, name);
  for (const std::int32_t number :
       {numbers.chaldean_total, numbers.chaldean_number,
        numbers.pythagoras_total, numbers.pythagoras_number}) {
    add(row, ",");
    add_number(row, number);
  }
  add(row, ",");
  add(row, planet_name(numbers.chaldean_number));
  add(row, "\n");
  write(row, out);
}

void write_json_row(std::FILE* out, std::string_view name,
                    const name_numbers& numbers) {
  row_text row;
  add(row, "{\"name\":");
  add_json_string(row, name);
  add(row, ",\"chaldean_total\":");
  add_number(row, numbers.chaldean_total);
  add(row, ",\"chaldean_number\":");
  add_number(row, numbers.chaldean_number);
  add(row, ",\"pythagoras_total\":");
  add_number(row, numbers.pythagoras_total);
  add(row, ",\"pythagoras_number\":");
  add_number(row, numbers.pythagoras_number);
  add(row, ",\"planet\":");
  const std::string_view planet = planet_name(numbers.chaldean_number);
  if (planet.empty()) {
    add(row, "null");
  } else {
    add_json_string(row, planet);
  }
  add(row, "}\n");
  write(row, out);
}

}  // namespace

void write_header(std::FILE* out, table_format format) {
  if (format != table_format::csv) return;
  std::fputs(
      "name,chaldean_total,chaldean_number,pythagoras_total,"
      "pythagoras_number,planet\n",
      out);
}

void write_row(std::FILE* out, table_format format, std::string_view name,
               const name_numbers& numbers) {
  if (format == table_format::csv) {
    write_csv_row(out, name, numbers);
  } else {
    write_json_row(out, name, numbers);
  }
}
