#include "console/entered_string.h"

#include <cstring>

namespace {

constexpr std::int32_t longest_string = entered_string_size - 1;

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
  const int next = std::getc(in);
  if (next == '\n') return true;
  if (next != EOF) std::ungetc(next, in);
  return false;
}

// Reads one line up to "\n", "\r\n" or the end of input, without the line
// end; stops at the first byte that does not fit.
read_outcome store_line(std::FILE* in, entered_string_buffer& entered_string) {
  std::int32_t length = 0;
  for (int byte = std::getc(in); byte != EOF; byte = std::getc(in)) {
    if (byte == '\n') return read_outcome::stored;
    if (byte == '\r' && line_feed_follows(in)) return read_outcome::stored;
    if (length == longest_string) return read_outcome::too_long;
    entered_string[length++] = static_cast<char>(byte);
  }
  return std::ferror(in) ? read_outcome::read_error : read_outcome::stored;
}

}  // namespace

read_outcome read_entered_string(int argc, char** argv, std::FILE* in,
                                 std::FILE* out,
                                 entered_string_buffer& entered_string) {
  if (argc >= 2) return store_first_word(argv[1], entered_string);
  std::fputs("enter a string\n", out);
  return store_line(in, entered_string);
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
