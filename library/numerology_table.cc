#include <cstring>
#include <new>

#include "core/birth_date.h"
#include "library/checked_profile.h"
#include "numerology/numerology.h"
#include "text/file_kind.h"
#include "text/line_splitter.h"
#include "text/list_rows.h"
#include "text/row_writer.h"
#include "text/sheet_rows.h"
#include "text/table_reading.h"
#include "text/table_stream.h"

using namespace numerology::internal;

// The C interface's reading of what people write: dates, and lists turned
// into numerology-table's rows, by the same code as the program's.

static_assert(NUMEROLOGY_LONGEST_ROW >= longest_row);
static_assert(NUMEROLOGY_LONGEST_REASON >= date_reason_room);
static_assert(NUMEROLOGY_LONGEST_FAULT > longest_line_fault);
static_assert(NUMEROLOGY_LONGEST_SHEET_ROW >= longest_sheet_row);
static_assert(NUMEROLOGY_LONGEST_SHEET_FAULT >
              longest_sheet_note + longest_column_list);
static_assert(NUMEROLOGY_LONGEST_SHEET_FAULT >
              longest_columns_words + 2 + longest_column_list);
static_assert(NUMEROLOGY_LONGEST_NAME + 1 > longest_name);
static_assert(NUMEROLOGY_LONGEST_SHEET_FAULT >= longest_not_text);

// A table's state: the input's stream and its rooms, the splitter of the
// blocks fed, and the last fault as the calls after give it.
struct numerology_table {
  table_stream stream;
  table_join join;   // the header and its titles, as the program's table's
  bool wants_input;  // the splitter has taken all it was given
  bool fed;          // some input was handed over
  bool is_sheet;
  bool end_written;  // what the table needs at its end
  line_splitter splitter;
  list_scratch scratch;
  sheet_reader sheet;
  held_records held;
  bool has_fault;  // the last rows gave a fault, or NOT_TEXT
  long long fault_line;
  long long fault_row;  // a sheet's, else 0
  char fault_person[NUMEROLOGY_LONGEST_NAME + 1];
  std::size_t fault_size;
  int fault_code;  // the result that says the fault's reason
  char fault[NUMEROLOGY_LONGEST_SHEET_FAULT];
  std::size_t name_spec_size;
  std::size_t date_spec_size;
  char name_spec[NUMEROLOGY_LONGEST_COLUMN_CHOICE];
  char date_spec[NUMEROLOGY_LONGEST_COLUMN_CHOICE];
  char name_in_use_spec[NUMEROLOGY_LONGEST_COLUMN_CHOICE];
  // Bytes of the block kept while a mark may come, or the first bytes do
  // not yet tell the input's kind.
  std::size_t block_size;
  char block[NUMEROLOGY_TABLE_BLOCK + kind_bytes + 3];
  char utf8_text[utf8_room(NUMEROLOGY_TABLE_BLOCK + kind_bytes + 3)];
};
static_assert(sizeof(numerology_table::fault) >= longest_row_fault);

namespace {

date_order order_of(uint32_t flags) {
  if (flags & NUMEROLOGY_DAY_FIRST) return date_order::day_first;
  if (flags & NUMEROLOGY_MONTH_FIRST) return date_order::month_first;
  return date_order::unknown;
}

int misuse(std::string_view why) { return refuse(NUMEROLOGY_MISUSE, why); }

// Keeps a fault at `line` and `row`, of `person`, whose text is in
// table.fault, `size` bytes.
int keep_fault(numerology_table& table, long long line, long long row,
               std::string_view person, std::size_t size, int result,
               int code) {
  table.has_fault = true;
  table.fault_code = code;
  table.fault_line = line;
  table.fault_row = row;
  // As numerology-table quotes it.
  table.fault_person[write_note_person(person, table.fault_person)] = '\0';
  table.fault_size = size;
  return result;
}

// Keeps what the sheet's titles do not tell, in the library's words, and
// its columns, as a fault of the titles' row: `code` says which.
int keep_columns_fault(numerology_table& table, int result, int code) {
  columns_words words;
  say_columns_fault(table.sheet, words);
  const std::size_t words_size = write_columns_words(words, table.fault);
  char* end = table.fault + words_size;
  *end++ = ';';
  *end++ = ' ';
  end += write_column_list(table.sheet, end);
  keep_fault(table, 1, 1, {}, static_cast<std::size_t>(end - table.fault),
             result, code);
  // A refusal says why in the last message too; the columns' list may not
  // fit there, the words do.
  if (result == NUMEROLOGY_LINE_FAULT) return result;
  return refuse(result, {table.fault, words_size});
}

// The encoding that each of the flags' encodings names.
struct named_encoding {
  uint32_t flag;
  input_encoding encoding;
};
constexpr named_encoding named_encodings[] = {
    {0, input_encoding::guessed},
    {NUMEROLOGY_ENCODING_UTF8, input_encoding::utf8},
    {NUMEROLOGY_ENCODING_UTF16LE, input_encoding::utf16le},
    {NUMEROLOGY_ENCODING_UTF16BE, input_encoding::utf16be},
    {NUMEROLOGY_ENCODING_WINDOWS_1252, input_encoding::windows_1252},
    {NUMEROLOGY_ENCODING_CP437, input_encoding::cp437},
    {NUMEROLOGY_ENCODING_CP850, input_encoding::cp850},
};

// The form of a list's lines and the splitter's encoding that the flags'
// encoding names; false for an encoding it does not name.
bool take_encoding(numerology_table& table, uint32_t flags) {
  for (const named_encoding& named : named_encodings) {
    if ((flags & NUMEROLOGY_ENCODING_MASK) != named.flag) continue;
    table.splitter.named =
        read_in(named.encoding, code_page::windows_1252, table.stream.form);
    return true;
  }
  return false;
}

// Writes the rows of what was fed so far, as numerology_table_rows.
int write_rows(numerology_table& table, char* buffer, size_t capacity,
               size_t& written, int64_t& rows) {
  table_stream& stream = table.stream;
  for (;;) {
    std::size_t size = 0;
    stream.rows = 0;
    const stream_step step =
        next_stream_step(stream, buffer + written, capacity - written, size);
    written += size;
    rows += stream.rows;
    switch (step) {
      case stream_step::full:
        return NUMEROLOGY_BUFFER_FULL;
      case stream_step::fault: {
        const row_fault& fault = stream.fault;
        // The program says a fault of the titles by its line; the library
        // by its row, which for the titles is 1.
        return keep_fault(table, fault.line,
                          table.is_sheet && fault.row == 0 ? 1 : fault.row,
                          fault.person, fault.text.size(),
                          NUMEROLOGY_LINE_FAULT, code_of_reason(fault.reason));
      }
      case stream_step::no_date:
        return keep_columns_fault(table, NUMEROLOGY_LINE_FAULT,
                                  NUMEROLOGY_NO_DATE);
      case stream_step::date_order:
        break;  // numerology_table_date_order gives it
      case stream_step::refused:
        return keep_columns_fault(table, NUMEROLOGY_COLUMNS,
                                  NUMEROLOGY_COLUMNS);
      case stream_step::not_text:
        table.splitter.ended = true;  // its lines are never read
        table.has_fault = true;       // what it is, for numerology_table_fault
        table.fault_code = NUMEROLOGY_NOT_TEXT;
        table.fault_line = 0;
        table.fault_size = write_not_text(stream.kind, table.fault);
        return refuse(NUMEROLOGY_NOT_TEXT, {table.fault, table.fault_size});
      case stream_step::needs_input:
        table.wants_input = true;
        return NUMEROLOGY_NEEDS_INPUT;
      case stream_step::end:
        if (!table.end_written) {
          // Only a sheet's table has anything to add.
          if (table.is_sheet && capacity - written < longest_sheet_row) {
            return NUMEROLOGY_BUFFER_FULL;
          }
          written += write_table_end(table.join, buffer + written);
          table.end_written = true;
        }
        return NUMEROLOGY_END;
      case stream_step::lines:
      case stream_step::titles:
      case stream_step::other_titles:
        break;  // not given to a table of one input that makes its rows
    }
  }
}

}  // namespace

namespace {

// Refuses a choice of columns that `table` cannot take: after the first
// feed, or of a list's; without the profile, `profile_only`'s, if not
// empty, saying why.
int check_column_choice(const numerology_table* table, std::size_t size,
                        std::string_view profile_only = {}) {
  if (!table) return misuse("a pointer that is needed is null");
  if (!table->is_sheet) return misuse("the table is not a sheet's");
  if (table->fed) return misuse("the columns are chosen before the first feed");
  if (!profile_only.empty() && !table->stream.form.profile) {
    return misuse(profile_only);
  }
  if (size > NUMEROLOGY_LONGEST_COLUMN_CHOICE) {
    return misuse(
        "a column's text is longer than NUMEROLOGY_LONGEST_COLUMN_CHOICE");
  }
  return NUMEROLOGY_OK;
}

}  // namespace

extern "C" {

int numerology_read_date(const char* text, size_t size, uint32_t flags,
                         numerology_date* date, char* reason) {
  if ((!text && size > 0) || !date) {
    return misuse("a pointer that is needed is null");
  }
  if (const int result = check_flags(flags, reading_flags)) return result;
  const date_reading reading = read_birth_date(
      size == 0 ? std::string_view() : std::string_view(text, size),
      order_of(flags));
  if (reading.fault == date_fault::none) {
    *date = {reading.date.year, reading.date.month, reading.date.day};
    return NUMEROLOGY_OK;
  }
  if (reading.fault == date_fault::blank) {
    return refuse(NUMEROLOGY_NO_DATE, "the date's text is blank");
  }
  char why[NUMEROLOGY_LONGEST_REASON];
  const std::size_t why_size = write_date_reason(reading, why);
  why[why_size] = '\0';
  if (reason) std::memcpy(reason, why, why_size + 1);
  return refuse(code_of_reason(reason_of_date(reading)), {why, why_size});
}

size_t numerology_table_size(void) { return sizeof(numerology_table); }

int numerology_table_start(numerology_table* table, uint32_t flags) {
  if (!table) return misuse("a pointer that is needed is null");
  constexpr uint32_t forms = NUMEROLOGY_JSON_LINES | NUMEROLOGY_PROFILE |
                             NUMEROLOGY_BYTE_ORDER_MARK | NUMEROLOGY_SHEET |
                             NUMEROLOGY_TAB_SHEET | NUMEROLOGY_CELLS |
                             NUMEROLOGY_ENCODING_MASK;
  if (const int result =
          check_flags(flags, forms | reading_flags | NUMEROLOGY_SCHOOL_MASK)) {
    return result;
  }
  school_rules rules;
  if (const int result = school_of(flags, rules)) return result;
  if ((flags & NUMEROLOGY_SCHOOL_MASK) && !(flags & NUMEROLOGY_PROFILE)) {
    return misuse("a school's flags are NUMEROLOGY_PROFILE's");
  }
  if ((flags & NUMEROLOGY_CELLS) &&
      (flags & (NUMEROLOGY_SHEET | NUMEROLOGY_TAB_SHEET))) {
    return misuse("NUMEROLOGY_CELLS is a list's, not a sheet's");
  }
  if ((flags & NUMEROLOGY_BYTE_ORDER_MARK) && (flags & NUMEROLOGY_JSON_LINES)) {
    return misuse("NUMEROLOGY_BYTE_ORDER_MARK is CSV's, not JSON Lines'");
  }
  table = new (table) numerology_table{};
  if (!take_encoding(*table, flags)) {
    return misuse("the flags name no encoding the table reads");
  }
  list_form form = table->stream.form;  // as take_encoding read it
  form.format = (flags & NUMEROLOGY_JSON_LINES) ? table_format::json_lines
                                                : table_format::csv;
  form.profile = (flags & NUMEROLOGY_PROFILE) != 0;
  form.fold_accents = (flags & NUMEROLOGY_KEEP_ACCENTS) == 0;
  form.rules = rules;
  form.order = order_of(flags);
  table->join.format = form.format;
  table->join.byte_order_mark = (flags & NUMEROLOGY_BYTE_ORDER_MARK) != 0;
  table->join.profile = form.profile;
  table->wants_input = true;
  table->is_sheet = (flags & (NUMEROLOGY_SHEET | NUMEROLOGY_TAB_SHEET)) != 0;
  start_stream(table->stream,
               {&table->splitter, &table->join,
                table->is_sheet ? &table->sheet : nullptr, &table->scratch,
                table->fault, &table->held},
               form, (flags & NUMEROLOGY_CELLS) != 0, false, {form, {}, {}},
               (flags & NUMEROLOGY_TAB_SHEET) != 0 ? '\t' : '\0', false);
  return NUMEROLOGY_OK;
}

int numerology_table_feed(numerology_table* table, const char* bytes,
                          size_t size, int last, size_t* taken) {
  if (!table || (!bytes && size > 0) || !taken) {
    return misuse("a pointer that is needed is null");
  }
  if (!table->wants_input || table->splitter.ended) {
    return misuse("the table did not ask for input");
  }
  table->fed = true;
  const size_t take =
      size < NUMEROLOGY_TABLE_BLOCK ? size : NUMEROLOGY_TABLE_BLOCK;
  if (take > 0) std::memcpy(table->block + table->block_size, bytes, take);
  table->block_size += take;
  *taken = take;
  const bool ended = last && take == size;
  const std::string_view block(table->block, table->block_size);
  // The first bytes must tell a byte-order mark, and whether they are text,
  // before any line is split.
  const bool first = table->splitter.encoding == text_encoding::unknown;
  if (first && !ended &&
      (could_be_mark(block) || needs_more_to_tell_kind(block))) {
    return NUMEROLOGY_OK;
  }
  take_block(table->splitter, block, ended, table->utf8_text);
  table->block_size = 0;
  table->wants_input = false;
  return NUMEROLOGY_OK;
}

int numerology_table_rows(numerology_table* table, char* buffer,
                          size_t capacity, size_t* written, int64_t* rows) {
  if (!table || !buffer || !written || !rows) {
    return misuse("a pointer that is needed is null");
  }
  if (capacity < NUMEROLOGY_LONGEST_ROW) {
    return misuse("the buffer is smaller than NUMEROLOGY_LONGEST_ROW");
  }
  if (table->is_sheet && capacity < NUMEROLOGY_LONGEST_SHEET_ROW) {
    return misuse("the buffer is smaller than NUMEROLOGY_LONGEST_SHEET_ROW");
  }
  table->has_fault = false;
  *written = 0;
  *rows = 0;
  if (table->join.kind == table_kind::none) {
    join_input(table->join,
               table->is_sheet ? table_kind::sheet : table_kind::list, buffer,
               *written);
  }
  if (table->wants_input) return NUMEROLOGY_NEEDS_INPUT;
  return write_rows(*table, buffer, capacity, *written, *rows);
}

int numerology_table_fault_text(const numerology_table* table, char* message,
                                size_t capacity, size_t* size) {
  if (!table || (!message && capacity > 0) || !size) {
    return misuse("a pointer that is needed is null");
  }
  if (!table->has_fault) return misuse("no fault is pending");
  *size = table->fault_size;
  if (capacity < table->fault_size + 1) {
    return refuse(NUMEROLOGY_BUFFER_TOO_SMALL,
                  "the fault's message does not fit the buffer");
  }
  std::memcpy(message, table->fault, table->fault_size);
  message[table->fault_size] = '\0';
  return NUMEROLOGY_OK;
}

int numerology_table_fault_row(const numerology_table* table, int64_t* row,
                               char* person) {
  if (!table || !row || !person) {
    return misuse("a pointer that is needed is null");
  }
  if (!table->has_fault || table->fault_code == NUMEROLOGY_NOT_TEXT) {
    return misuse("no fault of a line or of the columns is pending");
  }
  *row = table->fault_row;
  std::memcpy(person, table->fault_person,
              std::strlen(table->fault_person) + 1);
  return NUMEROLOGY_OK;
}

int numerology_table_choose_columns(numerology_table* table,
                                    const char* name_columns, size_t name_size,
                                    const char* date_column, size_t date_size) {
  if (!name_columns) name_size = 0;
  if (!date_column) date_size = 0;
  if (const int result = check_column_choice(
          table, name_size > date_size ? name_size : date_size,
          date_size > 0 ? "a birth date column is read with NUMEROLOGY_PROFILE "
                          "only"
                        : "")) {
    return result;
  }
  if (name_size > 0) std::memcpy(table->name_spec, name_columns, name_size);
  if (date_size > 0) std::memcpy(table->date_spec, date_column, date_size);
  table->sheet.settings.name_spec = {table->name_spec, name_size};
  table->sheet.settings.date_spec = {table->date_spec, date_size};
  return NUMEROLOGY_OK;
}

int numerology_table_choose_name_in_use(numerology_table* table,
                                        const char* column, size_t size) {
  if (!column) size = 0;
  if (const int result = check_column_choice(
          table, size,
          size > 0 ? "a name in use's column is read with NUMEROLOGY_PROFILE "
                     "only"
                   : "")) {
    return result;
  }
  if (size > 0) std::memcpy(table->name_in_use_spec, column, size);
  table->sheet.settings.name_in_use_spec = {table->name_in_use_spec, size};
  return NUMEROLOGY_OK;
}

int numerology_table_column_count(const numerology_table* table,
                                  int64_t* count) {
  if (!table || !count) return misuse("a pointer that is needed is null");
  *count = table->is_sheet && table->sheet.has_titles
               ? static_cast<int64_t>(table->sheet.title_count)
               : 0;
  return NUMEROLOGY_OK;
}

int numerology_table_column(const numerology_table* table, int64_t column,
                            char* title, size_t capacity, size_t* size,
                            uint32_t* role) {
  if (!table || (!title && capacity > 0) || !size || !role) {
    return misuse("a pointer that is needed is null");
  }
  int64_t count = 0;
  numerology_table_column_count(table, &count);
  if (column < 1 || column > count) return misuse("no such column");
  const sheet_reader& sheet = table->sheet;
  const std::size_t at = static_cast<std::size_t>(column - 1);
  const column_choice& columns = sheet.columns;
  const bool dates = table->stream.form.profile;
  uint32_t bits = 0;
  for (std::size_t part = 0; part < columns.name_column_count; ++part) {
    if (columns.name_columns[part] == at) bits |= NUMEROLOGY_COLUMN_NAME;
  }
  if (dates && columns.has_date_column && columns.date_column == at) {
    bits |= NUMEROLOGY_COLUMN_BIRTH_DATE;
  }
  if (columns.name_doubt == column_doubt::two_columns &&
      (columns.name_rivals[0] == at || columns.name_rivals[1] == at)) {
    bits |= NUMEROLOGY_COLUMN_NAME_RIVAL;
  }
  if (dates && columns.date_doubt == column_doubt::two_columns &&
      (columns.date_rivals[0] == at || columns.date_rivals[1] == at)) {
    bits |= NUMEROLOGY_COLUMN_DATE_RIVAL;
  }
  if (dates && columns.has_name_in_use_column &&
      columns.name_in_use_column == at) {
    bits |= NUMEROLOGY_COLUMN_NAME_IN_USE;
  }
  if (dates && columns.name_in_use_doubt == column_doubt::two_columns &&
      (columns.name_in_use_rivals[0] == at ||
       columns.name_in_use_rivals[1] == at)) {
    bits |= NUMEROLOGY_COLUMN_NAME_IN_USE_RIVAL;
  }
  const std::string_view text = sheet.titles[at];
  *size = text.size();
  *role = bits;
  if (capacity < text.size() + 1) {
    return refuse(NUMEROLOGY_BUFFER_TOO_SMALL,
                  "the column's title does not fit the buffer");
  }
  if (!text.empty()) std::memcpy(title, text.data(), text.size());
  title[text.size()] = '\0';
  return NUMEROLOGY_OK;
}

int numerology_table_fault(const numerology_table* table, int64_t* line,
                           char* message) {
  if (!table || !line || !message) {
    return misuse("a pointer that is needed is null");
  }
  if (!table->has_fault) return misuse("no fault is pending");
  *line = table->fault_line;
  if (table->fault_size >= NUMEROLOGY_LONGEST_FAULT) {
    message[0] = '\0';
    return refuse(NUMEROLOGY_BUFFER_TOO_SMALL,
                  "the fault's message is longer than "
                  "NUMEROLOGY_LONGEST_FAULT: numerology_table_fault_text "
                  "gives it");
  }
  std::memcpy(message, table->fault, table->fault_size);
  message[table->fault_size] = '\0';
  return NUMEROLOGY_OK;
}

int numerology_table_date_order(const numerology_table* table, uint32_t* order,
                                int64_t* row) {
  if (!table || !order || !row) {
    return misuse("a pointer that is needed is null");
  }
  const table_stream& stream = table->stream;
  const bool told = stream.told_order != date_order::unknown;
  *order = !told ? 0
           : stream.told_order == date_order::day_first
               ? NUMEROLOGY_DAY_FIRST
               : NUMEROLOGY_MONTH_FIRST;
  *row = told ? stream.told_row : 0;
  return NUMEROLOGY_OK;
}

int numerology_table_fault_code(const numerology_table* table, int* code) {
  if (!table || !code) return misuse("a pointer that is needed is null");
  if (!table->has_fault) return misuse("no fault is pending");
  *code = table->fault_code;
  return NUMEROLOGY_OK;
}

}  // extern "C"
