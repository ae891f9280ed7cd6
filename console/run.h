#pragma once

#include <cstdio>

namespace numerology::internal {

// Evaluates one string, from argv[1] or one line of `in`, and prints the run
// to `out`; errors go to `err`. Returns the exit status: 0, or 1 on failure.
// Each call starts afresh, as a new process does.
int run_numerology(int argc, char** argv, std::FILE* in, std::FILE* out,
                   std::FILE* err);

}  // namespace numerology::internal
