/*
 * Picks the ready-made line at the number less one, once a range check has made sure of an index
 * from 0 to 8.
 */
#include "console/planet_line.h"

namespace numerology::internal {

void print_planet_line(std::FILE* out, std::int32_t chaldean_number) {
  if (chaldean_number < 1 || chaldean_number > 9) return;
  const std::string_view line = planet_lines[chaldean_number - 1];
  std::fwrite(line.data(), 1, line.size(), out);
}

}  // namespace numerology::internal
