#pragma once

#include <cstddef>

#include "text/line_splitter.h"

// Reads the lines of a file descriptor a large block at a time, split as
// line_splitter splits them. All readers share one block: read one input at
// a time.

// The most bytes one read asks for.
inline constexpr std::size_t largest_read = 256 * 1024;

struct line_reader : line_splitter {
  int file = -1;
  std::size_t read_size = largest_read;  // smaller in tests
};

// Reads the next block of `reader`'s file and hands it to the splitter.
// Returns false on a read error, with errno telling why.
bool fill_line_reader(line_reader& reader);
