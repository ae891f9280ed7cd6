/* A C program of its own that defines every name that the library's
   archive once defined besides its interface, as C functions and data. None
   of them may clash with the library, at link time or at run time. */
#include <stdio.h>
#include <string.h>

int run(void);

/* Had the library called it, its text would change. */
char* write_decimal(unsigned long long number, char* to) {
  return to + sprintf(to, "0x%llx", number);
}

void ascii_fold(void) {}
void checked_profile(void) {}
void choose_columns(void) {}
void could_be_mark(void) {}
void decode_code_page(void) {}
void generational_suffix(void) {}
void has_byte_above_ascii(void) {}
void is_legacy_line(void) {}
void is_real_date(void) {}
void is_utf8(void) {}
void join_name(void) {}
void keywords_of(void) {}
void make_profile(void) {}
void name_of_line(void) {}
void next_line(void) {}
void next_record(void) {}
void number_folded_name(void) {}
void number_name(void) {}
void number_string(void) {}
void parse_birth_date(void) {}
void plain_record_end(void) {}
void read_birth_date(void) {}
void reduce_keeping_masters(void) {}
void reduce_number(void) {}
void reduce_to_single(void) {}
void separator_of(void) {}
void split_fields(void) {}
void sum_tallies(void) {}
void take_block(void) {}
void tally_string(void) {}
void trimmed(void) {}
void utf16_to_utf8(void) {}
void utf8_character(void) {}
void utf8_length(void) {}
void write_birth_date(void) {}
void write_checked_text(void) {}
void write_date_fault(void) {}
void write_date_reason(void) {}
void write_header(void) {}
void write_json_string(void) {}
void write_line_fault(void) {}
void write_list_row(void) {}
void write_profile_json(void) {}
void write_report(void) {}
void write_row(void) {}
void write_sheet_header(void) {}
void write_sheet_row(void) {}
void write_utf8(void) {}

const char lower_case_planets[] = "the program's own lower_case_planets";
const char name_reductions[] = "the program's own name_reductions";
const char short_folds[] = "the program's own short_folds";

int main(void) {
  char hex[32];
  write_decimal(6, hex);
  if (strcmp(hex, "0x6") != 0 || short_folds[0] != 't') return 2;
  return run();
}
