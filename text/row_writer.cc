#include "text/row_writer.h"

#include <array>
#include <cstring>

#include "core/byte_words.h"
#include "core/chaldean.h"
#include "core/decimal.h"
#include "core/planets.h"
#include "core/utf8.h"
#include "text/json_string.h"

namespace numerology::internal {

namespace {

char* add(char* to, std::string_view text) {
  if (text.empty())
    return to;  // its data may be null, which memcpy must not get
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// As add, for a name: a few bytes, which copies of a fixed size (plain moves)
// take faster than a call to memcpy, whose musl version starts slowly.
char* add_name(char* to, std::string_view name) {
  const char* const from = name.data();
  const std::size_t size = name.size();
  if (size < 8) return add(to, name);
  if (size <= 16) {  // most names: two copies that may overlap, no loop
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
    return to + size;
  }
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(to + at, from + at, 8);
  }
  std::memcpy(to + size - 8, from + size - 8, 8);  // the last 8, overlapping
  return to + size;
}

// Every number a row holds as a CSV field, a comma and its decimal digits,
// in the first bytes of a word whose last byte counts the digits: a total
// is at most 127 * 9, and a reduced number at most 33. Written as one word,
// a copy of a fixed size, of which only the field's bytes count.
constexpr std::size_t largest_total = longest_name * 9;
constexpr int digit_count_shift = 56;
constexpr std::array<std::uint64_t, largest_total + 1> number_fields = [] {
  std::array<std::uint64_t, largest_total + 1> fields{};
  for (std::uint64_t number = 0; number <= largest_total; ++number) {
    std::uint64_t field = ',';
    std::uint64_t size = 0;
    for (std::uint64_t power = 1000; power > 1; power /= 10) {
      if (number >= power) {
        field |= ('0' + number / power % 10) << 8 * ++size;
      }
    }
    field |= ('0' + number % 10) << 8 * ++size;
    fields[number] = field | size << digit_count_shift;
  }
  return fields;
}();

// Writes a number's digits, and 8 bytes at most.
char* add_number(char* to, std::int32_t number) {
  const std::uint64_t field = number_fields[static_cast<std::size_t>(number)];
  const std::uint64_t digits = field >> 8;
  std::memcpy(to, &digits, sizeof digits);
  return to + (field >> digit_count_shift);
}

// Writes a comma and a number's digits, and 8 bytes at most.
char* add_number_field(char* to, std::int32_t number) {
  const std::uint64_t field = number_fields[static_cast<std::size_t>(number)];
  std::memcpy(to, &field, sizeof field);
  return to + 1 + (field >> digit_count_shift);
}

// The planet of a Chaldean number, by the school of `person` if not null.
char* add_planet(char* to, std::int32_t chaldean_number,
                 const profile* person) {
  if (person && person->rules.planets != planets_rule::cheiro) {
    return add(to, ruling_planet(chaldean_number, person->rules.planets));
  }
  const lower_case_planet& planet = lower_case_planets[chaldean_number];
  std::memcpy(to, planet.letters,
              sizeof planet.letters);  // a fixed size is cheaper
  return to + planet.size;
}

// The bytes that make a spreadsheet take a cell for a formula and run it
// (CSV injection) when it begins with one: =, +, -, @, a tab or a carriage
// return.
constexpr std::array<bool, 256> formula_starts = [] {
  std::array<bool, 256> starts{};
  for (const char byte : {'=', '+', '-', '@', '\t', '\r'}) {
    starts[static_cast<unsigned char>(byte)] = true;
  }
  return starts;
}();

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// True if `text` is a plain number: a sign, digits with one decimal point
// or comma among them, and an exponent ("-12.50", "+3", "1e5"), which a
// spreadsheet reads as that number and never runs.
[[gnu::noinline]] bool is_plain_number(std::string_view text) {
  std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (is_digit(text[at])) {
      ++digits;
    } else if ((text[at] == '.' || text[at] == ',') && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] | 0x20) == 'e') {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size()) return false;
    while (at < text.size() && is_digit(text[at])) ++at;
  }
  return at == text.size();
}

// True if a spreadsheet would take a cell that begins with `name` for a
// formula: it begins like one and is not a plain number.
bool starts_like_formula(std::string_view name) {
  return !name.empty() && formula_starts[static_cast<unsigned char>(name[0])] &&
         !is_plain_number(name);
}

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// and a quote inside is doubled. A name that starts like a formula gets a '
// before it, inside the quotes, so that a spreadsheet takes it as text.
// Inlined: a list's row is a few bytes, and a call costs as much.
[[gnu::always_inline]] inline char* add_csv_field(char* to,
                                                  const row_name& field) {
  const bool guarded = starts_like_formula(field.bytes);
  if (!field.needs_quotes) {
    if (guarded) *to++ = '\'';
    return add_name(to, field.bytes);
  }
  *to++ = '"';
  if (guarded) *to++ = '\'';
  for (const char byte : field.bytes) {
    if (byte == '"') *to++ = '"';
    *to++ = byte;
  }
  *to++ = '"';
  return to;
}

char* add_date(char* to, const birth_date& date) {
  write_birth_date(date, to);
  return to + birth_date_size;
}

// The text of a list of values, as a CSV column writes it: "2 4 7 9".
struct list_text {
  char text[24];
  std::size_t size;
};

// Maps a set of values, bit b for the value first + b, to its text.
template <std::size_t size>
constexpr std::array<list_text, size> list_texts(std::int32_t first) {
  std::array<list_text, size> texts{};
  for (std::size_t set = 0; set < size; ++set) {
    list_text& list = texts[set];
    for (std::size_t bit = 0; (std::size_t{1} << bit) <= set; ++bit) {
      if ((set >> bit & 1) == 0) continue;
      if (list.size > 0) list.text[list.size++] = ' ';
      const auto value = static_cast<std::int32_t>(first + bit);
      if (value >= 10)
        list.text[list.size++] = static_cast<char>('0' + value / 10);
      list.text[list.size++] = static_cast<char>('0' + value % 10);
    }
  }
  return texts;
}

// The lists of worths 1 to 9 (hidden passion, karmic lessons) and of karmic
// debts 13 to 19, looked up whole: a row has three.
constexpr auto worth_lists = list_texts<512>(1);
constexpr auto debt_lists = list_texts<128>(13);

char* add_list(char* to, const list_text& list) {
  std::memcpy(to, list.text, sizeof list.text);  // a fixed size is cheaper
  return to + list.size;
}

// The profile columns. A list is written as "2 4 7 9" and a debt alone
// ("13", never "13/4"): no spreadsheet takes either for a date.
char* add_csv_profile(char* to, const profile& person) {
  for (const reduction* number :
       {&person.expression, &person.heart, &person.personality}) {
    to = add_number_field(to, number->number);
  }
  *to++ = ',';
  to = add_list(to, worth_lists[person.hidden_passion.set >> 1 & 0x1FF]);
  *to++ = ',';
  to = add_list(to, worth_lists[person.karmic_lessons.set >> 1 & 0x1FF]);
  *to++ = ',';
  to = add_list(to, debt_lists[person.karmic_debts.set >> 13 & 0x7F]);
  if (!person.has_birth_date) return add(to, ",,,,,,");
  *to++ = ',';
  to = add_date(to, person.date);
  for (const reduction* number :
       {&person.life_path, &person.birthday, &person.maturity}) {
    to = add_number_field(to, number->number);
  }
  const chaldean_masters_rule masters = person.rules.chaldean_masters;
  to = add_number_field(to, birth_number_of(person.date, masters));
  return add_number_field(to, destiny_number_of(person.date, masters));
}

// The numbers' columns of a row, each after its comma, and the profile's if
// `person` is not null.
[[gnu::always_inline]] inline char* add_csv_numbers(char* to,
                                                    const name_numbers& numbers,
                                                    const profile* person) {
  for (const std::int32_t number :
       {numbers.chaldean_total, numbers.chaldean_number,
        numbers.pythagoras_total, numbers.pythagoras_number}) {
    to = add_number_field(to, number);
  }
  *to++ = ',';
  to = add_planet(to, numbers.chaldean_number, person);
  if (person) to = add_csv_profile(to, *person);
  return to;
}

char* add_csv_row(char* to, const row_name& name, const name_numbers& numbers,
                  const profile* person) {
  to = add_csv_numbers(add_csv_field(to, name), numbers, person);
  *to++ = '\n';
  return to;
}

char* add_json_list(char* to, const value_list& list) {
  *to++ = '[';
  for (std::int32_t index = 0; index < list.count; ++index) {
    if (index > 0) *to++ = ',';
    to = add_number(to, list.values[index]);
  }
  *to++ = ']';
  return to;
}

char* add_json_profile(char* to, const profile& person) {
  to = add(to, ",\"expression\":");
  to = add_number(to, person.expression.number);
  to = add(to, ",\"heart\":");
  to = add_number(to, person.heart.number);
  to = add(to, ",\"personality\":");
  to = add_number(to, person.personality.number);
  to = add(to, ",\"hidden_passion\":");
  to = add_json_list(to, person.hidden_passion);
  to = add(to, ",\"karmic_lessons\":");
  to = add_json_list(to, person.karmic_lessons);
  to = add(to, ",\"karmic_debt\":");
  to = add_json_list(to, person.karmic_debts);
  if (!person.has_birth_date) {
    return add(to,
               ",\"birth_date\":null,\"life_path\":null,\"birthday\":null,"
               "\"maturity\":null,\"birth_number\":null,"
               "\"destiny_number\":null");
  }
  to = add(to, ",\"birth_date\":\"");
  to = add_date(to, person.date);
  to = add(to, "\",\"life_path\":");
  to = add_number(to, person.life_path.number);
  to = add(to, ",\"birthday\":");
  to = add_number(to, person.birthday.number);
  to = add(to, ",\"maturity\":");
  to = add_number(to, person.maturity.number);
  const chaldean_masters_rule masters = person.rules.chaldean_masters;
  to = add(to, ",\"birth_number\":");
  to = add_number(to, birth_number_of(person.date, masters));
  to = add(to, ",\"destiny_number\":");
  return add_number(to, destiny_number_of(person.date, masters));
}

// A count of any size, such as a line number.
char* add_count(char* to, long long count) {
  return write_decimal(static_cast<unsigned long long>(count), to);
}

// The numbers' keys of a JSON object, and the profile's if `person` is not
// null.
char* add_json_numbers(char* to, const name_numbers& numbers,
                       const profile* person) {
  to = add(to, ",\"chaldean_total\":");
  to = add_number(to, numbers.chaldean_total);
  to = add(to, ",\"chaldean_number\":");
  to = add_number(to, numbers.chaldean_number);
  to = add(to, ",\"pythagoras_total\":");
  to = add_number(to, numbers.pythagoras_total);
  to = add(to, ",\"pythagoras_number\":");
  to = add_number(to, numbers.pythagoras_number);
  to = add(to, ",\"planet\":");
  if (numbers.chaldean_number == 0) {
    to = add(to, "null");
  } else {
    *to++ = '"';
    to = add_planet(to, numbers.chaldean_number, person);
    *to++ = '"';
  }
  if (person) to = add_json_profile(to, *person);
  return to;
}

char* add_json_row(char* to, const row_name& name, const name_numbers& numbers,
                   const profile* person, long long line) {
  *to++ = '{';
  if (line > 0) {
    to = add_count(add(to, "\"line\":"), line);
    *to++ = ',';
  }
  to = add(to, "\"name\":");
  to += write_json_string(name.bytes, to);
  to = add_json_numbers(to, numbers, person);
  return add(to, "}\n");
}

// The bytes that a CSV field must quote (RFC 4180): a comma, a quote, a
// carriage return and a line feed.
constexpr std::array<bool, 256> is_quoted = [] {
  std::array<bool, 256> quoted{};
  for (const char byte : {',', '"', '\r', '\n'}) {
    quoted[static_cast<unsigned char>(byte)] = true;
  }
  return quoted;
}();
static_assert(
    [] {
      for (int byte = 0; byte < 256; ++byte) {
        if (is_quoted[byte] && (byte >= '-' || byte == ' ')) return false;
      }
      return true;
    }(),
    "name_of_line looks closer only at bytes below '-' but the space");

// Marks the bytes of `word` that a CSV field must quote, when it holds a
// byte below '-', as they all are and few bytes of a field are but spaces.
inline std::uint64_t quoted_bytes(std::uint64_t word) {
  if (bytes_below(word, '-') == 0) [[likely]]
    return 0;
  return bytes_equal(word, ',') | bytes_equal(word, '"') |
         bytes_equal(word, '\r') | bytes_equal(word, '\n');
}

// True if a CSV field of `text` needs quotes: eight bytes a step.
bool needs_quotes(std::string_view text) {
  const std::size_t size = text.size();
  if (size < 8) {
    bool quotes = false;
    for (const char byte : text)
      quotes |= is_quoted[static_cast<unsigned char>(byte)];
    return quotes;
  }
  std::uint64_t marks = 0;
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    marks |= quoted_bytes(load_word(text.data() + at));
  }
  // The last eight bytes, which may overlap those before.
  return (marks | quoted_bytes(load_word(text.data() + size - 8))) != 0;
}

}  // namespace

std::size_t write_header(char* to, table_format format, bool byte_order_mark,
                         bool with_profile) {
  char* end = to;
  if (byte_order_mark) end = add(end, "\xEF\xBB\xBF");
  if (format == table_format::csv) {
    end = add(end,
              "name,chaldean_total,chaldean_number,pythagoras_total,"
              "pythagoras_number,planet");
    if (with_profile) {
      end = add(end,
                ",expression,heart,personality,hidden_passion,"
                "karmic_lessons,karmic_debt,birth_date,life_path,birthday,"
                "maturity,birth_number,destiny_number");
    }
    *end++ = '\n';
  }
  return static_cast<std::size_t>(end - to);
}

row_name name_of_line(std::string_view line) {
  // Eight bytes a step: a name is a few words long. Only the bytes below
  // '-' other than a space are looked at closer, as few are: every byte
  // that ends a name or needs quotes is one.
  std::uint64_t highs = 0;
  bool quotes = false;
  std::size_t end = line.size();
  // Looks at the bytes `valid` of eight, `word`, from `at`; true if the
  // name ends among them.
  const auto ends_in = [&](std::uint64_t word, std::uint64_t valid,
                           std::size_t at) {
    highs |= word;
    const std::uint64_t marks =
        bytes_below(word, '-') & ~bytes_equal(word, ' ') & valid;
    if (marks == 0) return false;
    const std::uint64_t ends =
        marks & (zero_bytes(word) | bytes_equal(word, '\t'));
    // The marked bytes of the name, before its end if it ends here.
    for (std::uint64_t name_marks = ends != 0 ? marks & ((ends & -ends) - 1)
                                              : marks;
         name_marks != 0; name_marks &= name_marks - 1) {
      quotes |= is_quoted[word >> 8 * first_marked(name_marks) & 0xFF];
    }
    if (ends == 0) return false;
    end = at + first_marked(ends);
    return true;
  };
  if (line.size() < 8) {
    ends_in(load_short_word(line.data(), line.size()), first_bytes(line.size()),
            0);
    return {{line.data(), end}, quotes, (highs & top_bits) != 0};
  }
  for (std::size_t at = 0; at + 8 < line.size(); at += 8) {
    if (!ends_in(load_word(line.data() + at), top_bits, at)) continue;
    // The rest of the line, after the name, only for its bytes past ASCII.
    return {
        {line.data(), end},
        quotes,
        (highs & top_bits) != 0 || has_byte_above_ascii(line.substr(at + 8))};
  }
  // The last eight bytes, which may overlap those before them: a byte
  // looked at twice tells nothing new, and ended no name the first time.
  ends_in(load_word(line.data() + line.size() - 8), top_bits, line.size() - 8);
  return {{line.data(), end}, quotes, (highs & top_bits) != 0};
}

std::size_t write_row(char* to, table_format format, const row_name& name,
                      const name_numbers& numbers, const profile* person,
                      long long line) {
  char* const end = format == table_format::csv
                        ? add_csv_row(to, name, numbers, person)
                        : add_json_row(to, name, numbers, person, line);
  return static_cast<std::size_t>(end - to);
}

namespace {

// The numbers' columns, empty, then the profile's of a person whose name
// was not counted: those of the birth date alone.
char* add_csv_uncounted(char* to, const profile* person) {
  to = add(to, ",,,,,");
  if (!person) return to;
  to = add(to, ",,,,,,");
  if (!person->has_birth_date) return add(to, ",,,,,,");
  *to++ = ',';
  to = add_date(to, person->date);
  to = add_number_field(to, person->life_path.number);
  to = add_number_field(to, person->birthday.number);
  to = add(to, ",");  // the maturity needs the name's expression
  const chaldean_masters_rule masters = person->rules.chaldean_masters;
  to = add_number_field(to, birth_number_of(person->date, masters));
  return add_number_field(to, destiny_number_of(person->date, masters));
}

char* add_json_uncounted(char* to, const profile* person) {
  to = add(to,
           ",\"chaldean_total\":null,\"chaldean_number\":null,"
           "\"pythagoras_total\":null,\"pythagoras_number\":null,"
           "\"planet\":null");
  if (!person) return to;
  to = add(to,
           ",\"expression\":null,\"heart\":null,\"personality\":null,"
           "\"hidden_passion\":null,\"karmic_lessons\":null,"
           "\"karmic_debt\":null");
  if (!person->has_birth_date) {
    return add(to,
               ",\"birth_date\":null,\"life_path\":null,\"birthday\":null,"
               "\"maturity\":null,\"birth_number\":null,"
               "\"destiny_number\":null");
  }
  to = add(to, ",\"birth_date\":\"");
  to = add_date(to, person->date);
  to = add(to, "\",\"life_path\":");
  to = add_number(to, person->life_path.number);
  to = add(to, ",\"birthday\":");
  to = add_number(to, person->birthday.number);
  const chaldean_masters_rule masters = person->rules.chaldean_masters;
  to = add(to, ",\"maturity\":null,\"birth_number\":");
  to = add_number(to, birth_number_of(person->date, masters));
  to = add(to, ",\"destiny_number\":");
  return add_number(to, destiny_number_of(person->date, masters));
}

}  // namespace

std::size_t write_uncounted_row(char* to, table_format format,
                                const row_name& name, const profile* person,
                                long long line) {
  char* end = to;
  if (format == table_format::csv) {
    end = add_csv_uncounted(add_csv_field(end, name), person);
  } else {
    end = line > 0 ? add_count(add(end, "{\"line\":"), line) : add(end, "{");
    end = add(end, line > 0 ? ",\"name\":" : "\"name\":");
    end += write_json_string(name.bytes, end);
    end = add_json_uncounted(end, person);
    end = add(end, "}");
  }
  *end++ = '\n';
  return static_cast<std::size_t>(end - to);
}

namespace {

constexpr std::string_view number_titles =
    ",chaldean_total,chaldean_number,pythagoras_total,pythagoras_number,"
    "planet";
constexpr std::string_view profile_titles =
    ",expression,heart,personality,hidden_passion,karmic_lessons,"
    "karmic_debt,birth_date,life_path,birthday,maturity,birth_number,"
    "destiny_number";
constexpr std::string_view minor_titles =
    ",minor_expression,minor_heart,minor_personality";

// The minor numbers' columns of `row`, each after its comma: empty without
// a name in use or without the row's numbers.
char* add_csv_minor(char* to, const sheet_row& row) {
  if (!row.with_minor) return to;
  if (!row.numbers || !row.minor) return add(to, ",,,");
  for (const reduction* number :
       {&row.minor->expression, &row.minor->heart, &row.minor->personality}) {
    to = add_number_field(to, number->number);
  }
  return to;
}

// The minor numbers of `row` in JSON, as numerology-profile's --json gives
// them: "name_in_use" and "minor", each null without a name in use.
char* add_json_minor(char* to, const sheet_row& row, std::string_view in_use) {
  if (!row.with_minor) return to;
  to = add(to, ",\"name_in_use\":");
  if (in_use.empty()) {
    to = add(to, "null");
  } else {
    to += write_json_string(in_use, to);
  }
  if (!row.numbers || !row.minor) return add(to, ",\"minor\":null");
  to = add(to, ",\"minor\":{\"expression\":");
  to = add_number(to, row.minor->expression.number);
  to = add(to, ",\"heart\":");
  to = add_number(to, row.minor->heart.number);
  to = add(to, ",\"personality\":");
  to = add_number(to, row.minor->personality.number);
  *to++ = '}';
  return to;
}

// A field of a sheet, any bytes, as CSV with `separator`.
char* add_sheet_field(char* to, std::string_view field, char separator) {
  const bool quotes =
      needs_quotes(field) ||
      (separator != ',' && field.find(separator) != std::string_view::npos);
  return add_csv_field(to, {field, quotes, false});
}

// Writes the numbers' columns from `start` to `end` with `separator`: they
// hold no comma but those between them.
void separate_numbers(char* start, char* end, char separator) {
  if (separator == ',') return;
  for (char* at = start; at < end; ++at) {
    if (*at == ',') *at = separator;
  }
}

char* add_line_end(char* to, const sheet_form& form) {
  if (form.crlf) *to++ = '\r';
  *to++ = '\n';
  return to;
}

// True if `byte` is in `text`.
bool holds(std::string_view text, char byte) {
  return std::memchr(text.data(), byte, text.size()) != nullptr;
}

// True if the fields of row.record go out as they came, separators and
// all: none needs quotes or a guard. The record, which holds no quote nor
// line break, is searched whole by the C library, which looks at many bytes
// a step: a record is tens of bytes, a field a few.
bool writes_record_as_is(const sheet_row& row) {
  const std::string_view record = row.record;
  if (record.empty() || holds(record, '\r') ||
      (row.form.separator != ',' && holds(record, ','))) {
    return false;
  }
  for (std::size_t column = 0; column < row.field_count; ++column) {
    if (starts_like_formula(row.fields[column])) return false;
  }
  return true;
}

char* add_csv_sheet_row(char* to, bool with_profile, const sheet_row& row) {
  const char separator = row.form.separator;
  if (writes_record_as_is(row)) {
    std::memcpy(to, row.record.data(), row.record.size());
    to += row.record.size();
  } else {
    for (std::size_t column = 0; column < row.title_count; ++column) {
      if (column > 0) *to++ = separator;
      if (column < row.field_count) {
        to = add_sheet_field(to, row.fields[column], separator);
      }
    }
  }
  char* const numbers = to;
  if (row.numbers) {
    to = add_csv_numbers(to, *row.numbers, with_profile ? row.person : nullptr);
    if (with_profile && !row.person) to = add(to, ",,,,,,,,,,,,");
  } else if (with_profile && row.person) {
    to = add_csv_uncounted(to, row.person);
  } else {
    to = add(to, with_profile ? ",,,,,,,,,,,,,,,,," : ",,,,,");
  }
  to = add_csv_minor(to, row);
  separate_numbers(numbers, to, separator);
  for (std::size_t column = row.title_count; column < row.field_count;
       ++column) {
    *to++ = separator;
    to = add_sheet_field(to, row.fields[column], separator);
  }
  return add_line_end(to, row.form);
}

char* add_json_sheet_row(char* to, bool with_profile, const sheet_row& row) {
  to = add_count(add(to, "{\"line\":"), row.line);
  to = add_count(add(to, ",\"row\":"), row.row);
  to = add(to, ",\"fields\":{");
  for (std::size_t column = 0; column < row.field_count; ++column) {
    if (column > 0) *to++ = ',';
    if (column < row.title_count) {
      to += write_json_string(row.titles[column], to);
    } else {
      *to++ = '"';
      to = add_count(to, static_cast<long long>(column + 1));
      *to++ = '"';
    }
    *to++ = ':';
    to += write_json_string(row.fields[column], to);
  }
  to = add(to, "},\"name\":");
  to += write_json_string(row.name, to);
  if (row.numbers) {
    to =
        add_json_numbers(to, *row.numbers, with_profile ? row.person : nullptr);
  } else if (with_profile && row.person) {
    to = add_json_uncounted(to, row.person);
    return add(add_json_minor(to, row, row.in_use), "}\n");
  } else {
    to = add(to,
             ",\"chaldean_total\":null,\"chaldean_number\":null,"
             "\"pythagoras_total\":null,\"pythagoras_number\":null,"
             "\"planet\":null");
  }
  if (with_profile && !(row.numbers && row.person)) {
    to = add(to,
             ",\"expression\":null,\"heart\":null,\"personality\":null,"
             "\"hidden_passion\":null,\"karmic_lessons\":null,"
             "\"karmic_debt\":null,\"birth_date\":null,\"life_path\":null,"
             "\"birthday\":null,\"maturity\":null,\"birth_number\":null,"
             "\"destiny_number\":null");
  }
  return add(add_json_minor(to, row, row.in_use), "}\n");
}

}  // namespace

std::size_t write_sheet_header(char* to, const std::string_view* titles,
                               std::size_t title_count, bool byte_order_mark,
                               bool with_profile, sheet_form form,
                               bool with_minor) {
  char* end = to;
  if (byte_order_mark) end = add(end, "\xEF\xBB\xBF");
  for (std::size_t column = 0; column < title_count; ++column) {
    if (column > 0) *end++ = form.separator;
    end = add_sheet_field(end, titles[column], form.separator);
  }
  char* const numbers = end;
  // A sheet without titles, an empty one, has the numbers' alone.
  end = add(end, title_count > 0 ? number_titles
                                 : std::string_view(number_titles.data() + 1,
                                                    number_titles.size() - 1));
  if (with_profile) end = add(end, profile_titles);
  if (with_minor) end = add(end, minor_titles);
  separate_numbers(numbers, end, form.separator);
  end = add_line_end(end, form);
  return static_cast<std::size_t>(end - to);
}

std::size_t write_sheet_row(char* to, table_format format, bool with_profile,
                            const sheet_row& row) {
  char* const end = format == table_format::csv
                        ? add_csv_sheet_row(to, with_profile, row)
                        : add_json_sheet_row(to, with_profile, row);
  return static_cast<std::size_t>(end - to);
}

std::size_t separate_list_rows(std::string_view rows, char separator,
                               char* to) {
  char* end = to;
  std::size_t at = 0;
  while (at < rows.size()) {
    // The name: quoted, or up to the first comma.
    std::size_t name_end = at;
    if (rows[at] == '"') {
      for (++name_end; name_end < rows.size(); ++name_end) {
        if (rows[name_end] != '"') continue;
        if (name_end + 1 < rows.size() && rows[name_end + 1] == '"') {
          ++name_end;
        } else {
          break;
        }
      }
      ++name_end;
    } else {
      while (name_end < rows.size() && rows[name_end] != ',' &&
             rows[name_end] != '\n') {
        ++name_end;
      }
    }
    const std::string_view name = rows.substr(at, name_end - at);
    const bool quote = !name.starts_with('"') &&
                       name.find(separator) != std::string_view::npos;
    if (quote) *end++ = '"';
    std::memcpy(end, name.data(), name.size());
    end += name.size();
    if (quote) *end++ = '"';
    // The numbers after it hold no comma but those between them.
    for (at = name_end; at < rows.size(); ++at) {
      const char byte = rows[at];
      *end++ = byte == ',' ? separator : byte;
      if (byte == '\n') {
        ++at;
        break;
      }
    }
  }
  return static_cast<std::size_t>(end - to);
}

}  // namespace numerology::internal
