#include <cstdio>

#include "console/run.h"

#ifdef _WIN32
// The argument is evaluated as typed: "*" must not become a list of files.
extern "C" {
int _dowildcard = 0;
}
#endif

int main(int argc, char** argv) {
  return run_numerology(argc, argv, stdin, stdout, stderr);
}
