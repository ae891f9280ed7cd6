#include "text/file_kind.h"

#include <cstring>

namespace numerology::internal {

namespace {

// The first bytes of each kind besides zip and NUL bytes, in the order
// they are tried.
struct signature {
  std::string_view bytes;
  file_kind kind;
};
constexpr signature signatures[] = {
    {{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8}, file_kind::office_97_document},
    {"%PDF-", file_kind::pdf_document},
    {"\x89PNG", file_kind::image},
    {"\xFF\xD8\xFF", file_kind::image},
    {"GIF87a", file_kind::image},
    {"GIF89a", file_kind::image},
    {{"II*\0", 4}, file_kind::image},
    {{"MM\0*", 4}, file_kind::image},
};

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Which zip it is, from the names of its first entries.
file_kind kind_of_zip(std::string_view start) {
  if (holds(start, "opendocument")) return file_kind::opendocument;
  if (holds(start, "xl/") || holds(start, "[Content_Types].xml")) {
    return file_kind::excel_workbook;
  }
  return file_kind::zip_archive;
}

}  // namespace

bool needs_more_to_tell_kind(std::string_view start) {
  // Room for a UTF-8 byte-order mark, which is dropped before a look.
  return start.size() < kind_bytes + 3;
}

file_kind kind_of_file(std::string_view start) {
  if (start.size() > kind_bytes) start = {start.data(), kind_bytes};
  if (start.starts_with(std::string_view("PK\x03\x04", 4))) {
    return kind_of_zip(start);
  }
  for (const signature& known : signatures) {
    if (start.starts_with(known.bytes)) return known.kind;
  }
  if (start.starts_with("RIFF") && start.size() >= 12 &&
      std::string_view(start.data() + 8, 4) == "WEBP") {
    return file_kind::image;
  }
  if (start.starts_with("BM") && start.size() >= 14 &&
      std::memchr(start.data(), '\0', 14)) {
    return file_kind::image;
  }
  if (!start.empty() && std::memchr(start.data(), '\0', start.size())) {
    return file_kind::binary_data;
  }
  return file_kind::text;
}

std::string_view file_kind_name(file_kind kind) {
  switch (kind) {
    case file_kind::text:
      break;
    case file_kind::excel_workbook:
      return "an Excel workbook";
    case file_kind::opendocument:
      return "an OpenDocument spreadsheet";
    case file_kind::zip_archive:
      return "a zip archive, as Numbers and Office files are";
    case file_kind::office_97_document:
      return "an Excel 97-2003 workbook or another Office file";
    case file_kind::pdf_document:
      return "a PDF document";
    case file_kind::image:
      return "an image";
    case file_kind::binary_data:
      return "binary data (it holds NUL bytes)";
  }
  return {};
}

std::string_view file_kind_advice(file_kind kind) {
  switch (kind) {
    case file_kind::text:
      return {};
    case file_kind::excel_workbook:
    case file_kind::opendocument:
    case file_kind::zip_archive:
    case file_kind::office_97_document:
      return "save it as CSV and give that file";
    case file_kind::pdf_document:
    case file_kind::image:
    case file_kind::binary_data:
      break;
  }
  return "give a list or a sheet saved as text";
}

}  // namespace numerology::internal
