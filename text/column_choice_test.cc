#include "text/column_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology::internal {

namespace {

// The chosen columns, 1-based, as "name 2+3, date 4", or the fault.
std::string choice_of(std::vector<std::string_view> titles,
                      std::string_view name_spec = {},
                      std::string_view date_spec = {}) {
  column_choice choice{};
  column_fault fault{};
  if (!choose_columns(titles.data(), titles.size(), name_spec, date_spec,
                      choice, fault)) {
    return std::string(fault.is_name ? "no name column '"
                                     : "no date column '") +
           std::string(fault.unknown) + "'";
  }
  std::string text = "name ";
  for (std::size_t part = 0; part < choice.name_column_count; ++part) {
    if (part > 0) text += "+";
    text += std::to_string(choice.name_columns[part] + 1);
  }
  text += choice.has_date_column
              ? ", date " + std::to_string(choice.date_column + 1)
              : ", no date";
  return text;
}

TEST(ColumnChoice, DefaultsFromTheTitles) {
  EXPECT_EQ(choice_of({"Id", "Name", "Birth date", "E-mail"}),
            "name 2, date 3");
  EXPECT_EQ(choice_of({"id", "FULL NAME", "DOB"}), "name 2, date 3");
  EXPECT_EQ(choice_of({"Last name", "First name", "Middle name", "born"}),
            "name 2+3+1, date 4");
  EXPECT_EQ(choice_of({"first_name", "surname", "Date of birth"}),
            "name 1+2, date 3");
  EXPECT_EQ(choice_of({" Name ", "Date"}), "name 1, date 2");
  EXPECT_EQ(choice_of({"Customer", "Signed up", "Birthday"}), "name 1, date 3");
  EXPECT_EQ(choice_of({"Customer", "E-mail"}), "name 1, no date");
  EXPECT_EQ(choice_of({"Name", "First name", "Birth", "Date"}),
            "name 1, date 3");  // a whole name wins; the first date column
}

TEST(ColumnChoice, NamedByTitleOrNumber) {
  const std::vector<std::string_view> titles = {"Id", "First name", "Last name",
                                                "Geboren", "Name, short"};
  EXPECT_EQ(choice_of(titles, "First name,Last name", "Geboren"),
            "name 2+3, date 4");
  EXPECT_EQ(choice_of(titles, "first NAME , 3", "4"), "name 2+3, date 4");
  EXPECT_EQ(choice_of(titles, "Name, short"), "name 5, no date");
  EXPECT_EQ(choice_of(titles, "5"), "name 5, no date");
  EXPECT_EQ(choice_of(titles, "Nmae"), "no name column 'Nmae'");
  EXPECT_EQ(choice_of(titles, "First name,Surname"),
            "no name column 'Surname'");
  EXPECT_EQ(choice_of(titles, "6"), "no name column '6'");
  EXPECT_EQ(choice_of(titles, "0"), "no name column '0'");
  EXPECT_EQ(choice_of(titles, "2,", ""), "no name column ''");
  EXPECT_EQ(choice_of(titles, "2", "Birth date"),
            "no date column 'Birth date'");
  EXPECT_EQ(choice_of(titles, "1,1,1,1,1,1,1,1,1"), "no name column '1'");
}

TEST(ColumnChoice, NameJoinsItsColumnsWithOneSpace) {
  column_choice choice{};
  choice.name_columns = {2, 0, 1};
  choice.name_column_count = 3;
  const std::string_view fields[] = {"John", "", "Smith"};
  char name[16];
  EXPECT_EQ(std::string(name, join_name(fields, 3, choice, name, sizeof name)),
            "Smith John");
  // A short record: the missing columns are empty.
  EXPECT_EQ(std::string(name, join_name(fields, 1, choice, name, sizeof name)),
            "John");
  const std::string_view long_fields[] = {"Johnathan", "", "Smithsonian"};
  EXPECT_EQ(join_name(long_fields, 3, choice, name, sizeof name), 21u);
}

}  // namespace

}  // namespace numerology::internal
