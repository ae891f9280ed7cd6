#include "text/table_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace numerology::internal {

namespace {

// What a stream made of an input: its rows, and each step that was not a
// row's, with a fault's line, row and reason.
struct stream_outcome {
  std::string rows;
  std::vector<std::string> steps;
};

std::string step_name(stream_step step) {
  constexpr const char* names[] = {"full",        "fault",        "lines",
                                   "titles",      "date_order",   "no_date",
                                   "refused",     "other_titles", "not_text",
                                   "needs_input", "end"};
  return names[static_cast<int>(step)];
}

// Everything a stream of `input` holds, one room each, too large for the
// stack.
struct stream_rooms_held {
  line_splitter source;
  table_join join;
  sheet_reader sheet;
  list_scratch scratch;
  char fault_text[longest_row_fault];
  char row_room[2 * longest_sheet_row];
  held_records records_held;
  std::vector<char> utf8_text;
};

// Reads `input` as a list, or a sheet if `sheet`, handing it over in
// blocks of `block` bytes after a first one that tells its kind, and
// makes its rows in a room of at most `room` bytes.
stream_outcome read_stream(const std::string& input, bool sheet,
                           std::size_t block, bool profile = false,
                           std::size_t room = longest_sheet_row) {
  auto held = std::make_unique<stream_rooms_held>();
  held->join.profile = profile;
  list_form form;
  form.profile = profile;
  table_stream stream;
  start_stream(stream,
               {&held->source, &held->join, sheet ? &held->sheet : nullptr,
                &held->scratch, held->fault_text, &held->records_held},
               form, false, false, {form, {}, {}}, '\0', false);
  std::size_t size = 0;
  join_input(held->join, sheet ? table_kind::sheet : table_kind::list,
             held->row_room, size);
  stream_outcome outcome;
  outcome.rows.assign(held->row_room, size);
  std::size_t at = 0;
  for (int steps = 0; steps < 100000; ++steps) {
    std::size_t written = 0;
    const stream_step step =
        next_stream_step(stream, held->row_room, room, written);
    outcome.rows.append(held->row_room, written);
    if (step == stream_step::full) continue;
    if (step == stream_step::needs_input) {
      const std::size_t take = at == 0
                                   ? std::min(input.size(), kind_bytes + block)
                                   : std::min(input.size() - at, block);
      held->utf8_text.assign(utf8_room(take), '\0');
      take_block(held->source, std::string_view(input).substr(at, take),
                 at + take == input.size(), held->utf8_text.data());
      at += take;
      continue;
    }
    std::string said = step_name(step);
    if (step == stream_step::date_order) {
      said += " " + std::to_string(static_cast<int>(stream.told_order)) + " " +
              std::to_string(stream.told_row);
    }
    if (step == stream_step::fault) {
      said += " " + std::to_string(stream.fault.line) + "/" +
              std::to_string(stream.fault.row) + " " +
              std::to_string(static_cast<int>(stream.fault.reason));
    }
    outcome.steps.push_back(said);
    if (step == stream_step::end || step == stream_step::not_text ||
        step == stream_step::refused) {
      if (step != stream_step::end) {
        written = 0;
        EXPECT_EQ(next_stream_step(stream, held->row_room, room, written),
                  stream_step::end);
      }
      return outcome;
    }
  }
  ADD_FAILURE() << "the stream never ended";
  return outcome;
}

// Begins a stream of a sheet of `separator` in `held`, its header written.
void start_sheet_stream(stream_rooms_held& held, table_stream& stream,
                        bool hands_over, char separator) {
  const list_form form;
  // Records handed over whole are never held.
  start_stream(stream,
               {&held.source, &held.join, &held.sheet, &held.scratch,
                held.fault_text, hands_over ? &held.records_held : nullptr},
               form, false, hands_over, {form, {}, {}}, separator, false);
  std::size_t size = 0;
  join_input(held.join, table_kind::sheet, held.row_room, size);
}

std::string many_names(int count) {
  std::string names;
  for (int at = 0; at < count; ++at) {
    names += at % 7 == 3 ? "Иван " : "Ann Lee ";
    names += std::to_string(at) + "\n";
  }
  return names;
}

TEST(TableStream, GivesTheSameRowsAndFaultsHoweverTheInputIsCut) {
  const std::string list = many_names(200) + "Bob";  // no line end at the end
  const std::string sheet = "Name,Note\n" + many_names(200);
  for (const bool is_sheet : {false, true}) {
    const std::string& input = is_sheet ? sheet : list;
    const stream_outcome whole = read_stream(input, is_sheet, input.size());
    ASSERT_FALSE(whole.steps.empty());
    EXPECT_EQ(whole.steps.back(), "end");
    // Every seventh name holds Cyrillic letters beside a digit that counts.
    EXPECT_EQ(whole.steps.front(), is_sheet ? "fault 5/5 5" : "fault 4/0 5");
    for (const std::size_t block : {1, 2, 3, 7, 64, 1000}) {
      const stream_outcome cut = read_stream(input, is_sheet, block);
      EXPECT_EQ(cut.rows, whole.rows) << block;
      EXPECT_EQ(cut.steps, whole.steps) << block;
    }
  }
}

// A profile's sheet of `count` people whose birth dates read two ways, then
// one whose date reads day first alone.
std::string two_way_dates_then(int count, const std::string& last) {
  std::string sheet = "Name,DOB\n";
  for (int at = 0; at < count; ++at) {
    sheet += "Ann " + std::to_string(at) + ",04/05/1955\n";
  }
  return sheet + "Bob," + last + "\n";
}

TEST(TableStream, ReadsAColumnsDatesInTheOrderItsDatesTell) {
  // The dates before the one that tells are read in its order too, however
  // the input is cut.
  const std::string sheet = two_way_dates_then(5, "21/04/1955");
  const stream_outcome whole = read_stream(sheet, true, sheet.size(), true);
  EXPECT_EQ(whole.steps, (std::vector<std::string>{"date_order 1 7", "end"}));
  EXPECT_NE(whole.rows.find("Ann 4,04/05/1955,"), std::string::npos);
  EXPECT_NE(whole.rows.find(",1955-05-04,"), std::string::npos) << whole.rows;
  for (const std::size_t block : {1, 5, 17}) {
    const stream_outcome cut = read_stream(sheet, true, block, true);
    EXPECT_EQ(cut.rows, whole.rows) << block;
    EXPECT_EQ(cut.steps, whole.steps) << block;
  }
  // Month first, told by the last row.
  const stream_outcome month_first =
      read_stream(two_way_dates_then(2, "04/21/1955"), true, 7, true);
  EXPECT_EQ(month_first.steps,
            (std::vector<std::string>{"date_order 2 4", "end"}));
  EXPECT_NE(month_first.rows.find(",1955-04-05,"), std::string::npos);
}

TEST(TableStream, RefusesADateThatReadsOnlyTheOtherWay) {
  const stream_outcome outcome =
      read_stream("Name,DOB\nAnn,21/04/1955\nBob,04/21/1955\n", true, 4, true);
  // Bob's row 3: the column is day first, and his date is no date so.
  EXPECT_EQ(outcome.steps,
            (std::vector<std::string>{"date_order 1 2", "fault 3/3 1", "end"}));
}

TEST(TableStream, ReadsDatesAsTheyComeOnceTheRoomToHoldThemIsSpent) {
  // As many dates that read two ways as may be held: they are refused,
  // and the one that reads one way alone is read so, its order told.
  const stream_outcome outcome = read_stream(
      two_way_dates_then(most_held_records, "21/04/1955"), true, 4096, true);
  ASSERT_EQ(outcome.steps.size(), most_held_records + 1);
  EXPECT_EQ(outcome.steps.front(), "fault 2/2 0");
  EXPECT_EQ(outcome.steps[most_held_records - 1],
            "fault " + std::to_string(most_held_records + 1) + "/" +
                std::to_string(most_held_records + 1) + " 0");
  EXPECT_EQ(outcome.steps.back(), "end");
  EXPECT_NE(outcome.rows.find("Bob,21/04/1955,"), std::string::npos);
}

TEST(TableStream, OnlyTheFirstRowsMayTellTheOrder) {
  // Past the first rows, a date that reads two ways is refused as it comes,
  // and one that reads one way alone tells no order.
  std::string sheet = "Name,DOB\n";
  for (std::size_t at = 0; at < most_held_records; ++at) {
    sheet += "Ann,1955-05-04\n";
  }
  sheet += "Bob,04/05/1955\nCy,21/04/1955\n";
  const std::string bob = std::to_string(most_held_records + 2);
  EXPECT_EQ(
      read_stream(sheet, true, 4096, true).steps,
      (std::vector<std::string>{"fault " + bob + "/" + bob + " 0", "end"}));
}

TEST(TableStream, AFullRoomGivesTheSameRows) {
  const std::string list = many_names(50);
  EXPECT_EQ(read_stream(list, false, 10, false, longest_row).rows,
            read_stream(list, false, list.size()).rows);
}

TEST(TableStream, SaysWhatTheTitlesDoNotTellAndGoesOn) {
  // A profile's sheet without a birth date column gets the name's numbers.
  const stream_outcome outcome =
      read_stream("Name,Town\nAnn,Leeds\nBob,York\n", true, 5, true);
  EXPECT_EQ(outcome.steps, (std::vector<std::string>{"no_date", "end"}));
  EXPECT_NE(outcome.rows.find("Ann,Leeds"), std::string::npos);
  EXPECT_NE(outcome.rows.find("Bob,York"), std::string::npos);
}

TEST(TableStream, RefusesWhatIsNotText) {
  const std::string image =
      std::string("\x89PNG\r\n\x1a\n", 8) + std::string(600, '\0');
  const stream_outcome outcome = read_stream(image, false, 100);
  EXPECT_EQ(outcome.steps, (std::vector<std::string>{"not_text"}));
}

TEST(TableStream, HandsTheBulkOverAfterTheTitles) {
  auto held = std::make_unique<stream_rooms_held>();
  table_stream stream;
  start_sheet_stream(*held, stream, true, '\0');
  const std::string input = "Name;Note\nAnn;a\nBob;b\n";
  held->utf8_text.assign(utf8_room(input.size()), '\0');
  take_block(held->source, input, true, held->utf8_text.data());
  std::size_t written = 0;
  ASSERT_EQ(
      next_stream_step(stream, held->row_room, sizeof held->row_room, written),
      stream_step::titles);
  // The header is written, and the records are left where they are.
  EXPECT_EQ(std::string(held->row_room, written).substr(0, 10), "Name;Note;");
  EXPECT_EQ(held->sheet.separator, ';');
  sheet_record record;
  ASSERT_EQ(next_sheet_record(held->sheet, held->source, record),
            record_step::record);
  EXPECT_EQ(record.text, "Ann;a");
}

TEST(TableStream, TakesRecordsHandedOverWhole) {
  auto held = std::make_unique<stream_rooms_held>();
  table_stream stream;
  start_sheet_stream(*held, stream, false, ',');
  stream.checked_kind = true;
  std::size_t size = 0;
  std::string rows;
  const char* const records[] = {"Name,Note", "Ann,a,more", "Bob,b"};
  std::vector<std::string> steps;
  for (long long line = 1; line <= 3; ++line) {
    take_stream_record(stream, records[line - 1], line, held->row_room, size);
    rows.append(held->row_room, size);
    for (;;) {
      std::size_t written = 0;
      const stream_step step = next_stream_step(stream, held->row_room,
                                                sizeof held->row_room, written);
      rows.append(held->row_room, written);
      if (step == stream_step::needs_input) break;
      steps.push_back(step_name(step));
      ASSERT_EQ(step, stream_step::fault);
      EXPECT_EQ(stream.fault.row, 2);
      EXPECT_EQ(stream.fault.reason, fault_reason::bad_record);
    }
  }
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_NE(rows.find("Bob,b,"), std::string::npos);
}

}  // namespace

}  // namespace numerology::internal
