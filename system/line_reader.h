#pragma once

#include <cstddef>

#include "text/line_splitter.h"

namespace numerology::internal {

// Reads the lines of a file descriptor a large block at a time, split as
// line_splitter splits them. Blocks are read into two buffers in turn, so
// that the lines of one block last while the next is read. All readers share
// the buffers: read one input at a time.

// The most bytes one read asks for.
inline constexpr std::size_t largest_read = 256 * 1024;

struct line_reader : line_splitter {
  int file = -1;
  std::size_t read_size = largest_read;  // smaller in tests
  int read_error = 0;  // of a read after the first block's first bytes
};

// Reads the next block of `reader`'s file and hands it to the splitter; the
// lines of the block before stay where they are until the next call. The
// first block is read whole (kind_bytes, or all the input if shorter), so
// that its bytes tell the input's kind; from a pipe or a terminal, it ends
// sooner once it holds a line end and the writer waits, so that rows of
// lines written one at a time come out as they come. Returns false on a
// read error, with errno telling why.
bool fill_line_reader(line_reader& reader);

}  // namespace numerology::internal
