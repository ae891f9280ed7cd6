#include "system/line_reader.h"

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

}  // namespace

bool fill_line_reader(line_reader& reader) {
  last_buffer = 1 - last_buffer;
  char* const block = buffers[last_buffer].bytes;
  std::size_t size = 0;
  bool ended = false;
  do {
    const std::ptrdiff_t got =
        read_bytes(reader.file, block + size, reader.read_size);
    if (got < 0) return false;
    if (got == 0) ended = true;
    size += static_cast<std::size_t>(got);
  } while (reader.encoding == text_encoding::unknown && !ended &&
           (could_be_mark({block, size}) ||
            needs_more_to_tell_kind({block, size})));
  take_block(reader, {block, size}, ended, buffers[last_buffer].utf8_text);
  return true;
}

}  // namespace numerology::internal
