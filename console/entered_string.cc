#include "console/entered_string.h"

#include <cstring>

#include "system/platform.h"

namespace numerology::internal {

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

}  // namespace

read_outcome read_entered_string(int argc, char** argv, std::FILE* in,
                                 std::FILE* out,
                                 entered_string_buffer& entered_string) {
  if (argc >= 2) return store_first_word(argv[1], entered_string);
  std::fputs("enter a string\n", out);
  switch (read_first_line(in, entered_string)) {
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

}  // namespace numerology::internal
