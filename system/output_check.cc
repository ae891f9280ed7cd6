#include "system/output_check.h"

#include <cerrno>
#include <cstring>

namespace numerology::internal {

bool output_was_written(const char* program, std::FILE* out, std::FILE* err) {
  if (std::fflush(out) == 0 && !std::ferror(out)) return true;
  std::fprintf(err, "%s: write error: %s\n", program, std::strerror(errno));
  return false;
}

}  // namespace numerology::internal
