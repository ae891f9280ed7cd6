#include "system/line_reader.h"

#include "system/platform.h"

namespace {

// One read, and the few bytes of a byte-order mark read before it.
char block[largest_read + 4];

// A block of UTF-16 as UTF-8.
char utf8_text[utf8_room(sizeof block)];

}  // namespace

bool fill_line_reader(line_reader& reader) {
  std::size_t size = 0;
  bool ended = false;
  do {
    const std::ptrdiff_t got =
        read_bytes(reader.file, block + size, reader.read_size);
    if (got < 0) return false;
    if (got == 0) ended = true;
    size += static_cast<std::size_t>(got);
  } while (reader.encoding == text_encoding::unknown && !ended &&
           could_be_mark({block, size}));
  take_block(reader, {block, size}, ended, utf8_text);
  return true;
}
