#include "text/list_rows.h"

#include <algorithm>
#include <cstring>

#include "core/profile.h"
#include "core/utf8.h"
#include "text/column_choice.h"
#include "text/quoted.h"

namespace numerology::internal {

namespace {

// The text after the tab that ends `name` in `line`, up to the next tab.
// Plain views, not substr: the musl build links no C++ library to throw from.
std::string_view date_text_of(std::string_view line, std::string_view name) {
  // A name that ends the line has no tab after it. Else it ended at the
  // tab, most often, or at a NUL before it.
  if (name.size() == line.size()) return {};
  const std::size_t tab =
      line[name.size()] == '\t' ? name.size() : line.find('\t');
  if (tab == std::string_view::npos) return {};
  const std::string_view rest(line.data() + tab + 1, line.size() - tab - 1);
  return {rest.data(), std::min(rest.size(), rest.find('\t'))};
}

// True if what follows `name` in `line`, from the tab or NUL that ended
// it, is UTF-8.
bool is_utf8_after(std::string_view line, std::string_view name) {
  return name.size() == line.size() ||
         is_utf8({line.data() + name.size(), line.size() - name.size()});
}

// Reads the first line of a list as titles if it is: the fault sheet_titles
// when it is a sheet's, and true, or false when it is a person. Kept out of
// write_list_row, whose every other line needs none of it.
[[gnu::noinline, gnu::cold]] bool reads_as_titles(std::string_view line,
                                                  std::string_view name,
                                                  list_line& result) {
  if (name.size() < line.size()) {
    return is_name_title(name) || is_date_title(date_text_of(line, name));
  }
  if (!reads_as_sheet_titles(line)) return false;
  result = {0, line_fault::sheet_titles, line, {}, {}};
  return true;
}

// The bytes of a line's name, looked at only where the line holds a byte
// beyond ASCII.
name_bytes bytes_of_name(const row_name& name) {
  if (!name.beyond_ascii) [[likely]] {
    return {false, false};
  }
  return bytes_of(name.bytes);
}

// Writes the row of `name` with the profile's columns, the birth date read
// from `date_text`, as write_list_row, into `result`, which has no fault.
[[gnu::always_inline]] inline void write_profile_row(const list_form& form,
                                                     const row_name& name,
                                                     std::string_view date_text,
                                                     long long number, char* to,
                                                     list_line& result) {
  // No text at all is a blank date, and needs no reading.
  const date_reading reading = date_text.empty()
                                   ? date_reading{date_fault::blank, {}}
                                   : read_birth_date(date_text, form.order);
  const bool has_date = reading.fault == date_fault::none;
  if (!has_date && reading.fault != date_fault::blank) {
    result = {0, line_fault::bad_date, date_text, reading, form.order};
  }
  // A line of ASCII has no accent to fold, nor needs a look for one.
  const profile person =
      make_profile(name.bytes, form.fold_accents && name.beyond_ascii,
                   has_date ? &reading.date : nullptr, nullptr,
                   profile_detail::table, form.rules);
  if (const name_judgement judgement =
          judge_name(name.bytes, person.numbers, bytes_of_name(name));
      judgement.fault != name_fault::none) {
    if (result.fault == line_fault::none) {
      result = {0,         line_fault::nothing_counts, name.bytes, {}, {},
                judgement, form.fold_accents};
    }
    result.row_size =
        write_uncounted_row(to, form.format, name, &person, number);
    return;
  }
  result.row_size =
      write_row(to, form.format, name, person.numbers, &person, number);
}

// True if `line`, not UTF-8, is read in no code page as it is damaged
// UTF-8: then its empty row is in `to` and its fault in `result`. A line of a
// list said to be in its code page is never damaged.
[[gnu::cold]] bool is_damaged(const list_form& form, std::string_view line,
                              long long number, char* to, list_line& result) {
  if (form.legacy != legacy_lines::when_not_utf8 || !is_damaged_utf8(line)) {
    return false;
  }
  result = {write_too_long_row(form, number, to),
            line_fault::damaged_utf8,
            line,
            {},
            {}};
  return true;
}

// Joins the cells of `line` before the first that is a date into
// scratch.joined_name, of at most line.size() bytes; gives that cell's text
// in `date_text` (empty without one) and returns the name's size.
std::size_t join_cells(std::string_view line, date_order order,
                       list_scratch& scratch, std::string_view& date_text) {
  std::size_t size = 0;
  for (std::size_t from = 0; from <= line.size();) {
    const std::size_t tab = std::min(line.find('\t', from), line.size());
    const std::string_view whole(line.data() + from, tab - from);
    const std::string_view cell(whole.data(),
                                std::min(whole.size(), whole.find('\0')));
    from = tab + 1;
    if (is_date_cell(cell, order)) {
      date_text = cell;
      break;
    }
    const std::string_view part = trimmed(cell);
    if (part.empty()) continue;
    if (size > 0) scratch.joined_name[size++] = ' ';
    std::memcpy(scratch.joined_name + size, part.data(), part.size());
    size += part.size();
  }
  return size;
}

}  // namespace

bool is_date_cell(std::string_view cell, date_order order) {
  const date_fault fault = read_birth_date(cell, order).fault;
  return fault != date_fault::blank && fault != date_fault::not_a_date;
}

bool is_legacy_line(legacy_lines legacy, std::string_view line) {
  switch (legacy) {
    case legacy_lines::when_not_utf8:
      return !is_utf8(line);
    case legacy_lines::always:
      return true;
    case legacy_lines::never:
      break;
  }
  return false;
}

list_line write_list_row(const list_form& form, list_scratch& scratch,
                         std::string_view line, long long number, char* to) {
  list_line result{0, line_fault::none, {}, {}, {}};
  row_name name = name_of_line(line);
  if (number == 1 && reads_as_titles(line, name.bytes, result)) [[unlikely]] {
    return result;
  }
  // Without the profile, where accents fold, the walk that numbers the name
  // checks it as UTF-8 as well; the rest of the line is checked alone.
  const bool numbers_check = !form.profile && form.fold_accents &&
                             form.legacy == legacy_lines::when_not_utf8;
  folded_bytes found{true, {false, false}};
  name_numbers numbers =
      numbers_check ? number_folded_name(name.bytes, found) : name_numbers{};
  name_bytes& bytes = found.bytes;
  const bool legacy =
      name.beyond_ascii &&
      (numbers_check ? !found.is_utf8 || !is_utf8_after(line, name.bytes)
                     : is_legacy_line(form.legacy, line));
  if (legacy) {
    if (is_damaged(form, line, number, to, result)) return result;
    const std::size_t size =
        decode_code_page(form.page, line, scratch.decoded_line);
    if (size > static_cast<std::size_t>(longest_name)) {
      result.fault = line_fault::name_too_long;
      result.row_size = write_too_long_row(form, number, to);
      return result;
    }
    line = {scratch.decoded_line, size};
    name = name_of_line(line);
    if (numbers_check) {
      numbers = number_name(name.bytes, form.fold_accents);
      bytes = bytes_of_name(name);
    }
  }
  if (!form.profile) {
    if (!numbers_check) {
      numbers = number_name(name.bytes, form.fold_accents);
      bytes = bytes_of_name(name);
    }
    if (const name_judgement judgement = judge_name(name.bytes, numbers, bytes);
        judgement.fault != name_fault::none) [[unlikely]] {
      result = {0,         line_fault::nothing_counts, name.bytes, {}, {},
                judgement, form.fold_accents};
      result.row_size = write_uncounted_row(to, form.format, name, nullptr);
      return result;
    }
    result.row_size = write_row(to, form.format, name, numbers);
    return result;
  }
  write_profile_row(form, name, date_text_of(line, name.bytes), number, to,
                    result);
  return result;
}

list_line write_cells_row(const list_form& form, list_scratch& scratch,
                          std::string_view line, long long number, char* to) {
  if (line.find('\t') == std::string_view::npos) {
    return write_list_row(form, scratch, line, number, to);
  }
  list_line result{0, line_fault::none, {}, {}, {}};
  if (number == 1 && reads_as_titles(line, name_of_line(line).bytes, result)) {
    return result;
  }
  if (has_byte_above_ascii(line) && is_legacy_line(form.legacy, line)) {
    if (is_damaged(form, line, number, to, result)) return result;
    const std::size_t size =
        decode_code_page(form.page, line, scratch.decoded_line);
    line = {scratch.decoded_line, size};
  }
  // As a list's line: too long, once read, to be a name.
  if (line.size() > static_cast<std::size_t>(longest_name)) {
    result.fault = line_fault::name_too_long;
    result.row_size = write_too_long_row(form, number, to);
    return result;
  }
  std::string_view date_text;
  const std::size_t size = join_cells(line, form.order, scratch, date_text);
  const row_name name = name_of_line({scratch.joined_name, size});
  if (form.profile) {
    write_profile_row(form, name, date_text, number, to, result);
    return result;
  }
  const name_numbers numbers = number_name(name.bytes, form.fold_accents);
  if (const name_judgement judgement =
          judge_name(name.bytes, numbers, bytes_of_name(name));
      judgement.fault != name_fault::none) {
    result = {0,         line_fault::nothing_counts, name.bytes, {}, {},
              judgement, form.fold_accents};
    result.row_size = write_uncounted_row(to, form.format, name, nullptr);
    return result;
  }
  result.row_size = write_row(to, form.format, name, numbers);
  return result;
}

std::size_t write_too_long_row(const list_form& form, long long number,
                               char* to) {
  const row_name empty{};
  if (!form.profile)
    return write_uncounted_row(to, form.format, empty, nullptr);
  const profile nobody =
      make_profile({}, false, nullptr, nullptr, profile_detail::table);
  return write_uncounted_row(to, form.format, empty, &nobody, number);
}

std::size_t write_line_fault(const list_line& line, char* to) {
  if (line.fault == line_fault::bad_date) {
    return write_date_refusal(line.date_text, line.reading, line.order, to);
  }
  if (line.fault == line_fault::nothing_counts) {
    return write_name_fault(line.date_text, line.judgement, line.fold_accents,
                            to);
  }
  if (line.fault == line_fault::sheet_titles) {
    constexpr std::string_view why =
        "' reads as a sheet's titles, and has no row";
    to[0] = '\'';
    const std::size_t size = 1 + write_quoted(line.date_text, to + 1);
    std::memcpy(to + size, why.data(), why.size());
    return size + why.size();
  }
  if (line.fault == line_fault::damaged_utf8) {
    constexpr std::string_view the_line = "the line ";
    std::memcpy(to, the_line.data(), the_line.size());
    return the_line.size() +
           write_damaged_utf8(line.date_text, to + the_line.size());
  }
  constexpr std::string_view too_long = "the name is longer than 127 bytes";
  std::memcpy(to, too_long.data(), too_long.size());
  return too_long.size();
}

std::size_t write_date_refusal(std::string_view text,
                               const date_reading& reading, date_order order,
                               char* to) {
  std::size_t size = write_date_fault(text, reading, to);
  if (order == date_order::unknown) return size;
  const bool day_first = order == date_order::month_first;
  const date_reading other = read_birth_date(
      text, day_first ? date_order::day_first : date_order::month_first);
  if (other.fault != date_fault::none) return size;
  const std::string_view note =
      day_first ? "; as day-first it is " : "; as month-first it is ";
  std::memcpy(to + size, note.data(), note.size());
  size += note.size();
  write_birth_date(other.date, to + size);
  return size + birth_date_size;
}

fault_reason reason_of_name(const name_judgement& judgement) {
  switch (judgement.fault) {
    case name_fault::other_script:
      return fault_reason::other_script;
    case name_fault::counted_in_part:
      return fault_reason::counted_in_part;
    default:
      return fault_reason::nothing_counts;
  }
}

fault_reason reason_of_date(const date_reading& reading) {
  return reading.fault == date_fault::needs_order ? fault_reason::two_way_date
                                                  : fault_reason::bad_date;
}

fault_reason reason_of_fault(const list_line& line) {
  switch (line.fault) {
    case line_fault::bad_date:
      return reason_of_date(line.reading);
    case line_fault::nothing_counts:
      return reason_of_name(line.judgement);
    case line_fault::sheet_titles:
      return fault_reason::sheet_titles;
    case line_fault::damaged_utf8:
      return fault_reason::damaged_text;
    default:
      return fault_reason::long_name;
  }
}

}  // namespace numerology::internal
