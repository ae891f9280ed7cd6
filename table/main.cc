#include <cstdio>

#include "system/platform.h"
#include "table/table_run.h"

using namespace numerology::internal;

// Tests may build the program to read a few bytes at a time, so that lines
// cross every boundary between reads.
#ifndef NUMEROLOGY_READ_SIZE
#define NUMEROLOGY_READ_SIZE largest_read
#endif

// The table goes out in large blocks, each flushed as it is written: the
// stream's own buffer would only split a block into three writes and copy
// a part of it.
namespace {
void write_blocks_unbuffered(std::FILE* out) {
  std::setvbuf(out, nullptr, _IONBF, 0);
}
}  // namespace

#ifdef _WIN32
// The program expands * and ? in its file operands itself, in sorted order,
// and never in its options.
extern "C" {
int _dowildcard = 0;
}

// The wide arguments name every file exactly; the narrow ones lose what the
// ANSI code page cannot hold.
int wmain(int argc, wchar_t** wide_argv) {
  read_as_bytes(stdin);
  write_blocks_unbuffered(stdout);
  return run_numerology_table(argc, utf8_arguments(argc, wide_argv), stdin,
                              stdout, stderr, NUMEROLOGY_READ_SIZE);
}
#else
int main(int argc, char** argv) {
  write_blocks_unbuffered(stdout);
  return run_numerology_table(argc, argv, stdin, stdout, stderr,
                              NUMEROLOGY_READ_SIZE);
}
#endif
