#include "text/table_reading.h"

#include <cstring>

#include "text/row_writer.h"

namespace numerology::internal {

text_encoding read_in(input_encoding encoding, code_page guessed,
                      list_form& form) {
  form.page = guessed;
  form.legacy = legacy_lines::never;
  switch (encoding) {
    case input_encoding::guessed:
      form.legacy = legacy_lines::when_not_utf8;
      return text_encoding::unknown;
    case input_encoding::utf8:
      return text_encoding::bytes;
    case input_encoding::utf16le:
      return text_encoding::utf16le;
    case input_encoding::utf16be:
      return text_encoding::utf16be;
    case input_encoding::windows_1252:
      form.page = code_page::windows_1252;
      break;
    case input_encoding::cp437:
      form.page = code_page::cp437;
      break;
    case input_encoding::cp850:
      form.page = code_page::cp850;
      break;
  }
  form.legacy = legacy_lines::always;
  return text_encoding::bytes;
}

file_kind kind_of_input(text_encoding encoding, std::string_view start) {
  if (encoding != text_encoding::bytes) return file_kind::text;
  return kind_of_file(start);
}

std::size_t write_not_text(file_kind kind, char* to) {
  char* end = to;
  const auto put = [&end](std::string_view part) {
    std::memcpy(end, part.data(), part.size());
    end += part.size();
  };
  put(file_kind_name(kind));
  put(", not text: ");
  put(file_kind_advice(kind));
  return static_cast<std::size_t>(end - to);
}

std::size_t write_titles_header(const sheet_reader& sheet, bool byte_order_mark,
                                bool profile, char* to) {
  return write_sheet_header(to, sheet.titles, sheet.title_count,
                            byte_order_mark || sheet.had_mark, profile,
                            sheet.form, profile && takes_name_in_use(sheet));
}

std::size_t write_empty_sheet_header(bool byte_order_mark, bool profile,
                                     char* to) {
  return write_sheet_header(to, nullptr, 0, byte_order_mark, profile);
}

void keep_titles(const sheet_reader& sheet, kept_titles& kept) {
  char* end = kept.bytes;
  for (std::size_t column = 0; column < sheet.title_count; ++column) {
    const std::string_view title = sheet.titles[column];
    *end++ = static_cast<char>(title.size() >> 8);
    *end++ = static_cast<char>(title.size() & 0xFF);
    if (!title.empty()) std::memcpy(end, title.data(), title.size());
    end += title.size();
  }
  kept.size = static_cast<std::size_t>(end - kept.bytes);
}

bool has_kept_titles(const sheet_reader& sheet, const kept_titles& kept) {
  std::size_t at = 0;
  for (std::size_t column = 0; column < sheet.title_count; ++column) {
    const std::string_view title = sheet.titles[column];
    if (kept.size - at < 2) return false;
    const std::size_t size =
        (static_cast<std::size_t>(static_cast<unsigned char>(kept.bytes[at]))
         << 8) |
        static_cast<unsigned char>(kept.bytes[at + 1]);
    at += 2;
    if (size != title.size() || kept.size - at < size ||
        std::string_view(kept.bytes + at, size) != title) {
      return false;
    }
    at += size;
  }
  return at == kept.size;
}

bool join_input(table_join& join, table_kind kind, char* to,
                std::size_t& size) {
  size = 0;
  if (join.format == table_format::json_lines) return true;
  if (join.kind == table_kind::none) {
    join.kind = kind;
    if (kind == table_kind::list) {
      size = write_header(to, join.format, join.byte_order_mark, join.profile);
    }
  }
  return join.kind == kind;
}

bool join_titles(table_join& join, sheet_reader& sheet, char* to,
                 std::size_t& size) {
  size = 0;
  if (join.format == table_format::json_lines) return true;
  if (!join.has_first_titles) {
    keep_titles(sheet, join.first_titles);
    join.has_first_titles = true;
    join.first_form = sheet.form;
    size = write_titles_header(sheet, join.byte_order_mark, join.profile, to);
    return true;
  }
  sheet.form = join.first_form;
  return has_kept_titles(sheet, join.first_titles);
}

void join_sheet_end(table_join& join, const sheet_reader& sheet) {
  join.read_empty_sheet |= !sheet.has_titles;
}

std::size_t write_table_end(const table_join& join, char* to) {
  if (!join.read_empty_sheet || join.has_first_titles ||
      join.format != table_format::csv) {
    return 0;
  }
  return write_empty_sheet_header(join.byte_order_mark, join.profile, to);
}

}  // namespace numerology::internal
