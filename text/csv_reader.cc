#include "text/csv_reader.h"

#include <algorithm>
#include <cstring>

namespace numerology::internal {

namespace {

constexpr char separator_candidates[3] = {',', ';', '\t'};

bool is_line_end(char byte) { return byte == '\n' || byte == '\r'; }

// Moves the scan over `byte`; true if it ends the record.
bool scan(csv_splitter& splitter, char byte) {
  switch (splitter.state) {
    case csv_state::field_start:
      if (byte == '"') {
        splitter.state = csv_state::quoted;
      } else if (is_line_end(byte)) {
        return true;
      } else if (byte != splitter.separator) {
        splitter.state = csv_state::unquoted;
      }
      return false;
    case csv_state::unquoted:
      if (is_line_end(byte)) return true;
      if (byte == splitter.separator) splitter.state = csv_state::field_start;
      return false;
    case csv_state::quoted:
      // A line break inside quotes is part of the field, and a line of the
      // input.
      if (byte == '"') splitter.state = csv_state::quote_seen;
      if (byte == '\r' || (byte == '\n' && !splitter.return_before)) {
        ++splitter.line_number;
      }
      splitter.return_before = byte == '\r';
      return false;
    case csv_state::quote_seen:
      if (byte == '"') {
        splitter.state = csv_state::quoted;
      } else if (is_line_end(byte)) {
        return true;
      } else {
        splitter.state = byte == splitter.separator ? csv_state::field_start
                                                    : csv_state::unquoted;
      }
      return false;
  }
  return false;
}

// Keeps `piece` of a record that a block does not end, as much as fits.
void carry(csv_splitter& splitter, std::string_view piece) {
  splitter.carrying = true;
  const std::size_t room = sizeof splitter.carried - splitter.carried_size;
  if (piece.size() > room) {
    splitter.carried_too_long = true;
    piece = {piece.data(), room};
  }
  if (piece.empty()) return;
  std::memcpy(splitter.carried + splitter.carried_size, piece.data(),
              piece.size());
  splitter.carried_size += piece.size();
}

// Where the quote opens that `record`, whose scan ended inside quotes,
// left open; npos if it opens past `record`, which is all that was kept.
std::size_t open_quote_of(const csv_splitter& splitter,
                          std::string_view record) {
  csv_splitter scanner;
  scanner.separator = splitter.separator;
  std::size_t opened = std::string_view::npos;
  for (std::size_t at = 0; at < record.size(); ++at) {
    const csv_state before = scanner.state;
    scan(scanner, record[at]);
    if (before == csv_state::field_start &&
        scanner.state == csv_state::quoted) {
      opened = at;
    }
  }
  return scanner.state == csv_state::quoted ? opened : std::string_view::npos;
}

// How many line ends `text` holds: a carriage return and line feed is one.
long long line_ends_in(std::string_view text) {
  long long count = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    count += text[at] == '\r' ||
             (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'));
  }
  return count;
}

// Where the line end that begins at `at` of `text` ends; a carriage return
// that ends `text` may have its line feed in the input after it.
std::size_t past_line_end(csv_splitter& splitter, std::string_view text,
                          std::size_t at) {
  if (text[at] == '\r') {
    if (at + 1 == text.size()) {
      splitter.after_return = true;
    } else if (text[at + 1] == '\n') {
      return at + 2;
    }
  }
  return at + 1;
}

// Ends the record carried, whose quote was left open, with the line where
// the quote opened; what follows that line is read again. With no line end
// after the quote in what was kept, the record is too long, and the rest of
// its line is skipped.
record_step end_open_quote(csv_splitter& splitter, bool at_end,
                           std::string_view& record) {
  const std::string_view text(splitter.carried, splitter.carried_size);
  const std::size_t opened = open_quote_of(splitter, text);
  const std::size_t line_end = opened == std::string_view::npos
                                   ? opened
                                   : text.find_first_of("\r\n", opened);
  splitter.carrying = false;
  splitter.carried_too_long = false;
  splitter.carried_size = 0;
  splitter.first_read = true;
  splitter.state = csv_state::field_start;
  splitter.return_before = false;
  record = text;
  if (line_end == std::string_view::npos) {
    // The line ends that the scan counted are those before the quote's
    // line; skipping it counts its own.
    splitter.skipping = !at_end;
    if (at_end && opened != std::string_view::npos) {
      splitter.quote_line = splitter.line_number + 1;
      splitter.quote_at_end = true;
      return record_step::open_quote;
    }
    return record_step::too_long;
  }
  splitter.quote_line =
      splitter.record_line + line_ends_in(text.substr(0, opened));
  splitter.quote_at_end = at_end;
  splitter.line_number = splitter.quote_line;
  const std::size_t after = past_line_end(splitter, text, line_end);
  const std::size_t rest = text.size() - after;
  std::memcpy(splitter.replayed, text.data() + after, rest);
  splitter.replay = {splitter.replayed, rest};
  record = {text.data(), line_end};
  return record_step::open_quote;
}

// Drops what is left of a too long line; true once its line end is read.
bool skip_line(csv_splitter& splitter, std::string_view& text) {
  const std::size_t line_end = text.find_first_of("\r\n");
  if (line_end == std::string_view::npos) {
    text = {};
    return false;
  }
  text.remove_prefix(past_line_end(splitter, text, line_end));
  ++splitter.line_number;
  splitter.skipping = false;
  return true;
}

// Hands over the record that ends at `piece`, joined to what was carried;
// `line_end` is the byte that ended it, '\0' for the input's end.
record_step finish(csv_splitter& splitter, std::string_view piece,
                   char line_end, std::string_view& record) {
  ++splitter.line_number;
  if (splitter.carrying) {
    carry(splitter, piece);
    piece = {splitter.carried, splitter.carried_size};
  }
  if (line_end == '\r') splitter.titles_end_crlf |= !splitter.first_read;
  splitter.first_read = true;
  record = piece;
  const bool too_long =
      splitter.carried_too_long || record.size() > longest_record;
  splitter.carrying = false;
  splitter.carried_too_long = false;
  splitter.carried_size = 0;
  splitter.state = csv_state::field_start;
  splitter.return_before = false;
  return too_long ? record_step::too_long : record_step::record;
}

}  // namespace

// Where a record of `text` ends that holds no quote, or 0 if that is not
// so: most records of a sheet, found without a look at each byte. Returns
// the line end's place plus 1.
std::size_t plain_record_end(const csv_splitter& splitter,
                             std::string_view text) {
  if (splitter.state == csv_state::quoted ||
      splitter.state == csv_state::quote_seen) {
    return 0;
  }
  // A record ends at its first line feed or carriage return, unless a
  // quote comes first. Most end with a line feed within a few hundred
  // bytes: memchr finds it, then a quote or carriage return before it,
  // with fewer steps than a look at every word of the record would take
  // where the C library has a vector version (glibc). A record with no line
  // feed so near (carriage returns alone, a long one) is looked at word by
  // word.
  constexpr std::size_t near = 256;
  const char* const data = text.data();
  const auto place = [&](const void* found) {
    return static_cast<std::size_t>(static_cast<const char*>(found) - data);
  };
  const void* const feed =
      text.empty() ? nullptr
                   : std::memchr(data, '\n', std::min(text.size(), near));
  if (!feed) {
    const char* const line_end = find_line_end(text, '"');
    if (!line_end || *line_end == '"') return 0;
    return place(line_end) + 1;
  }
  const std::size_t size = place(feed);
  const void* const quote = std::memchr(data, '"', size);
  const std::size_t before = quote ? place(quote) : size;
  if (const void* const carriage_return = std::memchr(data, '\r', before)) {
    return place(carriage_return) + 1;
  }
  return quote ? 0 : size + 1;
}

record_step next_record(csv_splitter& splitter, line_splitter& source,
                        std::string_view& record) {
  for (;;) {
    const bool replaying = !splitter.replay.empty() || !splitter.ahead.empty();
    std::string_view& input = !splitter.replay.empty()  ? splitter.replay
                              : !splitter.ahead.empty() ? splitter.ahead
                                                        : source.text;
    if (splitter.after_return && !input.empty()) {
      splitter.after_return = false;
      if (input.front() == '\n') input.remove_prefix(1);
    }
    if (splitter.skipping && !skip_line(splitter, input)) {
      if (replaying) continue;
      if (!source.ended) return record_step::needs_input;
      splitter.skipping = false;
      return record_step::end;
    }
    const std::string_view text = input;
    if (!splitter.carrying) splitter.record_line = splitter.line_number + 1;
    if (const std::size_t end = plain_record_end(splitter, text); end > 0) {
      input.remove_prefix(past_line_end(splitter, text, end - 1));
      splitter.unquoted = !splitter.carrying;  // what it carried may have
      return finish(splitter, {text.data(), end - 1}, text[end - 1], record);
    }
    splitter.unquoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (scan(splitter, text[at])) {
        input.remove_prefix(past_line_end(splitter, text, at));
        return finish(splitter, {text.data(), at}, text[at], record);
      }
      // A quote open past the limit: the record ends with its line.
      if (splitter.state == csv_state::quoted &&
          splitter.carried_size + at + 1 > longest_record) {
        carry(splitter, {text.data(), at + 1});
        input.remove_prefix(at + 1);
        return end_open_quote(splitter, false, record);
      }
    }
    input = {};
    if (!text.empty()) carry(splitter, text);
    if (replaying) continue;
    if (!source.ended) return record_step::needs_input;
    if (!splitter.carrying) return record_step::end;
    if (splitter.state == csv_state::quoted) {
      return end_open_quote(splitter, true, record);
    }
    return finish(splitter, {}, '\0', record);
  }
}

separator_choice choose_separator(std::string_view start, bool ended,
                                  csv_splitter& scratch) {
  // Past separator_bytes, a record not yet whole is too long.
  const bool whole = ended || start.size() >= separator_bytes;
  std::size_t titles[3] = {};
  std::size_t seconds[3] = {};  // 0 for none, or one too long
  bool pending[3] = {};
  std::size_t wide = 0;  // candidates that read the titles as two or more
  for (std::size_t which = 0; which < 3; ++which) {
    const char separator = separator_candidates[which];
    scratch = csv_splitter{};
    scratch.separator = separator;
    line_splitter source;
    source.text = start;
    source.ended = ended;
    std::string_view record;
    record_step step = next_record(scratch, source, record);
    if (step == record_step::needs_input) {
      if (!whole) return {false, '\0', {}, 0};
      continue;  // too long
    }
    if (step != record_step::record && step != record_step::open_quote) {
      continue;
    }
    titles[which] = count_fields(record, separator);
    if (titles[which] < 2) continue;
    ++wide;
    step = next_record(scratch, source, record);
    pending[which] = step == record_step::needs_input && !whole;
    if (step == record_step::record || step == record_step::open_quote) {
      seconds[which] = count_fields(record, separator);
    }
  }
  // The record after the titles tells only between two that read them as
  // several fields.
  if (wide >= 2 && (pending[0] || pending[1] || pending[2])) {
    return {false, '\0', {}, 0};
  }
  const auto best_of = [&](bool alike_only) {
    separator_choice choice{true, '\0', {}, 0};
    std::size_t best = 3;
    std::size_t rival = 3;
    for (std::size_t which = 0; which < 3; ++which) {
      if (titles[which] < 2 ||
          (alike_only && seconds[which] != titles[which])) {
        continue;
      }
      if (best == 3 || titles[which] > titles[best]) {
        best = which;
        rival = 3;
      } else if (titles[which] == titles[best] && rival == 3) {
        rival = which;
      }
    }
    if (best == 3) return choice;
    if (rival < 3) {
      choice.rivals[0] = separator_candidates[best];
      choice.rivals[1] = separator_candidates[rival];
      choice.columns = titles[best];
      return choice;
    }
    choice.separator = separator_candidates[best];
    return choice;
  };
  separator_choice choice = best_of(true);
  if (choice.separator == '\0' && choice.rivals[0] == '\0') {
    choice = best_of(false);
  }
  if (choice.separator == '\0' && choice.rivals[0] == '\0') {
    choice.separator = ',';  // one field whatever the separator
  }
  return choice;
}

namespace {

// split_fields, or with `writes` false only the count of its fields.
template <bool writes>
std::size_t split(std::string_view record, char separator,
                  std::string_view* fields, std::size_t room, char* unquoted) {
  std::size_t count = 0;
  std::size_t at = 0;
  char* out = unquoted;
  const auto put = [&](char byte) {
    if constexpr (writes) *out++ = byte;
  };
  for (;;) {
    std::string_view field;
    if (at < record.size() && record[at] == '"') {
      char* const start = out;
      for (++at; at < record.size(); ++at) {
        if (record[at] != '"') {
          put(record[at]);
        } else if (at + 1 < record.size() && record[at + 1] == '"') {
          put('"');
          ++at;
        } else {
          ++at;
          break;
        }
      }
      // What follows the closing quote belongs to the field, as
      // spreadsheets read it.
      for (; at < record.size() && record[at] != separator; ++at) {
        put(record[at]);
      }
      if constexpr (writes) {
        field = {start, static_cast<std::size_t>(out - start)};
      }
    } else {
      std::size_t end = record.find(separator, at);
      if (end == std::string_view::npos) end = record.size();
      field = {record.data() + at, end - at};
      at = end;
    }
    if constexpr (writes) {
      if (count < room) fields[count] = field;
    }
    ++count;
    if (at >= record.size()) return count;
    ++at;  // the separator
  }
}

}  // namespace

std::size_t split_fields(std::string_view record, char separator,
                         std::string_view* fields, std::size_t room,
                         char* unquoted) {
  return split<true>(record, separator, fields, room, unquoted);
}

std::size_t count_fields(std::string_view record, char separator) {
  return split<false>(record, separator, nullptr, 0, nullptr);
}

}  // namespace numerology::internal
