#include "core/transits.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace numerology::internal {

namespace {

std::string letters_of(const transit_letters& name) {
  return {name.letters.begin(), name.letters.begin() + name.count};
}

struct transit_row {
  std::int32_t age;
  transit_plane plane;
  char letter;
  std::int32_t from_age;
  std::int32_t to_age;
};

// Decoz's worked example: Thomas Cruise Mapother IV, whose first name's t
// lasts 2 years, h 8 and o 6; at 20 his transits are a, i (entered 5 years
// before) and h (for 8 years).
TEST(Transits, PublishedExampleOfThomasCruiseMapother) {
  const transit_names names =
      read_transit_names("Thomas Cruise Mapother IV", true);
  ASSERT_EQ(names.fault, transit_fault::none);
  EXPECT_TRUE(names.suffix_left_out);
  EXPECT_EQ(letters_of(names.planes[0]), "thomas");
  EXPECT_EQ(letters_of(names.planes[1]), "cruise");
  EXPECT_EQ(letters_of(names.planes[2]), "mapother");
  EXPECT_EQ(names.planes[0].years, 22);
  using enum transit_plane;
  for (const transit_row& row : {
           transit_row{0, physical, 't', 0, 1},
           transit_row{2, physical, 'h', 2, 9},
           transit_row{10, physical, 'o', 10, 15},
           transit_row{20, physical, 'a', 20, 20},
           transit_row{20, mental, 'i', 15, 23},
           transit_row{20, spiritual, 'h', 20, 27},
       }) {
    const transit found =
        transit_at(names.planes[static_cast<int>(row.plane)], row.age);
    EXPECT_EQ(found.letter, row.letter) << row.age;
    EXPECT_EQ(found.from_age, row.from_age) << row.age;
    EXPECT_EQ(found.to_age, row.to_age) << row.age;
  }
  const essence_year year = essence_at(names, 20, masters_rule::to_33);
  EXPECT_EQ(year.essence.total, 1 + 9 + 8);
  EXPECT_EQ(year.essence.number, 9);
}

// The turn of a transit, the name's return to its first letter after its
// worth in years, and a person over 100.
TEST(Transits, TurnsOfTransitsAndALongLife) {
  const transit_names names =
      read_transit_names("Thomas Cruise Mapother", true);
  using enum transit_plane;
  for (const transit_row& row : {
           transit_row{1, physical, 't', 0, 1},
           transit_row{2, physical, 'h', 2, 9},
           transit_row{21, physical, 's', 21, 21},
           transit_row{22, physical, 't', 22, 23},
           transit_row{29, mental, 'e', 25, 29},
           transit_row{30, mental, 'c', 30, 32},
           transit_row{105, physical, 'm', 104, 107},
           transit_row{105, mental, 'i', 105, 113},
           transit_row{105, spiritual, 'h', 104, 111},
       }) {
    const transit found =
        transit_at(names.planes[static_cast<int>(row.plane)], row.age);
    EXPECT_EQ(found.letter, row.letter) << row.age;
    EXPECT_EQ(found.from_age, row.from_age) << row.age;
    EXPECT_EQ(found.to_age, row.to_age) << row.age;
  }
  EXPECT_EQ(essence_at(names, 105, masters_rule::to_33).essence.number, 3);
}

// Decoz: without a middle name the last name gives the mental transit as
// well; several middle names are strung together into one.
TEST(Transits, MiddleNamesAsTheMethodReadsThem) {
  const transit_names none = read_transit_names("John Lennon", true);
  ASSERT_EQ(none.fault, transit_fault::none);
  EXPECT_EQ(none.middle_names, 0);
  EXPECT_EQ(letters_of(none.planes[1]), "lennon");
  EXPECT_EQ(letters_of(none.planes[2]), "lennon");

  const transit_names several =
      read_transit_names("Anna  Maria Luisa\tRossi", true);
  EXPECT_EQ(several.middle_names, 2);
  EXPECT_EQ(letters_of(several.planes[0]), "anna");
  EXPECT_EQ(letters_of(several.planes[1]), "marialuisa");
  EXPECT_EQ(several.planes[1].years, 4 + 1 + 9 + 9 + 1 + 3 + 3 + 9 + 1 + 1);
  EXPECT_EQ(letters_of(several.planes[2]), "rossi");
  // The middle name runs on past its first round in one piece.
  EXPECT_EQ(transit_at(several.planes[1], 41).letter, 'm');

  EXPECT_EQ(read_transit_names("Fog", true).fault, transit_fault::no_last_name);
  EXPECT_EQ(read_transit_names("Fog 3", true).fault,
            transit_fault::no_last_name);
  EXPECT_EQ(read_transit_names("Fog Jr.", true).fault,
            transit_fault::no_last_name);
}

TEST(Transits, LettersOfANameJoinAcrossMarksAndFoldAccents) {
  const transit_names names = read_transit_names("Jean-Luc O'Brien", true);
  EXPECT_EQ(letters_of(names.planes[0]), "jeanluc");
  EXPECT_EQ(letters_of(names.planes[2]), "obrien");
  const transit_names folded =
      read_transit_names("Jos\u00e9 M\u00fcller", true);
  EXPECT_EQ(letters_of(folded.planes[0]), "jose");
  EXPECT_EQ(letters_of(folded.planes[2]), "muller");
  const transit_names unfolded =
      read_transit_names("Jos\u00e9 M\u00fcller", false);
  EXPECT_EQ(letters_of(unfolded.planes[0]), "jos");
  EXPECT_EQ(letters_of(unfolded.planes[2]), "mller");
}

// The essence keeps the masters that the school keeps.
TEST(Transits, EssenceKeepsTheSchoolsMasters) {
  const transit_names names = read_transit_names("Ia A A", true);
  EXPECT_EQ(essence_at(names, 0, masters_rule::to_33).essence.number, 11);
  EXPECT_EQ(essence_at(names, 0, masters_rule::none).essence.number, 2);
}

}  // namespace

}  // namespace numerology::internal
