#include "text/quoted.h"

#include <cstring>

#include "core/utf8.h"

namespace numerology::internal {

namespace {

// How many bytes of `text` from `at` make one character as quoted: a
// well-formed UTF-8 character, or one byte; sets `escaped` to the size of
// its escape, or 0 when it is written as it is.
std::size_t character_at(std::string_view text, std::size_t at,
                         std::size_t& escaped) {
  const auto byte = static_cast<unsigned char>(text[at]);
  escaped = 0;
  if (byte < 0x20 || byte == 0x7F) {
    escaped = 4;
    return 1;
  }
  if (byte < 0x80) return 1;
  const std::size_t length = utf8_length(text, at);
  if (length == 0) return 1;
  if (length == 2 && byte == 0xC2 &&
      static_cast<unsigned char>(text[at + 1]) < 0xA0) {
    escaped = 6;
  }
  return length;
}

// Writes the escape of the character of `length` bytes at `at`.
void write_escape(std::string_view text, std::size_t at, std::size_t length,
                  char* to) {
  constexpr char hex[] = "0123456789ABCDEF";
  const unsigned value =
      length == 1 ? static_cast<unsigned char>(text[at])
                  : static_cast<unsigned>(utf8_character(text, at, length));
  char* end = to;
  if (length == 1) {
    *end++ = '\\';
    *end++ = 'x';
  } else {
    std::memcpy(end, "\\u00", 4);
    end += 4;
  }
  *end++ = hex[value >> 4 & 0xF];
  *end = hex[value & 0xF];
}

// The size of `text` quoted whole.
std::size_t quoted_size(std::string_view text) {
  std::size_t size = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t escaped;
    const std::size_t length = character_at(text, at, escaped);
    size += escaped != 0 ? escaped : length;
    at += length;
  }
  return size;
}

}  // namespace

std::size_t write_quoted(std::string_view text, char* to, std::size_t room) {
  // Most text needs no escape and fits: it is copied as it is.
  const std::size_t whole = quoted_size(text);
  const std::size_t limit = whole <= room ? whole : room - 3;
  char* end = to;
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t escaped;
    const std::size_t length = character_at(text, at, escaped);
    const std::size_t size = escaped != 0 ? escaped : length;
    if (written + size > limit) break;
    if (escaped != 0) {
      write_escape(text, at, length, end);
    } else {
      std::memcpy(end, text.data() + at, length);
    }
    end += size;
    written += size;
    at += length;
  }
  if (whole > room) {
    std::memcpy(end, "...", 3);
    end += 3;
  }
  return static_cast<std::size_t>(end - to);
}

std::size_t write_date_fault(std::string_view text, const date_reading& reading,
                             char* to, std::size_t text_room) {
  char* end = to;
  *end++ = '\'';
  end += write_quoted(text, end, text_room);
  std::memcpy(end, "': ", 3);
  end += 3;
  end += write_date_reason(reading, end);
  return static_cast<std::size_t>(end - to);
}

std::size_t write_name_fault(std::string_view name,
                             const name_judgement& judgement, bool fold_accents,
                             char* to) {
  const std::string_view counted =
      fold_accents ? "only the letters a to z (accented or not) and the digits "
                     "count: '"
                   : "only the letters a to z without accents and the digits "
                     "count: '";
  char* end = to;
  const auto put = [&end](std::string_view text) {
    std::memcpy(end, text.data(), text.size());
    end += text.size();
  };
  put(counted);
  end += write_quoted(name, end);
  const std::string_view script = script_name(judgement.block);
  if (script.empty()) {
    put("' has none");
  } else {
    put("' holds ");
    put(script);
    put(" letters");
  }
  return static_cast<std::size_t>(end - to);
}

}  // namespace numerology::internal
