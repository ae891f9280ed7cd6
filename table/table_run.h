#pragma once

#include <cstddef>
#include <cstdio>

#include "system/line_reader.h"

namespace numerology::internal {

// Runs numerology-table: prints one row for each line of the files named in
// argv, or of `in` where none is named or for "-", to `out`; messages go to
// `err`. Reads at most `read_size` bytes at a time (at most largest_read;
// tests make it small). Returns the exit status: 0 when every line got its
// row, 1 when one did not or output failed, 2 for a usage error.
int run_numerology_table(int argc, char** argv, std::FILE* in, std::FILE* out,
                         std::FILE* err, std::size_t read_size = largest_read);

}  // namespace numerology::internal
