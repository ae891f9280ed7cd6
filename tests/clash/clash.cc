// A program of its own that defines, in the global namespace, every name
// that the library's archive once defined there besides its interface: the
// C++ functions with their own signatures, and the data. None of them may
// clash with the library, at link time or at run time; the program's
// output is that of clash.c.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "numerology/numerology.h"

// The program's own types, named as the library's internals once were.

struct birth_date {};
struct code_page {};
struct column_choice {};
struct column_fault {};
struct csv_splitter {};
struct date_order {};
struct date_reading {};
struct keyword_kind {};
struct legacy_lines {};
struct line_splitter {};
struct list_form {};
struct list_line {};
struct list_scratch {};
struct name_numbers {};
struct name_tally {};
struct profile {};
struct profile_detail {};
struct row_name {};
struct sheet_row {};
struct table_format {};

// The program's own functions of those names: had the library called any
// of them, its text would change (write_decimal writes hexadecimal).
char* write_decimal(unsigned long long number, char* to) {
  return to + std::sprintf(to, "0x%llx", number);
}
void ascii_fold(char32_t) {}
void checked_profile(std::string_view, birth_date const*, birth_date const*,
                     bool, profile_detail) {}
void choose_columns(std::string_view const*, unsigned long, std::string_view,
                    std::string_view, column_choice&, column_fault&) {}
void could_be_mark(std::string_view) {}
void decode_code_page(code_page, std::string_view, char*) {}
void generational_suffix(std::string_view) {}
void has_byte_above_ascii(std::string_view) {}
void is_legacy_line(legacy_lines, std::string_view) {}
void is_real_date(birth_date const&) {}
void is_utf8(std::string_view) {}
void join_name(std::string_view const*, unsigned long, column_choice const&,
               char*, unsigned long) {}
void keywords_of(keyword_kind, int) {}
void make_profile(std::string_view, bool, birth_date const*, birth_date const*,
                  profile_detail) {}
void name_of_line(std::string_view) {}
void next_line(line_splitter&, std::string_view&) {}
void next_record(csv_splitter&, line_splitter&, std::string_view&) {}
void number_folded_name(std::string_view, bool&) {}
void number_name(std::string_view, bool) {}
void number_string(char const*, int) {}
void parse_birth_date(std::string_view, birth_date&) {}
void plain_record_end(csv_splitter const&, std::string_view) {}
void read_birth_date(std::string_view, date_order) {}
void reduce_keeping_masters(int) {}
void reduce_number(int&) {}
void reduce_to_single(int) {}
void separator_of(std::string_view) {}
void split_fields(std::string_view, char, std::string_view*, unsigned long,
                  char*) {}
void sum_tallies(name_tally&) {}
void take_block(line_splitter&, std::string_view, bool, char*) {}
void tally_string(name_tally&, char const*, int) {}
void trimmed(std::string_view) {}
void utf16_to_utf8(line_splitter&, std::string_view, char*) {}
void utf8_character(std::string_view, unsigned long, unsigned long) {}
void utf8_length(std::string_view, unsigned long) {}
void write_birth_date(birth_date const&, char*) {}
void write_checked_text(std::string_view, birth_date const*, birth_date const*,
                        bool, bool, char*, unsigned long) {}
void write_date_fault(std::string_view, date_reading const&, char*) {}
void write_date_reason(date_reading const&, char*) {}
void write_header(char*, table_format, bool, bool) {}
void write_json_string(std::string_view, char*) {}
void write_line_fault(list_line const&, char*) {}
void write_list_row(list_form const&, list_scratch&, std::string_view,
                    long long, char*) {}
void write_profile_json(char*, std::string_view, profile const&) {}
void write_report(char*, std::string_view, profile const&) {}
void write_row(char*, table_format, row_name const&, name_numbers const&,
               profile const*, long long) {}
void write_sheet_header(char*, std::string_view const*, unsigned long, bool,
                        bool) {}
void write_sheet_row(char*, table_format, bool, sheet_row const&) {}
void write_utf8(char32_t, char*) {}

// And the program's own data of those names.
extern const char lower_case_planets[] = "the program's own lower_case_planets";
extern const char name_reductions[] = "the program's own name_reductions";
extern const char short_folds[] = "the program's own short_folds";

extern "C" int run();

int main() {
  char hex[32];
  // Uses the program's own names, as a program would.
  write_decimal(6, hex);
  if (std::strcmp(hex, "0x6") != 0 || short_folds[0] != 't') return 2;
  return run();
}
