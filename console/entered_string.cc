#include "console/entered_string.h"

#include <cstring>

#include "console/platform.h"

namespace {

// The white space that separates words on the command line.
bool is_white_space(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' ||
         byte == '\f' || byte == '\r';
}

// Copies the first word of `argument`, refusing one that does not fit.
read_outcome store_first_word(const char* argument,
                              entered_string_buffer& entered_string) {
  while (is_white_space(*argument)) ++argument;
  std::int32_t length = 0;
  for (; *argument != '\0' && !is_white_space(*argument); ++argument) {
    if (length == longest_string) return read_outcome::too_long;
    entered_string[length++] = *argument;
  }
  return read_outcome::stored;
}

// After a carriage return: true if a line feed follows, which it consumes.
bool line_feed_follows(std::FILE* in) {
  const int next = read_byte(in);
  if (next == '\n') return true;
  if (next != EOF) std::ungetc(next, in);
  return false;
}

}  // namespace

line_outcome read_typed_line(std::FILE* in, entered_string_buffer& line) {
  std::int32_t length = 0;
  int byte = read_byte(in);
  if (byte == EOF) {
    return std::ferror(in) ? line_outcome::read_error
                           : line_outcome::end_of_input;
  }
  for (; byte != EOF; byte = read_byte(in)) {
    if (byte == '\n') break;
    if (byte == '\r' && line_feed_follows(in)) break;
    if (length == longest_string) return line_outcome::too_long;
    line[length++] = static_cast<char>(byte);
  }
  line[length] = '\0';
  return std::ferror(in) ? line_outcome::read_error : line_outcome::stored;
}

bool skip_rest_of_line(std::FILE* in) {
  for (int byte = read_byte(in); byte != EOF; byte = read_byte(in)) {
    if (byte == '\n') return true;
  }
  return !std::ferror(in);
}

read_outcome read_entered_string(int argc, char** argv, std::FILE* in,
                                 std::FILE* out,
                                 entered_string_buffer& entered_string) {
  if (argc >= 2) return store_first_word(argv[1], entered_string);
  std::fputs("enter a string\n", out);
  switch (read_line(in, entered_string)) {
    case line_outcome::too_long:
      return read_outcome::too_long;
    case line_outcome::read_error:
      return read_outcome::read_error;
    default:  // end of input at once is the empty string
      return read_outcome::stored;
  }
}

void lower_case_string(char* string) {
  for (; *string != '\0'; ++string) {
    if (*string >= 'A' && *string <= 'Z') *string += 'a' - 'A';
  }
}

void wipe_entered_string(entered_string_buffer& entered_string,
                         std::int32_t length) {
  std::memset(entered_string, 0, static_cast<std::size_t>(length));
}
