#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/line_splitter.h"

namespace numerology::internal {

// CSV as spreadsheets save it (RFC 4180): fields in double quotes may hold
// the separator, line breaks and doubled quotes. A line feed, a carriage
// return and line feed, or a carriage return alone ends a record. The
// separator is a comma, or a semicolon as European Excel writes it, or a
// tab, chosen before any quote is read: each of them reads the sheet as if
// it were the only one (a quote opens a field only at a record's start or
// after it); the one whose titles and record after them have the same
// number of fields, two or more, the most if several do ("Name;Notes
// (calls, visits)" over "Ann;called" is read with semicolons); else the one
// that reads the titles as the most fields; one that reads them as one field
// alone, a comma. Two equally good are a doubt, for the caller to say.

// The most bytes of one record, line ends inside quotes included.
inline constexpr std::size_t longest_record = 8192;
// The most fields of one record.
inline constexpr std::size_t most_fields = 1024;

// Where the scan of a record stands.
enum class csv_state : std::uint8_t {
  field_start,  // nothing of the field read yet
  unquoted,     // in a field that did not begin with a quote
  quoted,       // inside quotes
  quote_seen,   // a quote inside quotes: the end of them, or the first of two
};

// Splits the text that a line_splitter hands over, block by block, into
// records.
struct csv_splitter {
  char separator = ',';
  csv_state state = csv_state::field_start;
  long long line_number = 0;     // the line ends read so far
  long long record_line = 0;     // the first line of the last record
  bool first_read = false;       // the first record is handed over
  bool titles_end_crlf = false;  // and it ended with a carriage return
  // The last record ended with a carriage return: a line feed right after
  // it is part of that line end.
  bool after_return = false;
  // Inside quotes, the byte before was a carriage return: a line feed now
  // ends no other line.
  bool return_before = false;
  // The start of a record that the last block did not end: room for one
  // more byte than a record has, and for the quote after a quote that passes
  // the limit.
  char carried[longest_record + 2]{};
  std::size_t carried_size = 0;
  bool carrying = false;
  bool carried_too_long = false;
  // With record_step::open_quote: the line where the quote opened, and
  // whether the input ended (else the record passed longest_record).
  long long quote_line = 0;
  bool quote_at_end = false;
  // What followed the line of a quote left open, read again before the
  // source's text; and the line that a too long one is skipped to the end of.
  char replayed[longest_record + 2]{};
  std::string_view replay;
  // The input's first bytes, that chose the separator, read before the
  // source's text (after what is replayed).
  std::string_view ahead;
  bool skipping = false;
  // The last record holds no quote: its fields are as they came, and it
  // holds no line break.
  bool unquoted = false;
};

enum class record_step : std::uint8_t {
  record,       // a record of at most longest_record bytes
  too_long,     // a longer record, record_line tells where it began
  open_quote,   // a record whose quote was left open at the end of the
                // input, or past longest_record: it ends with the quote's
                // line, quote_line, and the records after it are read again
                // from the next line
  needs_input,  // hand the source its next block, then call again
  end,          // the input has ended
};

// Finds the next record in `source`'s text, which take_block gave it (its
// line_number is not used). On record_step::record, `record` holds it
// without its line end until the next call.
record_step next_record(csv_splitter& splitter, line_splitter& source,
                        std::string_view& record);

// The separator of a sheet as its first bytes tell it.
struct separator_choice {
  bool settled;         // else more bytes are needed
  char separator;       // '\0' when two are equally good
  char rivals[2];       // then: those two, in the order comma, semicolon, tab
  std::size_t columns;  // then: the fields of the titles with each
};

// The most bytes of a sheet's start that its separator is chosen from: room
// for two records of longest_record, as the separators each read them.
inline constexpr std::size_t separator_bytes = 3 * longest_record;

// Chooses the separator of a sheet whose input begins with `start`, all of
// it if `ended`, as the rule above says, with `scratch` for each reading.
// Unsettled while the titles, or the record after them, may yet change the
// choice; settled always once `ended` or at separator_bytes.
separator_choice choose_separator(std::string_view start, bool ended,
                                  csv_splitter& scratch);

// How many fields split_fields finds in `record` at `separator`.
std::size_t count_fields(std::string_view record, char separator);

// Splits `record` into its fields at `separator`, unquoted: writes up to
// `room` views to `fields`, each into `record` or `unquoted` (room for
// record.size() bytes). Returns how many fields the record has, which may
// be more than `room`.
std::size_t split_fields(std::string_view record, char separator,
                         std::string_view* fields, std::size_t room,
                         char* unquoted);

}  // namespace numerology::internal
