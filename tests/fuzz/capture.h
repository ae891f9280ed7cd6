#pragma once

// Runs a program's run function in-process with its output in memory, and
// breaks properties loudly: shared by the fuzzers.

#include <cstdio>
#include <cstdlib>
#include <string>

struct captured_run {
  int status;
  std::string out;
  std::string err;
};

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// Calls `run(out, err)` with both streams in memory; returns the status it
// returned and what it wrote.
template <typename Run>
captured_run capture(Run run) {
  char* out_text = nullptr;
  char* err_text = nullptr;
  std::size_t out_size = 0;
  std::size_t err_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  const int status = run(out, err);
  std::fclose(out);
  std::fclose(err);
  captured_run captured{status, std::string(out_text, out_size),
                        std::string(err_text, err_size)};
  std::free(out_text);
  std::free(err_text);
  return captured;
}
