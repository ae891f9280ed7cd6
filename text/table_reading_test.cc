#include "text/table_reading.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace numerology::internal {

namespace {

TEST(TableReading, EachEncodingReadsItsOwnWay) {
  struct reading_case {
    input_encoding encoding;
    text_encoding named;
    legacy_lines legacy;
    code_page page;
  };
  // The guessed code page is cp850 here, so that a page named is told
  // from the one guessed.
  const reading_case cases[] = {
      {input_encoding::guessed, text_encoding::unknown,
       legacy_lines::when_not_utf8, code_page::cp850},
      {input_encoding::utf8, text_encoding::bytes, legacy_lines::never,
       code_page::cp850},
      {input_encoding::utf16le, text_encoding::utf16le, legacy_lines::never,
       code_page::cp850},
      {input_encoding::utf16be, text_encoding::utf16be, legacy_lines::never,
       code_page::cp850},
      {input_encoding::windows_1252, text_encoding::bytes, legacy_lines::always,
       code_page::windows_1252},
      {input_encoding::cp437, text_encoding::bytes, legacy_lines::always,
       code_page::cp437},
      {input_encoding::cp850, text_encoding::bytes, legacy_lines::always,
       code_page::cp850},
  };
  for (const reading_case& read : cases) {
    list_form form;
    EXPECT_EQ(read_in(read.encoding, code_page::cp850, form), read.named);
    EXPECT_EQ(form.legacy, read.legacy);
    EXPECT_EQ(form.page, read.page);
  }
}

TEST(TableReading, WhatIsNotTextIsSaidWithWhatToGive) {
  const std::string zip("PK\x03\x04xl/workbook.xml\n", 21);
  EXPECT_EQ(kind_of_input(text_encoding::bytes, zip),
            file_kind::excel_workbook);
  // UTF-16's zero bytes are text.
  EXPECT_EQ(kind_of_input(text_encoding::utf16le, std::string("A\0\n\0", 4)),
            file_kind::text);
  char said[longest_not_text];
  EXPECT_EQ(std::string(said, write_not_text(file_kind::image, said)),
            "an image, not text: give a list or a sheet saved as text");
  for (const file_kind kind :
       {file_kind::excel_workbook, file_kind::opendocument,
        file_kind::zip_archive, file_kind::office_97_document,
        file_kind::pdf_document, file_kind::image, file_kind::binary_data}) {
    const std::string text(said, write_not_text(kind, said));
    EXPECT_LE(text.size(), longest_not_text);
    EXPECT_NE(text.find(", not text: "), std::string::npos) << text;
  }
}

TEST(TableReading, ASheetJoinsOnlyTheTitlesKept) {
  const auto sheet = std::make_unique<sheet_reader>();
  const auto titled = [&sheet](std::initializer_list<std::string_view> titles)
      -> const sheet_reader& {
    sheet->title_count = 0;
    for (const std::string_view title : titles) {
      sheet->titles[sheet->title_count++] = title;
    }
    return *sheet;
  };
  const auto kept = std::make_unique<kept_titles>();
  keep_titles(titled({"Name", "", "DOB"}), *kept);
  EXPECT_TRUE(has_kept_titles(titled({"Name", "", "DOB"}), *kept));
  EXPECT_FALSE(has_kept_titles(titled({"Name", "DOB"}), *kept));
  EXPECT_FALSE(has_kept_titles(titled({"Name", "", "DOB", ""}), *kept));
  EXPECT_FALSE(has_kept_titles(titled({"Name", "", "Dob"}), *kept));
  // The sizes keep a title's bytes from passing for two titles.
  EXPECT_FALSE(has_kept_titles(titled({"Na", "me", "DOB"}), *kept));
  keep_titles(titled({}), *kept);
  EXPECT_TRUE(has_kept_titles(titled({}), *kept));
  EXPECT_FALSE(has_kept_titles(titled({""}), *kept));
}

TEST(TableReading, ACsvTableHoldsOneKindOfRows) {
  const auto join = std::make_unique<table_join>();
  std::string header(longest_row, '\0');
  std::size_t size = 0;
  EXPECT_TRUE(join_input(*join, table_kind::list, header.data(), size));
  EXPECT_GT(size, 0u);  // the list's header, once
  EXPECT_TRUE(join_input(*join, table_kind::list, header.data(), size));
  EXPECT_EQ(size, 0u);
  EXPECT_FALSE(join_input(*join, table_kind::sheet, header.data(), size));
  // JSON Lines mixes them, and has no header.
  const auto json = std::make_unique<table_join>();
  json->format = table_format::json_lines;
  for (const table_kind kind : {table_kind::sheet, table_kind::list}) {
    EXPECT_TRUE(join_input(*json, kind, header.data(), size));
    EXPECT_EQ(size, 0u);
  }
}

TEST(TableReading, LaterSheetsTakeTheFirstSheetsForm) {
  const auto join = std::make_unique<table_join>();
  const auto sheet = std::make_unique<sheet_reader>();
  sheet->title_count = 2;
  sheet->titles[0] = "Name";
  sheet->titles[1] = "DOB";
  sheet->form = {';', true};
  std::string out(longest_sheet_row, '\0');
  std::size_t size = 0;
  ASSERT_TRUE(join_titles(*join, *sheet, out.data(), size));
  EXPECT_EQ(out.substr(0, 24), "Name;DOB;chaldean_total;");
  EXPECT_EQ(out.substr(size - 2, 2), "\r\n");
  // The same titles saved with commas join, and are written as the first.
  sheet->form = {',', false};
  ASSERT_TRUE(join_titles(*join, *sheet, out.data(), size));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(sheet->form.separator, ';');
  EXPECT_TRUE(sheet->form.crlf);
  sheet->titles[1] = "Birth";
  EXPECT_FALSE(join_titles(*join, *sheet, out.data(), size));
  // Once a sheet had titles, the table needs nothing at its end.
  sheet->has_titles = false;
  join_sheet_end(*join, *sheet);
  EXPECT_EQ(write_table_end(*join, out.data()), 0u);
}

TEST(TableReading, ATableOfEmptySheetsStillHasTheNumbersTitles) {
  for (const table_format format :
       {table_format::csv, table_format::json_lines}) {
    const auto join = std::make_unique<table_join>();
    join->format = format;
    const auto sheet = std::make_unique<sheet_reader>();
    std::string out(longest_sheet_row, '\0');
    EXPECT_EQ(write_table_end(*join, out.data()), 0u);  // no sheet yet
    join_sheet_end(*join, *sheet);
    const std::size_t size = write_table_end(*join, out.data());
    if (format == table_format::csv) {
      EXPECT_EQ(out.substr(0, 15), "chaldean_total,");
      EXPECT_EQ(out[size - 1], '\n');
    } else {
      EXPECT_EQ(size, 0u);
    }
  }
}

}  // namespace

}  // namespace numerology::internal
