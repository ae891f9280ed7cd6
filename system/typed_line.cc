#include "system/typed_line.h"

#include "text/line_splitter.h"

namespace numerology::internal {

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

// The bytes of a stream as they are, after any bytes read ahead to look for
// a byte-order mark.
struct byte_source {
  std::FILE* in;
  unsigned char ahead[3] = {};
  int ahead_size = 0;
  int ahead_at = 0;
  bool last_was_ahead = false;

  int next() {
    last_was_ahead = ahead_at < ahead_size;
    return last_was_ahead ? ahead[ahead_at++] : read_byte(in);
  }
  // Gives back the byte that next() just returned.
  void put_back(int byte) {
    if (last_was_ahead) {
      --ahead_at;
    } else {
      std::ungetc(byte, in);
    }
  }
  bool failed() const { return std::ferror(in) != 0; }
};

// The UTF-8 bytes of a stream of UTF-16, decoded as numerology-table decodes
// its lists; no unit is read before a byte of it is wanted.
struct utf16_source {
  std::FILE* in;
  line_splitter decoder{};
  char decoded[16] = {};
  int decoded_size = 0;
  int decoded_at = 0;

  int next() {
    while (decoded_at == decoded_size) {
      if (decoder.ended) return EOF;
      char unit[2];
      int size = 0;
      for (; size < 2; ++size) {
        const int byte = read_byte(in);
        if (byte == EOF) break;
        unit[size] = static_cast<char>(byte);
      }
      decoder.ended = size < 2;
      decoded_at = 0;
      decoded_size = static_cast<int>(utf16_to_utf8(
          decoder, {unit, static_cast<std::size_t>(size)}, decoded));
    }
    return static_cast<unsigned char>(decoded[decoded_at++]);
  }
  void put_back(int) { --decoded_at; }
  bool failed() const { return std::ferror(in) != 0; }
};

// Reads one line from `source` as read_typed_line describes.
template <typename Source>
line_outcome read_line_of(Source& source, entered_string_buffer& line) {
  std::int32_t length = 0;
  int byte = source.next();
  if (byte == EOF) {
    return source.failed() ? line_outcome::read_error
                           : line_outcome::end_of_input;
  }
  for (; byte != EOF; byte = source.next()) {
    if (byte == '\n') break;
    if (byte == '\r') {
      // A line feed after it ends the line; anything else is read again.
      const int next = source.next();
      if (next == '\n') break;
      if (next != EOF) source.put_back(next);
    }
    if (length == longest_string) return line_outcome::too_long;
    line[length++] = static_cast<char>(byte);
  }
  line[length] = '\0';
  // A read can fail after the first bytes of a line, too.
  return source.failed() ? line_outcome::read_error : line_outcome::stored;
}

// Reads the bytes that may be a byte-order mark into `source`. Returns the
// encoding that a whole mark gives, which is then skipped, or bytes, with
// the bytes read left ahead for the line.
text_encoding read_mark(byte_source& source) {
  const auto take = [&] {
    const int byte = read_byte(source.in);
    if (byte != EOF) {
      source.ahead[source.ahead_size++] = static_cast<unsigned char>(byte);
    }
    return byte;
  };
  const int first = take();
  if (first == 0xEF) {
    if (take() == 0xBB && take() == 0xBF) source.ahead_at = 3;
    return text_encoding::bytes;
  }
  if (first != 0xFF && first != 0xFE) return text_encoding::bytes;
  const int second = take();
  if (first == 0xFF && second == 0xFE) {
    source.ahead_at = 2;
    return text_encoding::utf16le;
  }
  if (first == 0xFE && second == 0xFF) {
    source.ahead_at = 2;
    return text_encoding::utf16be;
  }
  return text_encoding::bytes;
}

}  // namespace

line_outcome read_typed_line(std::FILE* in, entered_string_buffer& line) {
  byte_source source{in};
  return read_line_of(source, line);
}

line_outcome skip_rest_of_typed_line(std::FILE* in) {
  for (int byte = read_byte(in); byte != EOF; byte = read_byte(in)) {
    if (byte == '\n') return line_outcome::stored;
  }
  return std::ferror(in) != 0 ? line_outcome::read_error
                              : line_outcome::end_of_input;
}

line_outcome read_marked_line(std::FILE* in, entered_string_buffer& line) {
  byte_source source{in};
  const text_encoding encoding = read_mark(source);
  if (encoding == text_encoding::bytes) return read_line_of(source, line);
  utf16_source utf16{in};
  utf16.decoder.encoding = encoding;
  return read_line_of(utf16, line);
}

}  // namespace numerology::internal
