#pragma once

#include <cstdio>

namespace numerology::internal {

// True if all that was printed to `out` really reached it; otherwise says
// "PROGRAM: write error: reason" on `err`.
bool output_was_written(const char* program, std::FILE* out, std::FILE* err);

}  // namespace numerology::internal
