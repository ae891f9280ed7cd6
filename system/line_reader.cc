#include "system/line_reader.h"

#include <cerrno>
#include <string_view>

#include "system/platform.h"
#include "text/file_kind.h"

namespace numerology::internal {

namespace {

// One read, and the few bytes of a byte-order mark read before it; a block of
// UTF-16 as UTF-8.
struct block_buffer {
  char bytes[largest_read + kind_bytes + 3];
  char utf8_text[utf8_room(sizeof bytes)];
};
block_buffer buffers[2];
int last_buffer = 0;

// True if the first block, `start`, holds a line end.
bool holds_line_end(std::string_view start) {
  return start.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool fill_line_reader(line_reader& reader) {
  if (reader.read_error != 0) {
    errno = reader.read_error;
    return false;
  }
  last_buffer = 1 - last_buffer;
  char* const block = buffers[last_buffer].bytes;
  const bool first = reader.encoding == text_encoding::unknown;
  const bool may_wait = first && !reads_without_waiting(reader.file);
  std::size_t size = 0;
  bool ended = false;
  for (;;) {
    const std::ptrdiff_t got =
        read_bytes(reader.file, block + size, reader.read_size);
    if (got < 0) {
      if (size == 0) return false;
      // The first block's lines so far still get their rows.
      reader.read_error = errno;
      break;
    }
    if (got == 0) ended = true;
    size += static_cast<std::size_t>(got);
    const std::string_view start(block, size);
    if (!first || ended) break;
    if (could_be_mark(start)) continue;
    if (!needs_more_to_tell_kind(start)) break;
    if (may_wait && holds_line_end(start) && !has_bytes_ready(reader.file)) {
      break;
    }
  }
  take_block(reader, {block, size}, ended, buffers[last_buffer].utf8_text);
  return true;
}

}  // namespace numerology::internal
