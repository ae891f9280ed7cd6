/* The floor for numerology-table: a program that does nothing but move the
   bytes. It reads the file named by its first argument in 1 MiB blocks,
   finds each line end with memchr, and writes each line followed by a fixed
   row tail: that of a real row (",18,9,19,1,mars\n"), or one of as many
   bytes as the second argument says, so that it writes as much as the
   table does in each of its modes.
   usage: copy_floor FILE [TAIL_BYTES] */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { block_size = 1 << 20 };
static char in[block_size + 128];
static char out[block_size];
static const char row_tail[] = ",18,9,19,1,mars";
static char tail[512];
static size_t tail_size;

/* A tail of `size` bytes (1 to 511): the row tail over and over, and the
   line end. */
static void make_tail(size_t size) {
  for (size_t at = 0; at + 1 < size; ++at) {
    tail[at] = row_tail[at % (sizeof row_tail - 1)];
  }
  tail[size - 1] = '\n';
  tail_size = size;
}

static void write_all(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(1, bytes, size);
    if (written <= 0) _exit(1);
    bytes += written;
    size -= (size_t)written;
  }
}

int main(int argc, char** argv) {
  const int file = argc > 1 ? open(argv[1], O_RDONLY) : 0;
  const long size = argc > 2 ? atol(argv[2]) : (long)sizeof row_tail;
  if (size < 1 || size >= (long)sizeof tail) return 2;
  make_tail((size_t)size);
  size_t kept = 0; /* the start of a line that the last block did not end */
  size_t used = 0;
  if (file < 0) return 1;
  for (;;) {
    const ssize_t got = read(file, in + kept, block_size);
    if (got <= 0) break;
    const char* line = in;
    const char* const end = in + kept + got;
    for (const char* feed; (feed = memchr(line, '\n', end - line)); ) {
      if (used + (feed - line) + tail_size > sizeof out) {
        write_all(out, used);
        used = 0;
      }
      memcpy(out + used, line, feed - line);
      used += feed - line;
      memcpy(out + used, tail, tail_size);
      used += tail_size;
      line = feed + 1;
    }
    kept = end - line;
    memmove(in, line, kept);
  }
  write_all(out, used);
  return 0;
}
