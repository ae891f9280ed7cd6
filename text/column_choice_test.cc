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
  if (choice.name_doubt == column_doubt::no_column) return "no name";
  if (choice.name_doubt == column_doubt::two_columns) {
    return "name " + std::to_string(choice.name_rivals[0] + 1) + " or " +
           std::to_string(choice.name_rivals[1] + 1);
  }
  std::string text = "name ";
  for (std::size_t part = 0; part < choice.name_column_count; ++part) {
    if (part > 0) text += "+";
    text += std::to_string(choice.name_columns[part] + 1);
  }
  if (choice.date_doubt == column_doubt::two_columns) {
    return text + ", date " + std::to_string(choice.date_rivals[0] + 1) +
           " or " + std::to_string(choice.date_rivals[1] + 1);
  }
  EXPECT_EQ(choice.has_date_column, choice.date_doubt == column_doubt::none);
  return text + (choice.has_date_column
                     ? ", date " + std::to_string(choice.date_column + 1)
                     : ", no date");
}

TEST(ColumnChoice, DefaultsFromTheTitles) {
  const struct {
    std::vector<std::string_view> titles;
    std::string_view chosen;
  } cases[] = {
      {{"Id", "Name", "Birth date", "E-mail"}, "name 2, date 3"},
      {{"id", "FULL NAME", "DOB"}, "name 2, date 3"},
      {{"Last name", "First name", "Middle name", "born"},
       "name 2+3+1, date 4"},
      {{"first_name", "surname", "Date of birth"}, "name 1+2, date 3"},
      {{" Name ", "Date"}, "name 1, date 2"},
      {{"Customer", "Signed up", "Birthday"}, "name 1, date 3"},
      {{"Customer", "E-mail"}, "name 1, no date"},
      // A whole name before first and last; a birth before a bare date.
      {{"Name", "First name", "Last name", "Date", "Birth"}, "name 1, date 5"},
      // First and last before a title that names a person.
      {{"Client", "Given-Name", "Family_Name"}, "name 2+3, no date"},
      {{"Pr\u00e9nom", "NOM", "Date de naissance"}, "name 1+2, date 3"},
      {{"Nombre", "Apellidos", "Fecha de nacimiento"}, "name 1+2, date 3"},
      {{"Cognome", "Nome", "Data di nascita"}, "name 2+1, date 3"},
      {{"Voornaam", "Achternaam", "Geboortedatum"}, "name 1+2, date 3"},
      {{"Nome", "Sobrenome", "Data de nascimento"}, "name 1+2, date 3"},
      {{"Nom", "Datum"}, "name 1, date 2"},
      {{"Place of birth", "Birthplace", "Born in", "City", "Name"},
       "name 5, no date"},
      {{"Place of Birth", "Date of Birth", "Name"}, "name 3, date 2"},
      {{"Customer birth date", "Name"}, "name 2, date 1"},
      // Never the first column by default, and never a guess between two.
      {{"ID", "Code", "DOB"}, "no name"},
      {{"First name", "DOB"}, "no name"},
      {{"Customer", "Contact"}, "name 1 or 2"},
      {{"Name", "Id", "name"}, "name 1 or 3"},
      {{"First", "Last", "Forename"}, "name 1 or 3"},
      {{"Name", "DOB", "Birthday"}, "name 1, date 2 or 3"},
      {{"Name", "Signup date", "Date", "date"}, "name 1, date 3 or 4"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(choice_of(test.titles), test.chosen) << test.titles[0];
  }
}

TEST(ColumnChoice, NamedByTitleOrNumber) {
  const std::vector<std::string_view> titles = {"Id", "First name", "Last name",
                                                "Geboren", "Name, short"};
  EXPECT_EQ(choice_of(titles, "First name,Last name", "Geboren"),
            "name 2+3, date 4");
  EXPECT_EQ(choice_of(titles, "first NAME , 3", "4"), "name 2+3, date 4");
  EXPECT_EQ(choice_of(titles, "Name, short"), "name 5, date 4");
  EXPECT_EQ(choice_of(titles, "5"), "name 5, date 4");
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

// The column of the name in use, 1-based, as "in use 3", "in use 2 or 3",
// "no in use", or the fault.
std::string name_in_use_of(std::vector<std::string_view> titles,
                           std::string_view in_use_column = {},
                           std::string_view name_spec = {}) {
  column_choice choice{};
  column_fault fault{};
  if (!choose_columns(titles.data(), titles.size(), name_spec, {}, choice,
                      fault, in_use_column)) {
    return std::string(fault.is_name_in_use ? "no in-use column '"
                                            : "other fault '") +
           std::string(fault.unknown) + "'";
  }
  if (choice.name_in_use_doubt == column_doubt::two_columns) {
    EXPECT_FALSE(choice.has_name_in_use_column);
    return "in use " + std::to_string(choice.name_in_use_rivals[0] + 1) +
           " or " + std::to_string(choice.name_in_use_rivals[1] + 1);
  }
  return choice.has_name_in_use_column
             ? "in use " + std::to_string(choice.name_in_use_column + 1)
             : "no in use";
}

TEST(ColumnChoice, TheNameInUseByItsTitleInEachLanguage) {
  const struct {
    std::vector<std::string_view> titles;
    std::string_view chosen;
  } cases[] = {
      {{"Name", "Known as", "DOB"}, "in use 2"},
      {{"Name", "Birth date", "Preferred_Name"}, "in use 3"},
      {{"NICKNAME", "Name"}, "in use 1"},
      {{"Nom", "Nom d'usage"}, "in use 2"},
      {{"Vorname", "Nachname", "Rufname"}, "in use 3"},
      {{"Nombre", "Apodo"}, "in use 2"},
      {{"Nome", "Soprannome"}, "in use 2"},
      {{"Nome", "Conhecido como"}, "in use 2"},
      {{"Naam", "Roepnaam"}, "in use 2"},
      // A surname in Portugal, a nickname in Brazil: neither is read.
      {{"Nome", "Apelido"}, "no in use"},
      {{"Name", "E-mail"}, "no in use"},
      // Two that could hold it are a doubt, not a guess.
      {{"Name", "Nickname", "Known as"}, "in use 2 or 3"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(name_in_use_of(test.titles), test.chosen) << test.titles[1];
  }
  // A column chosen for the name is never its name in use.
  EXPECT_EQ(name_in_use_of({"Id", "Nickname", "Known as"}, {}, "Nickname"),
            "in use 3");
}

TEST(ColumnChoice, TheNameInUseNamedByTitleOrNumber) {
  const std::vector<std::string_view> titles = {"Name", "Nickname", "Alias",
                                                "DOB"};
  EXPECT_EQ(name_in_use_of(titles, "alias"), "in use 3");
  EXPECT_EQ(name_in_use_of(titles, "3"), "in use 3");
  EXPECT_EQ(name_in_use_of(titles, "Aka"), "no in-use column 'Aka'");
  EXPECT_EQ(name_in_use_of(titles, "5"), "no in-use column '5'");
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
