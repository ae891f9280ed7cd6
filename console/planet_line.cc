#include "console/planet_line.h"

#include <array>

namespace {

// Maps the Chaldean numbers 1 to 9, in order, to the line of their planet.
constexpr std::array<const char*, 9> planet_line = {
    "\n1 is the chaldean number of sun\n\n",
    "\n2 is the chaldean number of moon\n\n",
    "\n3 is the chaldean number of Jupiter\n\n",
    "\n4 is the chaldean number of Uranus\n\n",
    "\n5 is the chaldean number of mercury\n\n",
    "\n6 is the chaldean number of venus\n\n",
    "\n7 is the chaldean number of Neptune\n\n",
    "\n8 is the chaldean number of Saturn\n\n",
    "\n9 is the chaldean number of mars\n\n",
};

}  // namespace

void print_planet_line(std::FILE* out, std::int32_t chaldean_number) {
  if (chaldean_number < 1 || chaldean_number > 9) return;
  std::fputs(planet_line[chaldean_number - 1], out);
}

std::string_view planet_name(std::int32_t chaldean_number) {
  if (chaldean_number < 1 || chaldean_number > 9) return {};
  // Every line is "\nN is the chaldean number of NAME\n\n".
  constexpr std::size_t start =
      std::string_view("\n1 is the chaldean number of ").size();
  const std::string_view line = planet_line[chaldean_number - 1];
  return {line.data() + start, line.size() - 2 - start};
}
