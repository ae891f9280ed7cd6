#include <cstring>
#include <new>

#include "core/birth_date.h"
#include "library/checked_profile.h"
#include "numerology/numerology.h"
#include "text/file_kind.h"
#include "text/line_splitter.h"
#include "text/list_rows.h"
#include "text/row_writer.h"

using namespace numerology::internal;

// The C interface's reading of what people write: dates, and lists turned
// into numerology-table's rows, by the same code as the program's.

static_assert(NUMEROLOGY_LONGEST_ROW >= longest_row);
static_assert(NUMEROLOGY_LONGEST_REASON >= date_reason_room);
static_assert(NUMEROLOGY_LONGEST_FAULT > longest_line_fault);

// A table's state: the list's block being split, its lines' form, and the
// last fault.
struct numerology_table {
  list_form form;
  bool byte_order_mark;
  bool has_header;   // the header was written
  bool wants_input;  // the splitter has taken all it was given
  line_splitter splitter;
  list_scratch scratch;
  bool has_fault;  // the last rows gave NUMEROLOGY_LINE_FAULT
  long long fault_line;
  std::size_t fault_size;
  char fault[longest_line_fault];
  // Bytes of the block kept while a mark may come, or the first bytes do
  // not yet tell the input's kind.
  std::size_t block_size;
  char block[NUMEROLOGY_TABLE_BLOCK + kind_bytes + 3];
  char utf8_text[utf8_room(NUMEROLOGY_TABLE_BLOCK + kind_bytes + 3)];
  bool not_text;  // the first bytes are no text: no rows
};

namespace {

date_order order_of(uint32_t flags) {
  if (flags & NUMEROLOGY_DAY_FIRST) return date_order::day_first;
  if (flags & NUMEROLOGY_MONTH_FIRST) return date_order::month_first;
  return date_order::unknown;
}

int misuse(std::string_view why) { return refuse(NUMEROLOGY_MISUSE, why); }

// Keeps the fault of `line` for numerology_table_fault.
int keep_fault(numerology_table& table, const list_line& line,
               long long number) {
  table.has_fault = true;
  table.fault_line = number;
  table.fault_size = write_line_fault(line, table.fault);
  return NUMEROLOGY_LINE_FAULT;
}

// Writes the rows of the lines split so far, as numerology_table_rows.
int write_rows(numerology_table& table, char* buffer, size_t capacity,
               size_t& written, int64_t& rows) {
  for (;;) {
    if (capacity - written < longest_row) return NUMEROLOGY_BUFFER_FULL;
    std::string_view line;
    const line_step step = next_line(table.splitter, line);
    const long long number = table.splitter.line_number;
    if (step == line_step::needs_input) {
      table.wants_input = true;
      return NUMEROLOGY_NEEDS_INPUT;
    }
    if (step == line_step::end) return NUMEROLOGY_END;
    if (step == line_step::too_long) {
      return keep_fault(table, {0, line_fault::name_too_long, {}, {}, {}},
                        number);
    }
    const list_line result = write_list_row(table.form, table.scratch, line,
                                            number, buffer + written);
    written += result.row_size;
    if (result.row_size > 0) ++rows;
    if (result.fault != line_fault::none) {
      return keep_fault(table, result, number);
    }
  }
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
  return refuse(NUMEROLOGY_BAD_DATE, {why, why_size});
}

size_t numerology_table_size(void) { return sizeof(numerology_table); }

int numerology_table_start(numerology_table* table, uint32_t flags) {
  if (!table) return misuse("a pointer that is needed is null");
  constexpr uint32_t forms =
      NUMEROLOGY_JSON_LINES | NUMEROLOGY_PROFILE | NUMEROLOGY_BYTE_ORDER_MARK;
  if (const int result = check_flags(flags, forms | reading_flags)) {
    return result;
  }
  table = new (table) numerology_table{};
  table->form.format = (flags & NUMEROLOGY_JSON_LINES)
                           ? table_format::json_lines
                           : table_format::csv;
  table->form.profile = (flags & NUMEROLOGY_PROFILE) != 0;
  table->form.fold_accents = (flags & NUMEROLOGY_KEEP_ACCENTS) == 0;
  table->form.order = order_of(flags);
  table->byte_order_mark = (flags & NUMEROLOGY_BYTE_ORDER_MARK) != 0;
  table->wants_input = true;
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
  if (first && table->splitter.encoding == text_encoding::bytes) {
    const file_kind kind = kind_of_file(table->splitter.text);
    if (kind != file_kind::text) {
      table->not_text = true;
      const std::string_view what = file_kind_name(kind);
      const std::string_view advice = file_kind_advice(kind);
      char* end = table->fault;
      std::memcpy(end, what.data(), what.size());
      end += what.size();
      std::memcpy(end, ", not text: ", 12);
      end += 12;
      std::memcpy(end, advice.data(), advice.size());
      table->fault_size = static_cast<std::size_t>(end + advice.size() -
                                                   table->fault);
      table->fault_line = 0;
    }
  }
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
  table->has_fault = false;
  *written = 0;
  *rows = 0;
  if (!table->has_header) {
    table->has_header = true;
    *written = write_header(buffer, table->form.format, table->byte_order_mark,
                            table->form.profile);
  }
  if (table->wants_input) return NUMEROLOGY_NEEDS_INPUT;
  if (table->not_text) {
    if (table->splitter.ended && table->splitter.text.empty()) {
      return NUMEROLOGY_END;
    }
    table->splitter = {};  // its lines are never read
    table->splitter.ended = true;
    table->has_fault = true;  // what it is, for numerology_table_fault
    return NUMEROLOGY_NOT_TEXT;
  }
  return write_rows(*table, buffer, capacity, *written, *rows);
}

// The sheet's calls are not yet built: each refuses as misused.
int numerology_table_fault_text(const numerology_table*, char*, size_t,
                                size_t*) {
  return misuse("sheets are not yet read by this build");
}

int numerology_table_fault_row(const numerology_table*, int64_t*, char*) {
  return misuse("sheets are not yet read by this build");
}

int numerology_table_choose_columns(numerology_table*, const char*, size_t,
                                    const char*, size_t) {
  return misuse("sheets are not yet read by this build");
}

int numerology_table_column_count(const numerology_table*, int64_t*) {
  return misuse("sheets are not yet read by this build");
}

int numerology_table_column(const numerology_table*, int64_t, char*, size_t,
                            size_t*, uint32_t*) {
  return misuse("sheets are not yet read by this build");
}

int numerology_table_fault(const numerology_table* table, int64_t* line,
                           char* message) {
  if (!table || !line || !message) {
    return misuse("a pointer that is needed is null");
  }
  if (!table->has_fault) return misuse("no fault is pending");
  *line = table->fault_line;
  std::memcpy(message, table->fault, table->fault_size);
  message[table->fault_size] = '\0';
  return NUMEROLOGY_OK;
}

}  // extern "C"
