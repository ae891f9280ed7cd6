#include "text/timeline.h"

#include <cstring>

#include "core/decimal.h"

namespace numerology::internal {

namespace {

char* add(char* to, std::string_view text) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

char* add_number(char* to, std::int32_t number) {
  return write_decimal(static_cast<unsigned long long>(number), to);
}

// `number` right-aligned in `width` columns.
char* add_aligned(char* to, std::int32_t number, std::size_t width) {
  char digits[longest_decimal];
  const auto size =
      static_cast<std::size_t>(add_number(digits, number) - digits);
  for (std::size_t pad = size; pad < width; ++pad) *to++ = ' ';
  return add(to, {digits, size});
}

// " → 13 → 4": the steps of a reduction.
char* add_steps(char* to, const reduction& number) {
  for (std::int32_t step = 0; step < number.step_count; ++step) {
    to = add(to, " \u2192 ");
    to = add_number(to, number.steps[step]);
  }
  return to;
}

// The column where the personal year goes, in characters.
constexpr std::size_t personal_year_column = 42;

}  // namespace

std::size_t write_year_heading(char* to) {
  const std::string_view heading =
      "Year  Age  Transits = essence             Personal year\n";
  return static_cast<std::size_t>(add(to, heading) - to);
}

std::size_t write_year_line(char* to, const year_forecast& year) {
  char* end = add_number(to, year.year);
  end = add_aligned(end, year.age, 9 - static_cast<std::size_t>(end - to));
  end = add(end, "  ");
  std::size_t arrows = 0;  // of three bytes and one column each
  if (year.has_essence) {
    for (std::size_t plane = 0; plane < 3; ++plane) {
      const transit& letter = year.essence.transits[plane];
      if (plane > 0) end = add(end, " + ");
      *end++ = letter.letter;
      *end++ = ' ';
      end = add_number(end, letter.value);
    }
    end = add(end, " = ");
    end = add_number(end, year.essence.essence.total);
    end = add_steps(end, year.essence.essence);
    arrows = static_cast<std::size_t>(year.essence.essence.step_count);
  } else {
    end = add(end, "no transits: no last name");
  }
  const std::size_t columns = static_cast<std::size_t>(end - to) - 2 * arrows;
  for (std::size_t column = columns; column < personal_year_column; ++column) {
    *end++ = ' ';
  }
  if (columns >= personal_year_column) *end++ = ' ';
  end = add_number(end, year.personal_year.number);
  *end++ = '\n';
  return static_cast<std::size_t>(end - to);
}

namespace {

char* add_transit(char* to, std::string_view key, const transit& letter,
                  std::int32_t birth_year) {
  to = add(to, key);
  to = add(to, "{\"letter\":\"");
  *to++ = letter.letter;
  to = add(to, "\",\"worth\":");
  to = add_number(to, letter.value);
  to = add(to, ",\"from_age\":");
  to = add_number(to, letter.from_age);
  to = add(to, ",\"to_age\":");
  to = add_number(to, letter.to_age);
  to = add(to, ",\"from_year\":");
  to = add_number(to, birth_year + letter.from_age);
  to = add(to, ",\"to_year\":");
  to = add_number(to, birth_year + letter.to_age);
  *to++ = '}';
  return to;
}

}  // namespace

std::size_t write_essence_json(char* to, bool known, const essence_year& year,
                               std::int32_t birth_year) {
  if (!known) {
    return static_cast<std::size_t>(
        add(to, "\"transits\":null,\"essence\":null") - to);
  }
  char* end = add_transit(to, "\"transits\":{\"physical\":", year.transits[0],
                          birth_year);
  end = add_transit(end, ",\"mental\":", year.transits[1], birth_year);
  end = add_transit(end, ",\"spiritual\":", year.transits[2], birth_year);
  end = add(end, "},\"essence\":{\"total\":");
  end = add_number(end, year.essence.total);
  end = add(end, ",\"number\":");
  end = add_number(end, year.essence.number);
  *end++ = '}';
  return static_cast<std::size_t>(end - to);
}

std::size_t write_year_json(char* to, const year_forecast& year) {
  char* end = add(to, "{\"year\":");
  end = add_number(end, year.year);
  end = add(end, ",\"age\":");
  end = add_number(end, year.age);
  *end++ = ',';
  end += write_essence_json(end, year.has_essence, year.essence,
                            year.year - year.age);
  end = add(end, ",\"personal_year\":");
  end = add_number(end, year.personal_year.number);
  *end++ = '}';
  return static_cast<std::size_t>(end - to);
}

std::size_t write_year_before_birth(char* to, std::int32_t year) {
  char* end = add_number(to, year);
  end = add(end, "   before the birth year\n");
  return static_cast<std::size_t>(end - to);
}

std::size_t write_years_json_start(char* to, std::string_view name,
                                   const birth_date& born) {
  char* end = add(to, "{\"name\":");
  end += write_json_string(name, end);
  end = add(end, ",\"birth_date\":\"");
  write_birth_date(born, end);
  end += birth_date_size;
  end = add(end, "\",\"years\":[");
  return static_cast<std::size_t>(end - to);
}

std::size_t write_year_before_birth_json(char* to, std::int32_t year) {
  char* end = add(to, "{\"year\":");
  end = add_number(end, year);
  end = add(end,
            ",\"age\":null,\"transits\":null,\"essence\":null,"
            "\"personal_year\":null}");
  return static_cast<std::size_t>(end - to);
}

}  // namespace numerology::internal
