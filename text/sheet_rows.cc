#include "text/sheet_rows.h"

#include <algorithm>
#include <cstring>

#include "core/name_tally.h"
#include "core/profile.h"
#include "core/utf8.h"
#include "text/code_pages.h"

namespace numerology::internal {

namespace {

// Keeps a fault of the record being read, in the order met.
void note(sheet_scratch& sheet, const sheet_note& found) {
  if (sheet.note_count < most_sheet_notes) {
    sheet.notes[sheet.note_count++] = found;
  }
}

// A fault of the titles' record, said by its line.
void note_titles(sheet_reader& sheet, sheet_fault fault, long long line) {
  note(sheet, {fault, line, 0, {}, 0, false, 0, {}, {}});
}

// Writes `number` in decimal at `to`; returns how many bytes it wrote.
std::size_t write_number(unsigned long long number, char* to) {
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  for (std::size_t at = 0; at < count; ++at) to[at] = digits[count - 1 - at];
  return count;
}

char* put(char* to, std::string_view text) {
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// Keys each column in JSON by its title, or by its number when its title is
// empty or repeats an earlier one, so that no field is lost.
void make_keys(sheet_layout& sheet) {
  char* number_text = sheet.key_numbers;
  sheet.keys_room = 0;
  for (std::size_t column = 0; column < sheet.title_count; ++column) {
    const std::string_view title = sheet.titles[column];
    bool repeated = title.empty();
    for (std::size_t earlier = 0; earlier < column && !repeated; ++earlier) {
      repeated = sheet.titles[earlier] == title;
    }
    if (repeated) {
      const std::size_t size = write_number(column + 1, number_text);
      sheet.keys[column] = {number_text, size};
      number_text += size;
    } else {
      sheet.keys[column] = title;
    }
    sheet.keys_room += json_string_room(sheet.keys[column].size());
  }
}

// What the chosen columns leave in doubt; with a profile, two columns that
// could hold the birth date refuse the sheet, none only loses its dates.
columns_fault doubt_of(const sheet_reader& sheet) {
  const column_choice& columns = sheet.columns;
  const bool dates = sheet.settings.form.profile;
  if (columns.name_doubt != column_doubt::none) {
    return columns_fault::name_doubt;
  }
  if (!dates) return columns_fault::none;
  if (columns.name_in_use_doubt == column_doubt::two_columns) {
    return columns_fault::name_in_use_doubt;
  }
  if (columns.date_doubt == column_doubt::two_columns) {
    return columns_fault::date_doubt;
  }
  if (columns.date_doubt == column_doubt::no_column) {
    return columns_fault::no_date_column;
  }
  return columns_fault::none;
}

// Reads the titles from the sheet's first record.
sheet_step take_titles(sheet_reader& sheet, std::string_view record,
                       char separator) {
  std::memcpy(sheet.title_record, record.data(), record.size());
  record = {sheet.title_record, record.size()};
  sheet.title_count = split_fields(record, separator, sheet.titles, most_fields,
                                   sheet.title_text);
  if (sheet.title_count > most_fields) {
    sheet.title_count = 0;
    note_titles(sheet, sheet_fault::too_many_columns, 1);
    return sheet_step::stopped;
  }
  make_keys(sheet);
  sheet.separator = separator;
  sheet.form = {separator, sheet.splitter.titles_end_crlf};
  if (!choose_columns(sheet.titles, sheet.title_count, sheet.settings.name_spec,
                      sheet.settings.date_spec, sheet.columns, sheet.unknown,
                      sheet.settings.name_in_use_spec)) {
    sheet.columns_problem = columns_fault::unknown_column;
    return sheet_step::refused;
  }
  sheet.columns_problem = doubt_of(sheet);
  return sheet.columns_problem == columns_fault::name_doubt ||
                 sheet.columns_problem == columns_fault::date_doubt ||
                 sheet.columns_problem == columns_fault::name_in_use_doubt
             ? sheet_step::refused
             : sheet_step::titles;
}

// Writes the row of a record whose fields could not be read: empty fields
// in every column, and no numbers.
std::size_t write_empty_row(const sheet_layout& sheet, long long line,
                            long long number, char* to) {
  sheet_row row{line, number, sheet.keys, sheet.title_count, nullptr,
                0,    {},     nullptr,    nullptr,           sheet.form};
  row.with_minor = takes_name_in_use(sheet);
  return write_sheet_row(to, sheet.settings.form.format,
                         sheet.settings.form.profile, row);
}

// Reads the birth date of a row with `count` fields; a date that cannot be
// read is noted, and gives none.
date_reading date_of_row(const sheet_layout& sheet, sheet_scratch& scratch,
                         const sheet_note& place, std::size_t count) {
  const std::size_t column = sheet.columns.date_column;
  const std::string_view date_text =
      sheet.columns.has_date_column && column < count ? scratch.fields[column]
                                                      : std::string_view();
  const date_reading reading =
      read_birth_date(date_text, sheet.settings.form.order);
  if (reading.fault != date_fault::none && reading.fault != date_fault::blank) {
    sheet_note found = place;
    found.fault = sheet_fault::bad_date;
    found.date_text = date_text;
    found.reading = reading;
    note(scratch, found);
  }
  return reading;
}

// The name of a record of `count` fields, of `size` bytes: the field of the
// one name column itself, as most sheets have, or the name's columns
// joined in scratch.name, where only the first bytes of a name too long to
// count are.
std::string_view name_of_record(const sheet_layout& sheet,
                                sheet_scratch& scratch, std::size_t count,
                                std::size_t& size) {
  const column_choice& columns = sheet.columns;
  if (columns.name_column_count == 1) {
    const std::size_t column = columns.name_columns[0];
    const std::string_view field =
        column < count ? scratch.fields[column] : std::string_view();
    size = field.size();
    return field;
  }
  size = join_name(scratch.fields, count, columns, scratch.name,
                   sizeof scratch.name);
  return {scratch.name, std::min(size, sizeof scratch.name)};
}

// Writes the row of a record that begins on `line`: its fields, then the
// numbers of its name and, with a profile, of its birth date; without
// `counted`, its fields alone, the numbers empty. An `unquoted` record holds
// no quote nor line break; one not `beyond_ascii` no byte above 0x7F.
std::size_t write_record_row(const sheet_layout& sheet, sheet_scratch& scratch,
                             std::string_view record, long long line,
                             long long number, bool counted, bool unquoted,
                             bool beyond_ascii, char* to) {
  const list_form& form = sheet.settings.form;
  sheet_note place{
      sheet_fault::more_fields, line, number, {}, 0, false, 0, {}, {}};
  const std::size_t count = split_fields(
      record, sheet.separator, scratch.fields, most_fields, scratch.field_text);
  if (count > most_fields) {
    place.fault = sheet_fault::too_many_fields;
    note(scratch, place);
    return write_empty_row(sheet, line, number, to);
  }
  std::size_t size = 0;
  const std::string_view name = name_of_record(sheet, scratch, count, size);
  // A name too long to count still has its birth date's own numbers.
  const bool too_long = size > static_cast<std::size_t>(longest_name);
  if (!too_long) place.person = name;
  if (count > sheet.title_count) {
    place.field_count = count;
    note(scratch, place);
  }
  sheet_row row{line,  number, sheet.keys, sheet.title_count, scratch.fields,
                count, {},     nullptr,    nullptr,           sheet.form};
  row.with_minor = takes_name_in_use(sheet);
  // A sheet read into the table of another keeps that one's separator.
  if (unquoted && count == sheet.title_count &&
      sheet.separator == sheet.form.separator) {
    row.record = record;
  }
  if (!counted) {
    row.name = {name.data(), std::min(name.size(), sizeof scratch.name)};
    return write_sheet_row(to, form.format, form.profile, row);
  }
  if (too_long) {
    place.fault = sheet_fault::name_too_long;
    note(scratch, place);
  } else {
    row.name = name;
  }
  // The numbers, once worked out, are written where they were made: a
  // profile is too large to copy for each row. The name is judged by its
  // own numbers, `numbers`; the row shows `shown`, the name in use's
  // Chaldean numbers beside them.
  const auto write_counted = [&](const name_numbers* numbers,
                                 const name_numbers* shown) {
    if (!too_long) row.numbers = numbers;
    if (!row.numbers)
      return write_sheet_row(to, form.format, form.profile, row);
    // The name of a record of ASCII is of ASCII, without a look.
    const name_bytes bytes =
        beyond_ascii ? bytes_of(row.name) : name_bytes{false, false};
    if (const name_judgement judgement =
            judge_name(row.name, *row.numbers, bytes);
        judgement.fault != name_fault::none) {
      place.fault = sheet_fault::nothing_counts;
      place.judgement = judgement;
      note(scratch, place);
      row.numbers = nullptr;
      row.minor = nullptr;
    } else {
      row.numbers = shown;
    }
    return write_sheet_row(to, form.format, form.profile, row);
  };
  if (!form.profile) {
    const name_numbers numbers = number_name(row.name, form.fold_accents);
    return write_counted(&numbers, &numbers);
  }
  const date_reading reading = date_of_row(sheet, scratch, place, count);
  const bool has_date = reading.fault == date_fault::none;
  // A record of ASCII has no accent to fold, nor needs a look for one.
  const profile person =
      make_profile(row.name, form.fold_accents && beyond_ascii,
                   has_date ? &reading.date : nullptr, nullptr,
                   profile_detail::table, form.rules);
  row.person = &person;
  const std::size_t in_use_column = sheet.columns.name_in_use_column;
  const std::string_view in_use = row.with_minor && in_use_column < count
                                      ? scratch.fields[in_use_column]
                                      : std::string_view();
  if (in_use.empty()) return write_counted(&person.numbers, &person.numbers);
  // Without its name in use the row lacks its Chaldean and minor numbers:
  // it keeps those of its birth date alone, as a name too long does.
  if (in_use.size() > static_cast<std::size_t>(longest_name)) {
    place.fault = sheet_fault::name_in_use_too_long;
    note(scratch, place);
    return write_counted(nullptr, nullptr);
  }
  row.in_use = in_use;
  const profile minor =
      make_profile(in_use, form.fold_accents, nullptr, nullptr,
                   profile_detail::table, form.rules);
  if (const name_judgement judgement = judge_name(in_use, minor.numbers);
      judgement.fault != name_fault::none) {
    place.fault = sheet_fault::name_in_use_refused;
    place.judgement = judgement;
    place.name_in_use = in_use;
    note(scratch, place);
    return write_counted(nullptr, nullptr);
  }
  // The Chaldean name number is the name in use's, as Cheiro counts the
  // name one is best known by; chaldean_name_source says so for a report.
  name_numbers shown = person.numbers;
  const name_numbers& chaldean = chaldean_name_source(person, &minor).numbers;
  shown.chaldean_total = chaldean.chaldean_total;
  shown.chaldean_number = chaldean.chaldean_number;
  row.minor = &minor;
  return write_counted(&person.numbers, &shown);
}

// What became of a record's bytes.
enum class record_reading : std::uint8_t { read, too_long, damaged_utf8 };

// Decodes `record` to `decoded` where it is read in the legacy code page;
// too_long if it then passes longest_record. A row's record that is damaged
// UTF-8 is not read; the titles are, as they give no numbers. A record not
// `beyond_ascii` has no byte above 0x7F, and is read as it is.
record_reading decode_record(const list_form& form, std::string_view& record,
                             char* decoded, bool beyond_ascii,
                             bool is_row = true) {
  if (!beyond_ascii || !is_legacy_line(form.legacy, record)) {
    return record_reading::read;
  }
  if (is_row && form.legacy == legacy_lines::when_not_utf8 &&
      is_damaged_utf8(record)) {
    return record_reading::damaged_utf8;
  }
  const std::size_t size = decode_code_page(form.page, record, decoded);
  if (size > longest_record) return record_reading::too_long;
  record = {decoded, size};
  return record_reading::read;
}

// Takes the titles' record, from which the columns are chosen.
sheet_step take_title_record(sheet_reader& sheet, std::string_view record,
                             char separator, long long line) {
  if (decode_record(sheet.settings.form, record, sheet.decoded,
                    has_byte_above_ascii(record),
                    false) != record_reading::read) {
    note_titles(sheet, sheet_fault::titles_too_long, line);
    return sheet_step::stopped;
  }
  sheet.has_titles = true;
  return take_titles(sheet, record, separator);
}

// The record that next_record found last, as a row's.
sheet_record record_of(const sheet_reader& sheet, record_step step,
                       std::string_view text) {
  const csv_splitter& splitter = sheet.splitter;
  return {text,
          splitter.record_line,
          sheet.record_number,
          step,
          splitter.quote_at_end,
          splitter.quote_line,
          splitter.unquoted};
}

// Takes the record that next_record found, with its step.
sheet_step take_step(sheet_reader& sheet, record_step step,
                     std::string_view record, char* to, std::size_t& size) {
  csv_splitter& splitter = sheet.splitter;
  ++sheet.record_number;
  if (sheet.has_titles) [[likely]] {
    size = make_sheet_row(sheet, sheet, record_of(sheet, step, record), to);
    return sheet_step::row;
  }
  switch (step) {
    case record_step::open_quote:
      note(sheet, {sheet_fault::open_quote,
                   splitter.record_line,
                   0,
                   {},
                   splitter.quote_line,
                   splitter.quote_at_end,
                   0,
                   {},
                   {}});
      break;
    case record_step::too_long:
      note_titles(sheet, sheet_fault::titles_too_long, splitter.record_line);
      return sheet_step::stopped;
    default:
      break;
  }
  return take_title_record(sheet, record, splitter.separator,
                           splitter.record_line);
}

}  // namespace

void start_sheet(sheet_reader& sheet, char separator, bool had_mark) {
  sheet.splitter = csv_splitter{};
  sheet.splitter.separator = separator;
  sheet.had_mark = had_mark;
  sheet.has_titles = false;
  sheet.record_number = 0;
  sheet.title_count = 0;
  sheet.columns = {};
  sheet.columns_problem = columns_fault::none;
  sheet.form = {};
  sheet.ahead_size = 0;
  sheet.note_count = 0;
}

namespace {

// Names a separator as the library says it.
std::string_view separator_name(char separator) {
  return separator == ','   ? "a comma"
         : separator == ';' ? "a semicolon"
                            : "a tab";
}

// Notes that two separators read the sheet's titles equally well.
void note_doubt(sheet_reader& sheet, const separator_choice& choice) {
  sheet_note found{sheet_fault::separator_doubt,
                   1,
                   0,
                   {},
                   0,
                   false,
                   choice.columns,
                   {},
                   {},
                   {}};
  found.rivals[0] = choice.rivals[0];
  found.rivals[1] = choice.rivals[1];
  note(sheet, found);
}

// Keeps the first bytes of `source` until they tell the separator, then
// has the splitter read them again; false, with `step`, while it has not
// started.
bool starts_records(sheet_reader& sheet, line_splitter& source,
                    sheet_step& step) {
  std::string_view& text = source.text;
  const std::size_t take =
      std::min(text.size(), sizeof sheet.ahead - sheet.ahead_size);
  const bool line_end =
      text.substr(0, take).find_first_of("\r\n") != std::string_view::npos;
  if (take > 0) std::memcpy(sheet.ahead + sheet.ahead_size, text.data(), take);
  sheet.ahead_size += take;
  text.remove_prefix(take);
  const bool ended = source.ended && text.empty();
  const bool full = sheet.ahead_size == sizeof sheet.ahead;
  // Only a line end, the end or the limit may settle it.
  step = sheet_step::needs_input;
  if (!line_end && !ended && !full) return false;
  const std::string_view start(sheet.ahead, sheet.ahead_size);
  // The splitter is the scratch of each reading, and unsettled says so.
  const separator_choice choice =
      choose_separator(start, ended, sheet.splitter);
  sheet.splitter = csv_splitter{};
  sheet.splitter.separator = '\0';
  if (!choice.settled) return false;
  if (choice.separator == '\0') {
    note_doubt(sheet, choice);
    step = sheet_step::stopped;
    return false;
  }
  sheet.splitter.separator = choice.separator;
  sheet.splitter.ahead = start;
  return true;
}

}  // namespace

sheet_step next_sheet_step(sheet_reader& sheet, line_splitter& source, char* to,
                           std::size_t& size) {
  csv_splitter& splitter = sheet.splitter;
  size = 0;
  sheet.note_count = 0;
  if (splitter.separator == '\0') [[unlikely]] {
    sheet_step step;
    if (!starts_records(sheet, source, step)) return step;
  }
  std::string_view record;
  const record_step step = next_record(splitter, source, record);
  if (step == record_step::needs_input) return sheet_step::needs_input;
  if (step == record_step::end) return sheet_step::end;
  return take_step(sheet, step, record, to, size);
}

sheet_step take_sheet_record(sheet_reader& sheet, std::string_view record,
                             long long line, long long row, char* to,
                             std::size_t& size) {
  size = 0;
  sheet.note_count = 0;
  if (!sheet.has_titles) {
    const separator_choice choice =
        choose_separator(record, true, sheet.splitter);
    start_sheet(sheet, choice.separator, false);
    if (choice.separator == '\0') {
      note_doubt(sheet, choice);
      return sheet_step::stopped;
    }
  }
  sheet.record_number = row;
  if (!sheet.has_titles) {
    return take_title_record(sheet, record, sheet.splitter.separator, line);
  }
  size = make_sheet_row(
      sheet, sheet, {record, line, row, record_step::record, false, 0, false},
      to);
  return sheet_step::row;
}

record_step next_sheet_record(sheet_reader& sheet, line_splitter& source,
                              sheet_record& record) {
  std::string_view text;
  const record_step step = next_record(sheet.splitter, source, text);
  if (step == record_step::needs_input || step == record_step::end) {
    return step;
  }
  ++sheet.record_number;
  record = record_of(sheet, step, text);
  return step;
}

std::size_t sheet_row_room(const sheet_layout& layout, std::string_view text) {
  // The text of the fields, decoded: each field's bytes and the separators
  // between them, at most longest_record once decoded. Bounded without a
  // look at its bytes, which costs as much as the row.
  const std::size_t decoded =
      layout.settings.form.legacy == legacy_lines::never
          ? std::min(text.size(), longest_record)
          : std::min(code_page_room(text.size()), longest_record);
  // CSV doubles a field's quotes and may add its own and a ' to a field:
  // 2 bytes a byte and 3 a field, and a separator a column; JSON escapes a
  // byte in 6 and adds 10 to a field with its key, and the name. Fields
  // are at most decoded + 1. Their numbers and line ends take the rest.
  if (layout.settings.form.format == table_format::csv) {
    return 4 * decoded + layout.title_count + 600;
  }
  return 10 * decoded + layout.keys_room + json_string_room(longest_name + 1) +
         1024;
}

std::size_t make_sheet_row(const sheet_layout& layout, sheet_scratch& scratch,
                           const sheet_record& record, char* to) {
  scratch.note_count = 0;
  const bool open_quote = record.step == record_step::open_quote;
  if (open_quote) {
    note(scratch, {sheet_fault::open_quote,
                   record.line,
                   record.row,
                   {},
                   record.quote_line,
                   record.quote_at_end,
                   0,
                   {},
                   {}});
  }
  std::string_view text = record.text;
  const bool beyond_ascii = has_byte_above_ascii(text);
  const record_reading reading =
      record.step == record_step::too_long
          ? record_reading::too_long
          : decode_record(layout.settings.form, text, scratch.decoded,
                          beyond_ascii);
  if (reading == record_reading::damaged_utf8) [[unlikely]] {
    note(scratch, {sheet_fault::damaged_utf8,
                   record.line,
                   record.row,
                   {},
                   0,
                   false,
                   0,
                   text,
                   {}});
    return write_empty_row(layout, record.line, record.row, to);
  }
  if (reading == record_reading::too_long) {
    note(scratch, {sheet_fault::record_too_long,
                   record.line,
                   record.row,
                   {},
                   0,
                   false,
                   0,
                   {},
                   {}});
    return write_empty_row(layout, record.line, record.row, to);
  }
  return write_record_row(layout, scratch, text, record.line, record.row,
                          !open_quote, record.unquoted, beyond_ascii, to);
}

date_order order_told(const sheet_layout& layout, sheet_scratch& scratch,
                      const sheet_record& record, bool& reads_two_ways) {
  reads_two_ways = false;
  const std::size_t column = layout.columns.date_column;
  if (!layout.settings.form.profile || !layout.columns.has_date_column ||
      record.step == record_step::too_long) {
    return date_order::unknown;
  }
  std::string_view text = record.text;
  if (decode_record(layout.settings.form, text, scratch.decoded,
                    has_byte_above_ascii(text)) != record_reading::read) {
    return date_order::unknown;
  }
  const std::size_t count = split_fields(text, layout.separator, scratch.fields,
                                         most_fields, scratch.field_text);
  if (count > most_fields || column >= count) return date_order::unknown;
  const std::string_view date = scratch.fields[column];
  const date_fault fault = read_birth_date(date, date_order::unknown).fault;
  reads_two_ways = fault == date_fault::needs_order;
  if (fault != date_fault::none) return date_order::unknown;
  const bool day_first =
      read_birth_date(date, date_order::day_first).fault == date_fault::none;
  const bool month_first =
      read_birth_date(date, date_order::month_first).fault == date_fault::none;
  if (day_first == month_first) return date_order::unknown;
  return day_first ? date_order::day_first : date_order::month_first;
}

bool takes_name_in_use(const sheet_layout& layout) {
  return layout.settings.form.profile && layout.columns.has_name_in_use_column;
}

fault_reason reason_of_note(const sheet_note& note) {
  switch (note.fault) {
    case sheet_fault::name_too_long:
      return fault_reason::long_name;
    case sheet_fault::bad_date:
      return reason_of_date(note.reading);
    case sheet_fault::nothing_counts:
    case sheet_fault::name_in_use_refused:
      return reason_of_name(note.judgement);
    case sheet_fault::name_in_use_too_long:
      return fault_reason::long_name;
    case sheet_fault::damaged_utf8:
      return fault_reason::damaged_text;
    default:
      return fault_reason::bad_record;
  }
}

std::size_t write_sheet_note(const sheet_layout& sheet, const sheet_note& note,
                             char* to) {
  char* end = to;
  switch (note.fault) {
    case sheet_fault::open_quote:
      end = put(end, "the quote opened on line ");
      end +=
          write_number(static_cast<unsigned long long>(note.quote_line), end);
      end = put(end, note.quote_at_end ? " is never closed: the "
                                       : " is not closed within 8192 bytes: "
                                         "the ");
      end = put(end, note.row > 0 ? "row ends with that line, without numbers"
                                  : "titles end with that line");
      break;
    case sheet_fault::record_too_long:
      end = put(end, "the row is longer than 8192 bytes");
      break;
    case sheet_fault::damaged_utf8:
      end = put(end, "the row ");
      end += write_damaged_utf8(note.date_text, end);
      break;
    case sheet_fault::too_many_fields:
      end = put(end, "the row has more than 1024 fields");
      break;
    case sheet_fault::more_fields:
      end = put(end, "the row has ");
      end += write_number(note.field_count, end);
      end = put(end, " fields, the titles ");
      end += write_number(sheet.title_count, end);
      end = put(end, sheet.settings.form.format == table_format::csv
                         ? ": those past the titles follow the numbers"
                         : ": those past the titles are keyed by their "
                           "column's number");
      break;
    case sheet_fault::name_too_long:
      end = put(end, "the name is longer than 127 bytes");
      break;
    case sheet_fault::bad_date:
      end += write_date_refusal(note.date_text, note.reading,
                                sheet.settings.form.order, end);
      break;
    case sheet_fault::nothing_counts:
      end += write_name_fault(note.person, note.judgement,
                              sheet.settings.form.fold_accents, end);
      break;
    case sheet_fault::name_in_use_too_long:
      end = put(end, "the name in use is longer than 127 bytes");
      break;
    case sheet_fault::name_in_use_refused:
      end = put(end, "the name in use: ");
      end += write_name_fault(note.name_in_use, note.judgement,
                              sheet.settings.form.fold_accents, end);
      break;
    case sheet_fault::titles_too_long:
      end = put(end, "the column titles are longer than 8192 bytes");
      break;
    case sheet_fault::too_many_columns:
      end = put(end, "the sheet has more than 1024 columns");
      break;
    case sheet_fault::separator_doubt:
      end = put(end, "the separator could be ");
      end = put(end, separator_name(note.rivals[0]));
      end = put(end, " or ");
      end = put(end, separator_name(note.rivals[1]));
      end = put(end, ": each reads the titles as ");
      end += write_number(note.field_count, end);
      end = put(end, " fields");
      break;
  }
  return static_cast<std::size_t>(end - to);
}

std::size_t write_column_list(const sheet_reader& sheet, char* to) {
  char* end = put(to, "the columns are:");
  for (std::size_t column = 0; column < sheet.title_count; ++column) {
    end = put(end, column > 0 ? ", " : " ");
    end += write_number(column + 1, end);
    end = put(end, " '");
    end += write_quoted(sheet.titles[column], end);
    end = put(end, "'");
  }
  return static_cast<std::size_t>(end - to);
}

void say_columns_fault(const sheet_reader& sheet, columns_words& words) {
  std::size_t count = 0;
  const auto say = [&](std::string_view piece, bool quotes = false) {
    words.quotes[count] = quotes;
    words.pieces[count++] = piece;
  };
  const column_choice& columns = sheet.columns;
  switch (sheet.columns_problem) {
    case columns_fault::none:
      break;
    case columns_fault::no_date_column:
      say("no column's title says it holds the birth date, so no row has "
          "the date's numbers");
      break;
    case columns_fault::unknown_column:
      say("no column '");
      say(sheet.unknown.unknown, true);
      say(sheet.unknown.is_name_in_use ? "' for the name in use"
          : sheet.unknown.is_name      ? "' for the name"
                                       : "' for the birth date");
      break;
    case columns_fault::name_doubt:
    case columns_fault::date_doubt:
    case columns_fault::name_in_use_doubt: {
      const bool name = sheet.columns_problem == columns_fault::name_doubt;
      const bool in_use =
          sheet.columns_problem == columns_fault::name_in_use_doubt;
      const column_doubt doubt = name     ? columns.name_doubt
                                 : in_use ? columns.name_in_use_doubt
                                          : columns.date_doubt;
      const auto& rivals = name     ? columns.name_rivals
                           : in_use ? columns.name_in_use_rivals
                                    : columns.date_rivals;
      const std::string_view what = name     ? "name"
                                    : in_use ? "name in use"
                                             : "birth date";
      if (doubt == column_doubt::no_column) {
        say("no column's title says it holds the ");
        say(what);
        break;
      }
      say("columns ");
      say({words.numbers[0], write_number(rivals[0] + 1, words.numbers[0])});
      say(" '");
      say(sheet.titles[rivals[0]], true);
      say("' and ");
      say({words.numbers[1], write_number(rivals[1] + 1, words.numbers[1])});
      say(" '");
      say(sheet.titles[rivals[1]], true);
      say("' could both hold the ");
      say(what);
      break;
    }
  }
  words.count = count;
}

std::size_t write_columns_words(const columns_words& words, char* to) {
  char* end = to;
  for (std::size_t at = 0; at < words.count; ++at) {
    const std::string_view piece = words.pieces[at];
    if (words.quotes[at]) {
      end += write_quoted(piece, end,
                          quoted_room(std::min(piece.size(), longest_record)));
    } else {
      end = put(end, piece);
    }
  }
  return static_cast<std::size_t>(end - to);
}

std::size_t write_note_person(std::string_view person, char* to) {
  return write_quoted(person, to, static_cast<std::size_t>(longest_name));
}

}  // namespace numerology::internal
