#include "core/name_planes.h"

#include <gtest/gtest.h>

#include "core/profile.h"

namespace numerology::internal {

namespace {

TEST(NamePlanes, EachLetterInOnePlane) {
  using enum expression_plane;
  struct row {
    std::string_view letters;
    expression_plane plane;
  };
  std::int32_t seen = 0;
  for (const row& r : {row{"ewdm", physical}, row{"ahjnpgl", mental},
                       row{"iorzbstx", emotional}, row{"kfquycv", intuitive}}) {
    for (const char letter : r.letters) {
      EXPECT_EQ(plane_of_letter(letter), r.plane) << letter;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 26);
}

TEST(NamePlanes, CountsTheLettersOfTheName) {
  // j o h n | l e n n o n: mental j h n l n n n, emotional o o, physical e.
  const profile lennon = make_profile("John Lennon 9", true, nullptr);
  EXPECT_EQ(lennon.plane_letters, (std::array<std::int32_t, 4>{1, 7, 2, 0}));
  const profile numbers = make_profile("John Lennon 9", true, nullptr, nullptr,
                                       profile_detail::numbers);
  EXPECT_EQ(numbers.plane_letters, lennon.plane_letters);
  const profile accents = make_profile("\u00c9mile", true, nullptr);
  EXPECT_EQ(accents.plane_letters,
            (std::array<std::int32_t, 4>{3, 1, 1, 0}));  // e m e, l, i
}

}  // namespace

}  // namespace numerology::internal
