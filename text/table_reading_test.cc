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

}  // namespace

}  // namespace numerology::internal
