#include "text/csv_reader.h"

#include <cstring>

namespace numerology::internal {

namespace {

constexpr char separator_candidates[3] = {',', ';', '\t'};

// True if `byte` separates fields; while the separator is not known yet,
// each candidate does, and is counted.
bool separates(csv_splitter& splitter, char byte) {
  if (splitter.separator != '\0') return byte == splitter.separator;
  for (std::size_t which = 0; which < 3; ++which) {
    if (byte == separator_candidates[which]) {
      ++splitter.separator_counts[which];
      return true;
    }
  }
  return false;
}

// The candidate that the first record holds most of; a comma if none, and
// on a tie the earlier of comma, semicolon and tab.
char most_used_separator(const csv_splitter& splitter) {
  std::size_t best = 0;
  for (std::size_t which = 1; which < 3; ++which) {
    if (splitter.separator_counts[which] > splitter.separator_counts[best]) {
      best = which;
    }
  }
  return separator_candidates[best];
}

// Moves the scan over `byte`; true if it ends the record.
bool scan(csv_splitter& splitter, char byte) {
  switch (splitter.state) {
    case csv_state::field_start:
      if (byte == '"') {
        splitter.state = csv_state::quoted;
      } else if (byte == '\n') {
        return true;
      } else if (!separates(splitter, byte)) {
        splitter.state = csv_state::unquoted;
      }
      return false;
    case csv_state::unquoted:
      if (byte == '\n') return true;
      if (separates(splitter, byte)) splitter.state = csv_state::field_start;
      return false;
    case csv_state::quoted:
      if (byte == '"') splitter.state = csv_state::quote_seen;
      if (byte == '\n') ++splitter.line_number;
      return false;
    case csv_state::quote_seen:
      if (byte == '"') {
        splitter.state = csv_state::quoted;
      } else if (byte == '\n') {
        return true;
      } else {
        splitter.state = separates(splitter, byte) ? csv_state::field_start
                                                   : csv_state::unquoted;
      }
      return false;
  }
  return false;
}

void carry(csv_splitter& splitter, std::string_view piece) {
  splitter.carrying = true;
  if (piece.size() > sizeof splitter.carried - splitter.carried_size) {
    splitter.carried_too_long = true;
    return;
  }
  if (piece.empty()) return;
  std::memcpy(splitter.carried + splitter.carried_size, piece.data(),
              piece.size());
  splitter.carried_size += piece.size();
}

// Hands over the record that ends at `piece`, joined to what was carried;
// `terminated` if a line feed ended it.
record_step finish(csv_splitter& splitter, std::string_view piece,
                   bool terminated, std::string_view& record) {
  ++splitter.line_number;
  if (splitter.carrying) {
    carry(splitter, piece);
    piece = {splitter.carried, splitter.carried_size};
  }
  if (terminated && piece.ends_with('\r')) piece.remove_suffix(1);
  record = piece;
  const bool too_long =
      splitter.carried_too_long || record.size() > longest_record;
  splitter.carrying = false;
  splitter.carried_too_long = false;
  splitter.carried_size = 0;
  splitter.state = csv_state::field_start;
  if (splitter.separator == '\0') {
    splitter.separator = most_used_separator(splitter);
  }
  return too_long ? record_step::too_long : record_step::record;
}

}  // namespace

// Where a record of `text` ends that holds no quote and no separator
// not yet known, or 0 if that is not so: most records of a sheet, found
// without a look at each byte. Returns the line feed's place plus 1.
std::size_t plain_record_end(const csv_splitter& splitter,
                             std::string_view text) {
  // An empty view's data may be null, which memchr must not get.
  if (text.empty() || splitter.separator == '\0' ||
      splitter.state == csv_state::quoted ||
      splitter.state == csv_state::quote_seen) {
    return 0;
  }
  const void* const line_feed = std::memchr(text.data(), '\n', text.size());
  if (!line_feed) return 0;
  const auto size = static_cast<std::size_t>(
      static_cast<const char*>(line_feed) - text.data());
  if (std::memchr(text.data(), '"', size)) return 0;
  return size + 1;
}

record_step next_record(csv_splitter& splitter, line_splitter& source,
                        std::string_view& record) {
  const std::string_view text = source.text;
  if (!splitter.carrying) splitter.record_line = splitter.line_number + 1;
  if (const std::size_t end = plain_record_end(splitter, text); end > 0) {
    source.text.remove_prefix(end);
    return finish(splitter, {text.data(), end - 1}, true, record);
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (scan(splitter, text[at])) {
      source.text.remove_prefix(at + 1);
      return finish(splitter, {text.data(), at}, true, record);
    }
  }
  source.text = {};
  if (!text.empty()) carry(splitter, text);
  if (!source.ended) return record_step::needs_input;
  if (!splitter.carrying) return record_step::end;
  return finish(splitter, {}, false, record);
}

char separator_of(std::string_view titles) {
  csv_splitter splitter;
  for (const char byte : titles) scan(splitter, byte);
  return most_used_separator(splitter);
}

std::size_t split_fields(std::string_view record, char separator,
                         std::string_view* fields, std::size_t room,
                         char* unquoted) {
  std::size_t count = 0;
  std::size_t at = 0;
  char* out = unquoted;
  for (;;) {
    std::string_view field;
    if (at < record.size() && record[at] == '"') {
      char* const start = out;
      for (++at; at < record.size(); ++at) {
        if (record[at] != '"') {
          *out++ = record[at];
        } else if (at + 1 < record.size() && record[at + 1] == '"') {
          *out++ = '"';
          ++at;
        } else {
          ++at;
          break;
        }
      }
      // What follows the closing quote belongs to the field, as
      // spreadsheets read it.
      for (; at < record.size() && record[at] != separator; ++at) {
        *out++ = record[at];
      }
      field = {start, static_cast<std::size_t>(out - start)};
    } else {
      std::size_t end = record.find(separator, at);
      if (end == std::string_view::npos) end = record.size();
      field = {record.data() + at, end - at};
      at = end;
    }
    if (count < room) fields[count] = field;
    ++count;
    if (at >= record.size()) return count;
    ++at;  // the separator
  }
}

}  // namespace numerology::internal
