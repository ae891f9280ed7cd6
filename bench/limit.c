/* The limit for a run's cost: a program with no C library at all, whose
   entry point writes what `numerology John` prints with one system call and
   exits with another. x86-64 Linux only. */

static const char text[] =
    "\nthe string entered is John\n\n"
    "you can pass only one argument\n"
    "\nthe chaldean number is 9 \n"
    "\nthe pythagoras number is 2 \n"
    "\n9 is the chaldean number of mars\n\n";

void _start(void) {
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(1L), "D"(1L), "S"(text), "d"(sizeof text - 1)
                   : "rcx", "r11", "memory");
  __asm__ volatile("syscall" : : "a"(60L), "D"(0L) : "rcx", "r11");
  __builtin_unreachable();
}
