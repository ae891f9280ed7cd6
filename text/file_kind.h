#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerology::internal {

// What a file is when it is not text, told by its first bytes: a workbook
// given where its CSV was meant, a document, an image.

enum class file_kind : std::uint8_t {
  text,
  excel_workbook,      // .xlsx, .xlsm: a zip that holds xl/
  opendocument,        // .ods: a zip that names its OpenDocument type
  zip_archive,         // any other zip, .numbers among them
  office_97_document,  // .xls, .doc: an OLE compound file
  pdf_document,
  image,        // PNG, JPEG, GIF, BMP, TIFF, WebP
  binary_data,  // NUL bytes, which text in UTF-8 or a code page never holds
};

// How many of a file's first bytes, its first block, tell its kind, after a
// UTF-8 byte-order mark: a NUL byte anywhere among them makes it binary.
inline constexpr std::size_t kind_bytes = 512;

// True while `start`, the first bytes of an input, are too few to tell its
// kind: fewer than kind_bytes and a byte-order mark.
bool needs_more_to_tell_kind(std::string_view start);

// The kind of a file whose first bytes, as read (not UTF-16), are `start`:
// only the first kind_bytes are looked at.
file_kind kind_of_file(std::string_view start);

// What a file of `kind` is, as "an Excel workbook"; empty for text.
std::string_view file_kind_name(file_kind kind);

// What to give instead of a file of `kind`, as "save it as CSV and give that
// file"; empty for text.
std::string_view file_kind_advice(file_kind kind);

}  // namespace numerology::internal
