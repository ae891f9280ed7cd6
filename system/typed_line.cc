#include "system/typed_line.h"

namespace {

// The next byte of `in`, or EOF: getc without taking the stream's lock,
// which a program of one thread does not need.
int read_byte(std::FILE* in) {
#ifdef _WIN32
  return _getc_nolock(in);
#else
  return getc_unlocked(in);
#endif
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
  // A read can fail after the first bytes of a line, too.
  return std::ferror(in) ? line_outcome::read_error : line_outcome::stored;
}
