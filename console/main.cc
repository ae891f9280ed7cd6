#include <cstdio>

#include "console/run.h"
#include "system/platform.h"

using namespace numerology::internal;

#ifdef _WIN32
// The argument is evaluated as typed: "*" must not become a list of files.
extern "C" {
int _dowildcard = 0;
}

// The wide arguments hold every name as typed; the narrow ones would be in
// the ANSI code page, with look-alike letters for the rest.
int wmain(int argc, wchar_t** wide_argv) {
  const int status = run_numerology(argc, utf8_arguments(argc, wide_argv),
                                    stdin, stdout, stderr);
  keep_window_open();
  return status;
}
#else
int main(int argc, char** argv) {
  return run_numerology(argc, argv, stdin, stdout, stderr);
}
#endif
