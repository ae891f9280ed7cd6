/*
 * Checks the printed planet lines and the planet names behind them, for the numbers 1 to 9 and for
 * some outside that range. Printing goes to a temporary file, whose contents are then compared
 * whole.
 */
#include "console/planet_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/stream.h"

namespace numerology::internal {

namespace {

std::string planet_line_of(std::int32_t chaldean_number) {
  std::FILE* out = std::tmpfile();
  print_planet_line(out, chaldean_number);
  return contents_and_close(out);
}

TEST(PlanetLine, OneLineForEachNumberOneToNine) {
  // Written out in full and not taken from planet_lines, so that a change to the table shows up
  // here.
  const char* expected[] = {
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
  for (std::int32_t number = 1; number <= 9; ++number) {
    EXPECT_EQ(planet_line_of(number), expected[number - 1]) << number;
  }
}

TEST(PlanetLine, NothingOutsideOneToNine) {
  // Besides the nearest numbers on both sides, the extremes: INT32_MIN less one would overflow, so
  // the range has to be checked before the index is worked out.
  for (const std::int32_t number : {0, -1, 10, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(planet_line_of(number), "") << number;
  }
}

TEST(PlanetName, SpelledAsInItsLine) {
  const char* expected[] = {"sun",   "moon",    "Jupiter", "Uranus", "mercury",
                            "venus", "Neptune", "Saturn",  "mars"};
  for (std::int32_t number = 1; number <= 9; ++number) {
    EXPECT_EQ(planet_name(number), expected[number - 1]) << number;
  }
  for (const std::int32_t number : {0, -1, 10}) {
    EXPECT_EQ(planet_name(number), "") << number;
  }
}

}  // namespace

}  // namespace numerology::internal
