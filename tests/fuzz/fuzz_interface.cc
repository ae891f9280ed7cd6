// Fuzzes the C interface: every call of numerology.h, driven by the bytes.
// An odd first byte makes a table: two bytes of flags (or four raw bytes),
// a byte that chooses a sheet's columns and its two texts, a text of cuts,
// and the rest as the input. The table is fed once in one piece and once cut
// into the pieces the cuts give, with calls out of turn between; both must
// give the same bytes, rows, faults and columns. An even first byte makes a
// run of calls: each takes a byte that names it, then its flags, texts,
// dates, capacities and which pointers are null. Every result must be one
// that numerology.h lists for its call, every text zero-terminated in its
// room, the needed size told right, and a refusal must say why.
//
// A text here is a length byte and that many bytes; every text and buffer
// handed to the library is a heap block of its exact size, so that
// AddressSanitizer sees a byte read or written past it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "numerology/numerology.h"
#include "tests/fuzz/utf8_reference.h"

namespace {

// ---------------------------------------------------------------------------
// The results that numerology.h lists for each call. A result outside its
// call's row is a fault of the library. When the header lists a new result
// for a call, add it to that call's row here (and, for a new code, to no
// other place: numerology_message is checked for every code of this table).

enum class call {
  numbers_of,
  profile_of,
  report,
  json,
  report_with_name_in_use,
  json_with_name_in_use,
  read_date,
  parse_date,
  chaldean_of,
  table_start,
  table_choose_columns,
  table_feed,
  table_rows,
  table_fault,
  table_fault_text,
  table_fault_code,
  table_fault_row,
  table_column_count,
  table_column,
  table_choose_name_in_use,
  table_date_order,
  forecast,
  forecast_json,
  comparison,
  comparison_json,
};

constexpr int end_of_results = -1;

struct listed_results {
  call which;
  const char* name;
  int results[16];  // up to end_of_results
};

constexpr listed_results listed[] = {
    {call::numbers_of,
     "numerology_numbers_of",
     {NUMEROLOGY_OK, NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_OTHER_SCRIPT, NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE,
      end_of_results}},
    {call::profile_of,
     "numerology_profile_of",
     {NUMEROLOGY_OK, NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::report,
     "numerology_report",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::json,
     "numerology_json",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::report_with_name_in_use,
     "numerology_report_with_name_in_use",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::json_with_name_in_use,
     "numerology_json_with_name_in_use",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::read_date,
     "numerology_read_date",
     {NUMEROLOGY_OK, NUMEROLOGY_NO_DATE, NUMEROLOGY_BAD_DATE,
      NUMEROLOGY_TWO_WAY_DATE, NUMEROLOGY_MISUSE, end_of_results}},
    {call::parse_date,
     "numerology_parse_date",
     {NUMEROLOGY_OK, NUMEROLOGY_BAD_DATE, NUMEROLOGY_MISUSE, end_of_results}},
    // "Refuses as numerology_profile_of does."
    {call::chaldean_of,
     "numerology_chaldean_of",
     {NUMEROLOGY_OK, NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_start,
     "numerology_table_start",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_choose_columns,
     "numerology_table_choose_columns",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_feed,
     "numerology_table_feed",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_rows,
     "numerology_table_rows",
     {NUMEROLOGY_NEEDS_INPUT, NUMEROLOGY_BUFFER_FULL, NUMEROLOGY_LINE_FAULT,
      NUMEROLOGY_END, NUMEROLOGY_NOT_TEXT, NUMEROLOGY_COLUMNS,
      NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_fault,
     "numerology_table_fault",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_MISUSE,
      end_of_results}},
    {call::table_fault_text,
     "numerology_table_fault_text",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_MISUSE,
      end_of_results}},
    {call::table_fault_code,
     "numerology_table_fault_code",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_fault_row,
     "numerology_table_fault_row",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_column_count,
     "numerology_table_column_count",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_column,
     "numerology_table_column",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_MISUSE,
      end_of_results}},
    {call::table_choose_name_in_use,
     "numerology_table_choose_name_in_use",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    {call::table_date_order,
     "numerology_table_date_order",
     {NUMEROLOGY_OK, NUMEROLOGY_MISUSE, end_of_results}},
    // "Results: those of numerology_report; ... BEFORE_BIRTH,
    // BAD_CALENDAR_DATE."
    {call::forecast,
     "numerology_forecast",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::forecast_json,
     "numerology_forecast_json",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::comparison,
     "numerology_comparison",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
    {call::comparison_json,
     "numerology_comparison_json",
     {NUMEROLOGY_OK, NUMEROLOGY_BUFFER_TOO_SMALL, NUMEROLOGY_NOTHING_TO_COUNT,
      NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_BAD_BIRTH_DATE,
      NUMEROLOGY_BAD_CALENDAR_DATE, NUMEROLOGY_DAMAGED_TEXT,
      NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT,
      NUMEROLOGY_COUNTED_IN_PART, NUMEROLOGY_MISUSE, end_of_results}},
};

// The codes that numerology_table_fault_code lists for a fault's reason.
constexpr int fault_codes[] = {
    NUMEROLOGY_BAD_DATE,      NUMEROLOGY_TWO_WAY_DATE,
    NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_NOTHING_TO_COUNT,
    NUMEROLOGY_OTHER_SCRIPT,  NUMEROLOGY_COUNTED_IN_PART,
    NUMEROLOGY_SHEET_TITLES,  NUMEROLOGY_BAD_RECORD,
    NUMEROLOGY_NO_DATE,       NUMEROLOGY_NOT_TEXT,
    NUMEROLOGY_COLUMNS,       NUMEROLOGY_DAMAGED_TEXT};

// The results after which numerology_last_message need not say why: the
// header's list of those that are no refusal.
constexpr int no_refusals[] = {NUMEROLOGY_OK, NUMEROLOGY_NEEDS_INPUT,
                               NUMEROLOGY_BUFFER_FULL, NUMEROLOGY_LINE_FAULT,
                               NUMEROLOGY_END};

// The flags that the header lets each kind of call take, and the rules of
// them all: both date orders at once are NUMEROLOGY_MISUSE, as is a school's
// field of two bits with both set.
constexpr uint32_t reading_flags =
    NUMEROLOGY_KEEP_ACCENTS | NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST;
constexpr uint32_t profile_flags = reading_flags | NUMEROLOGY_SCHOOL_MASK;
constexpr uint32_t text_flags = profile_flags | NUMEROLOGY_GRID_WITH_NUMBERS;
constexpr uint32_t table_flags =
    reading_flags | NUMEROLOGY_JSON_LINES | NUMEROLOGY_PROFILE |
    NUMEROLOGY_BYTE_ORDER_MARK | NUMEROLOGY_SHEET | NUMEROLOGY_TAB_SHEET |
    NUMEROLOGY_CELLS | NUMEROLOGY_ENCODING_MASK | NUMEROLOGY_SCHOOL_MASK;
constexpr uint32_t two_bit_fields[] = {
    NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST, NUMEROLOGY_Y_VOWEL_MASK,
    NUMEROLOGY_MASTERS_MASK};

bool flags_refused(uint32_t flags, uint32_t allowed) {
  if ((flags & ~allowed) != 0) return true;
  for (const uint32_t field : two_bit_fields) {
    if ((flags & field) == field) return true;
  }
  return false;
}

// Whether numerology_table_start must refuse `flags`, as the header says; a
// new refusal of a table's flags goes here too.
bool table_start_refuses(uint32_t flags) {
  return flags_refused(flags, table_flags) ||
         ((flags & NUMEROLOGY_CELLS) &&
          (flags & (NUMEROLOGY_SHEET | NUMEROLOGY_TAB_SHEET))) ||
         (flags & NUMEROLOGY_ENCODING_MASK) > NUMEROLOGY_ENCODING_CP850 ||
         ((flags & NUMEROLOGY_SCHOOL_MASK) && !(flags & NUMEROLOGY_PROFILE)) ||
         ((flags & NUMEROLOGY_JSON_LINES) &&
          (flags & NUMEROLOGY_BYTE_ORDER_MARK));
}

// ---------------------------------------------------------------------------

[[noreturn]] void breach(const char* property, const char* detail = "") {
  std::fprintf(stderr, "property broken: %s%s%s\n", property,
               *detail ? ": " : "", detail);
  std::abort();
}

void require(bool holds, const char* property) {
  if (!holds) breach(property);
}

const listed_results& results_of(call which) {
  for (const listed_results& row : listed) {
    if (row.which == which) return row;
  }
  breach("every call has its row of results");
}

bool lists(const int* results, int result) {
  for (; *results != end_of_results; ++results) {
    if (*results == result) return true;
  }
  return false;
}

bool is_refusal(int result) {
  return std::find(std::begin(no_refusals), std::end(no_refusals), result) ==
         std::end(no_refusals);
}

std::string last_message() {
  const char* message = numerology_last_message();
  require(message != nullptr, "numerology_last_message gives a text");
  return message;
}

// Makes the calling thread's last message one of parse_date's, so that a
// refusal that leaves it is seen.
std::string mark_last_message() {
  numerology_date date{};
  numerology_parse_date("-", 1, &date);
  return last_message();
}

// Runs `make`, the call `which`; checks that its result is one listed for
// it and that a refusal says why, in its own message; returns the result.
template <typename Make>
int checked(call which, Make make) {
  const std::string mark = mark_last_message();
  const int result = make();
  const listed_results& row = results_of(which);
  if (!lists(row.results, result)) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s gave %d", row.name, result);
    breach("a result the header lists for its call", detail);
  }
  const std::string message = last_message();
  if (is_refusal(result)) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s gave %d", row.name, result);
    if (message.empty()) breach("a refusal says why", detail);
    if (message == mark && which != call::parse_date) {
      breach("a refusal's message is its own", detail);
    }
  }
  return result;
}

// The fuzzer's bytes, read from the front; zeros once they run out.
class byte_reader {
 public:
  byte_reader(const uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t word() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
      value |= uint32_t{byte()} << shift;
    return value;
  }
  // A length byte and up to that many bytes.
  std::string text() {
    const std::size_t length =
        std::min<std::size_t>(byte(), size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }
  std::string rest() {
    if (at_ >= size_) return {};
    std::string text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return text;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A heap copy of exactly a text's bytes, no terminator.
class exact_text {
 public:
  explicit exact_text(const std::string& text)
      : size_(text.size()), bytes_(new char[text.size()]) {
    if (size_ > 0) std::memcpy(bytes_.get(), text.data(), size_);
  }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

constexpr char untouched_byte = '\xA5';

// A buffer of exactly `capacity` bytes for the library to write, filled
// with a byte it should leave where it writes nothing.
class room {
 public:
  explicit room(std::size_t capacity, bool null_when_empty = false,
                bool filled = true)
      : capacity_(capacity),
        bytes_(new char[capacity]),
        null_(null_when_empty && capacity == 0) {
    if (filled) std::memset(bytes_.get(), untouched_byte, capacity_);
  }
  char* data() { return null_ ? nullptr : bytes_.get(); }
  std::size_t capacity() const { return capacity_; }
  bool untouched() const {
    for (std::size_t at = 0; at < capacity_; ++at) {
      if (bytes_[at] != untouched_byte) return false;
    }
    return true;
  }
  // The zero-terminated text at the start, which must end within the room.
  std::string text(const char* property) const {
    const void* zero = std::memchr(bytes_.get(), '\0', capacity_);
    require(zero != nullptr, property);
    return std::string(bytes_.get(),
                       static_cast<const char*>(zero) - bytes_.get());
  }

 private:
  std::size_t capacity_;
  std::unique_ptr<char[]> bytes_;
  bool null_;
};

// A zero-terminated text the struct holds in `size` bytes.
std::string held_text(const char* bytes, std::size_t size,
                      const char* property) {
  const void* zero = std::memchr(bytes, '\0', size);
  require(zero != nullptr, property);
  return std::string(bytes, static_cast<const char*>(zero) - bytes);
}

// `text` with every byte outside printable ASCII as \xHH, for a breach's
// detail.
std::string escaped(const std::string& text) {
  std::string shown;
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7F && code != '\\') {
      shown += byte;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      shown += hex;
    }
  }
  return shown;
}

bool is_utf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_at(text, at).second;
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool same_date(const numerology_date& one, const numerology_date& other) {
  return one.year == other.year && one.month == other.month &&
         one.day == other.day;
}

bool is_before(const numerology_date& one, const numerology_date& other) {
  if (one.year != other.year) return one.year < other.year;
  if (one.month != other.month) return one.month < other.month;
  return one.day < other.day;
}

// `date` as YYYY-MM-DD, or "" when its numbers do not fit that form.
std::string iso_text(const numerology_date& date) {
  if (date.year < 0 || date.year > 9999 || date.month < 0 || date.month > 99 ||
      date.day < 0 || date.day > 99) {
    return "";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return text;
}

// Whether `date` is real, as numerology_parse_date tells it, checked
// against numerology_read_date, which reads the same form.
bool is_real(const numerology_date& date) {
  const std::string text = iso_text(date);
  if (text.empty()) return false;
  const exact_text given(text);
  numerology_date parsed{-1, -1, -1};
  const int result = checked(call::parse_date, [&] {
    return numerology_parse_date(given.data(), given.size(), &parsed);
  });
  numerology_date read{-1, -1, -1};
  const int read_result = checked(call::read_date, [&] {
    return numerology_read_date(given.data(), given.size(), 0, &read, nullptr);
  });
  require((result == NUMEROLOGY_OK) == (read_result == NUMEROLOGY_OK),
          "parse_date and read_date agree on YYYY-MM-DD");
  if (result != NUMEROLOGY_OK) return false;
  require(same_date(parsed, date) && same_date(read, date),
          "a real date reads as its numbers");
  return true;
}

// A set of results, as bits.
using result_set = uint64_t;
result_set bit(int result) { return result_set{1} << result; }

// What a call on a name and dates may give: MISUSE alone, or OK unless a
// fault is sure, or one of the faults that may be.
struct expectation {
  bool misuse = false;
  result_set sure = 0;      // faults the input surely has
  result_set possible = 0;  // and those it may have
  void require_met(int result, const char* property) const {
    if (misuse) {
      require(result == NUMEROLOGY_MISUSE, property);
    } else if (result == NUMEROLOGY_OK) {
      require(sure == 0, property);
    } else {
      require(result < 64 && ((sure | possible) & bit(result)) != 0, property);
    }
  }
};

// ---------------------------------------------------------------------------
// Calls on a name and dates.

struct person {
  std::string name;
  bool name_null;
  uint32_t flags;
  bool has_birth;
  numerology_date birth;
  bool has_on;
  numerology_date on;
  uint8_t nulls;  // bit 0: the struct or text_size, bit 1: the buffer
  std::size_t capacity;
  bool has_in_use;  // the report and JSON with a name in use too
  bool in_use_null;
  std::string in_use;
};

uint32_t flags_from(byte_reader& bytes) {
  const uint8_t choice = bytes.byte();
  if ((choice & 0xC0) == 0xC0) return bytes.word();
  if ((choice & 0xC0) == 0x80) return 1u << (choice & 31);
  if ((choice & 0xC0) == 0x40) {
    const uint32_t school = bytes.byte() | uint32_t{bytes.byte()} << 8;
    return (choice & text_flags) | ((school << 16) & NUMEROLOGY_SCHOOL_MASK);
  }
  return choice & text_flags;
}

numerology_date date_from(byte_reader& bytes, bool& given) {
  const uint8_t kind = bytes.byte();
  given = kind % 4 != 0;
  if (kind % 4 == 3) {
    return {static_cast<int32_t>(bytes.word()),
            static_cast<int32_t>(bytes.word()),
            static_cast<int32_t>(bytes.word())};
  }
  const int year = (bytes.byte() | bytes.byte() << 8) % 10002;
  const int month = bytes.byte() % 14;
  const int day = bytes.byte() % 33;
  return {year, month, day};
}

person person_from(byte_reader& bytes) {
  person given{};
  given.flags = flags_from(bytes);
  const uint8_t nulls = bytes.byte();
  given.name_null = (nulls & 0xF1) == 0xF1;
  given.nulls = (nulls & 0xF0) == 0xF0 ? (nulls >> 1) & 3 : 0;
  given.birth = date_from(bytes, given.has_birth);
  given.on = date_from(bytes, given.has_on);
  const uint8_t capacity = bytes.byte();
  given.capacity = capacity < 32    ? capacity
                   : capacity < 255 ? std::size_t{capacity} * 64
                                    : NUMEROLOGY_LONGEST_TEXT;
  given.name = bytes.text();
  given.has_in_use = (nulls & 0x0C) == 0x0C;
  if (given.has_in_use) {
    given.in_use = bytes.text();
    given.in_use_null = given.in_use.empty() && (nulls & 0x02);
  }
  return given;
}

bool is_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
  });
}

// The faults a name surely has and those it may have: too long; damaged
// UTF-8 (read as Windows-1252 it may grow too long); letters of another
// script, which only UTF-8 beyond ASCII can hold.
void expect_name(const std::string& name, expectation& expected) {
  if (name.size() > NUMEROLOGY_LONGEST_NAME) {
    expected.sure |= bit(NUMEROLOGY_NAME_TOO_LONG);
  } else if (!is_utf8(name)) {
    expected.possible |=
        bit(NUMEROLOGY_NAME_TOO_LONG) | bit(NUMEROLOGY_DAMAGED_TEXT);
  } else if (!is_ascii(name)) {
    expected.possible |=
        bit(NUMEROLOGY_OTHER_SCRIPT) | bit(NUMEROLOGY_COUNTED_IN_PART);
  }
}

// What a call on the person may give, without the output's pointers.
expectation expected_of(const person& given, uint32_t allowed, bool with_on) {
  expectation expected;
  expected.misuse = (given.name_null && !given.name.empty()) ||
                    flags_refused(given.flags, allowed);
  expect_name(given.name, expected);
  const bool birth_real = given.has_birth && is_real(given.birth);
  if (given.has_birth && !birth_real) {
    expected.sure |= bit(NUMEROLOGY_BAD_BIRTH_DATE);
  }
  if (with_on && given.has_on) {
    if (!is_real(given.on)) {
      expected.sure |= bit(NUMEROLOGY_BAD_CALENDAR_DATE);
    } else if (birth_real && is_before(given.on, given.birth)) {
      expected.sure |= bit(NUMEROLOGY_BEFORE_BIRTH);
    }
  }
  return expected;
}

const char* name_of(const person& given, const exact_text& name) {
  return given.name_null ? nullptr : name.data();
}

// A reduction keeps the masters that the flags' school keeps: 11, 22 and
// 33; 44 too with NUMEROLOGY_MASTERS_TO_44; none with NUMEROLOGY_NO_MASTERS.
void require_reduction(const numerology_reduction& reduced, uint32_t flags) {
  const int32_t number = reduced.number;
  const bool master = number == 11 || number == 22 || number == 33 ||
                      (number == 44 && (flags & NUMEROLOGY_MASTERS_TO_44));
  require((number >= 0 && number <= 9) ||
              (master && !(flags & NUMEROLOGY_NO_MASTERS)),
          "a reduction's number is 0 to 9 or a master its school keeps");
  const int32_t debt = reduced.karmic_debt;
  require(debt == 0 || debt == 13 || debt == 14 || debt == 16 || debt == 19,
          "a karmic debt is 13, 14, 16 or 19");
  require(reduced.step_count >= 0 && reduced.step_count <= 3,
          "a reduction has 0 to 3 steps");
  require(reduced.step_count == 0 ||
              reduced.steps[reduced.step_count - 1] == number,
          "a reduction's last step is its number");
}

void require_worths(const int32_t* values, int32_t count, int32_t room,
                    const char* property) {
  require(count >= 0 && count <= room, property);
  for (int32_t at = 0; at < count; ++at) {
    require(values[at] >= 1 && values[at] <= 9, property);
  }
}

void require_letter(const numerology_letter& letter) {
  require((letter.letter == 0 && letter.worth == 0) ||
              (letter.letter >= 'a' && letter.letter <= 'z' &&
               letter.worth >= 1 && letter.worth <= 9),
          "a letter is a to z with its worth, or none");
}

std::string planet_of(int32_t number) {
  const char* planet = numerology_planet(number);
  require(planet != nullptr, "numerology_planet gives a text");
  return planet;
}

// A Chaldean number's planet as the flags have it: Rahu and Ketu rule 4
// and 7 with NUMEROLOGY_VEDIC_PLANETS; a master kept has none.
std::string planet_of(int32_t number, uint32_t flags) {
  if (flags & NUMEROLOGY_VEDIC_PLANETS) {
    if (number == 4) return "rahu";
    if (number == 7) return "ketu";
  }
  return planet_of(number);
}

// A Chaldean number is 0 to 9, or 11 or 22 with NUMEROLOGY_CHALDEAN_MASTERS.
bool is_chaldean_number(int32_t number, uint32_t flags) {
  return (number >= 0 && number <= 9) ||
         ((flags & NUMEROLOGY_CHALDEAN_MASTERS) &&
          (number == 11 || number == 22));
}

void require_numbers(const numerology_numbers& numbers, uint32_t flags = 0) {
  require(is_chaldean_number(numbers.chaldean_number, flags) &&
              numbers.pythagoras_number >= 0 && numbers.pythagoras_number <= 9,
          "a name's numbers are 0 to 9");
  require((numbers.chaldean_total == 0) == (numbers.pythagoras_total == 0),
          "what counts in one system counts in the other");
  require((numbers.chaldean_number == 0) == (numbers.chaldean_total == 0),
          "a name's number is 0 exactly when nothing counts");
  require(held_text(numbers.planet, sizeof numbers.planet,
                    "a name's planet ends in its room") ==
              planet_of(numbers.chaldean_number, flags),
          "a name's planet is its number's");
}

bool same_numbers(const numerology_numbers& one,
                  const numerology_numbers& other) {
  return one.chaldean_total == other.chaldean_total &&
         one.pythagoras_total == other.pythagoras_total &&
         one.chaldean_number == other.chaldean_number &&
         one.pythagoras_number == other.pythagoras_number &&
         std::strcmp(one.planet, other.planet) == 0;
}

std::string with_ascii_case_swapped(std::string text) {
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z') {
      byte = static_cast<char>(byte - 32);
    } else if (byte >= 'A' && byte <= 'Z') {
      byte = static_cast<char>(byte + 32);
    }
  }
  return text;
}

// numerology_numbers_of; the numbers when it gives OK.
bool numbers_of(const person& given, numerology_numbers& numbers) {
  const exact_text name(given.name);
  const bool null_numbers = given.nulls & 1;
  expectation expected = expected_of(given, reading_flags, false);
  expected.sure &= bit(NUMEROLOGY_NAME_TOO_LONG);
  expected.misuse |= null_numbers;
  const int result = checked(call::numbers_of, [&] {
    return numerology_numbers_of(name_of(given, name), name.size(), given.flags,
                                 null_numbers ? nullptr : &numbers);
  });
  expected.require_met(result, "numbers_of refuses what it must");
  if (result != NUMEROLOGY_OK) return false;
  require_numbers(numbers);
  // Capitals count as small letters.
  const exact_text swapped(with_ascii_case_swapped(given.name));
  numerology_numbers swapped_numbers{};
  require(numerology_numbers_of(swapped.data(), swapped.size(), given.flags,
                                &swapped_numbers) == NUMEROLOGY_OK &&
              same_numbers(numbers, swapped_numbers),
          "a name's case does not count");
  return true;
}

void profile_of(const person& given, const numerology_numbers* numbers) {
  const exact_text name(given.name);
  const bool null_profile = given.nulls & 1;
  expectation expected = expected_of(given, profile_flags, true);
  expected.misuse |= null_profile;
  auto profile = std::make_unique<numerology_profile>();
  const int result = checked(call::profile_of, [&] {
    return numerology_profile_of(name_of(given, name), name.size(),
                                 given.has_birth ? &given.birth : nullptr,
                                 given.has_on ? &given.on : nullptr,
                                 given.flags,
                                 null_profile ? nullptr : profile.get());
  });
  expected.require_met(result, "profile_of refuses what it must");
  if (result != NUMEROLOGY_OK) return;
  const numerology_profile& made = *profile;
  require_numbers(made.name, given.flags);
  if (numbers) {
    require(same_numbers(made.name, *numbers),
            "a profile's name numbers are numbers_of's");
  }
  for (const numerology_reduction* reduced :
       {&made.expression, &made.heart, &made.personality, &made.life_path,
        &made.birthday, &made.maturity, &made.personal_year,
        &made.personal_month, &made.personal_day, &made.balance,
        &made.rational_thought}) {
    require_reduction(*reduced, given.flags);
  }
  for (const numerology_pinnacle& pinnacle : made.pinnacles) {
    require_reduction(pinnacle.number, given.flags);
  }
  require_worths(made.hidden_passion, made.hidden_passion_count, 9,
                 "hidden passions are worths 1 to 9");
  require_worths(made.karmic_lessons, made.karmic_lesson_count, 9,
                 "karmic lessons are worths 1 to 9");
  require(made.karmic_debt_count >= 0 && made.karmic_debt_count <= 4,
          "at most four karmic debts");
  for (int32_t at = 0; at < made.karmic_debt_count; ++at) {
    const int32_t debt = made.karmic_debts[at];
    require(debt == 13 || debt == 14 || debt == 16 || debt == 19,
            "a karmic debt is 13, 14, 16 or 19");
  }
  require(made.has_birth_date == (given.has_birth ? 1 : 0) &&
              (!given.has_birth || same_date(made.birth_date, given.birth)),
          "a profile holds its birth date");
  require(made.has_calendar_date == (given.has_on ? 1 : 0) &&
              (!given.has_on || same_date(made.calendar_date, given.on)),
          "a profile holds its calendar date");
  require(made.has_letters == 0 || made.has_letters == 1,
          "has_letters is 0 or 1");
  require_letter(made.cornerstone);
  require_letter(made.capstone);
  require_letter(made.first_vowel);
}

// Whether something of `name` counts, as numerology_numbers_of tells it.
bool counts(const std::string& name, uint32_t flags) {
  const exact_text given(name);
  numerology_numbers numbers{};
  return numerology_numbers_of(given.size() ? given.data() : nullptr,
                               given.size(), flags & reading_flags,
                               &numbers) == NUMEROLOGY_OK &&
         numbers.pythagoras_total > 0;
}

// numerology_report or numerology_json, with the needed-size protocol; with
// the name in use too when the person has one.
void text_of(const person& given, bool json, bool with_in_use) {
  const call which = with_in_use ? json ? call::json_with_name_in_use
                                        : call::report_with_name_in_use
                     : json      ? call::json
                                 : call::report;
  const exact_text in_use(given.in_use);
  const auto write = [&](const exact_text& name, char* buffer,
                         std::size_t capacity, std::size_t* size) {
    return checked(which, [&] {
      const numerology_date* birth = given.has_birth ? &given.birth : nullptr;
      const numerology_date* on = given.has_on ? &given.on : nullptr;
      if (with_in_use) {
        const auto make = json ? numerology_json_with_name_in_use
                               : numerology_report_with_name_in_use;
        return make(name_of(given, name), name.size(),
                    given.in_use_null ? nullptr : in_use.data(), in_use.size(),
                    birth, on, given.flags, buffer, capacity, size);
      }
      const auto make = json ? numerology_json : numerology_report;
      return make(name_of(given, name), name.size(), birth, on, given.flags,
                  buffer, capacity, size);
    });
  };
  const exact_text name(given.name);
  const bool null_size = given.nulls & 1;
  const bool null_buffer = given.nulls & 2;
  // The report alone may be written unwrapped.
  expectation expected = expected_of(
      given, json ? text_flags : text_flags | NUMEROLOGY_UNWRAPPED, true);
  expected.misuse |= null_size || (null_buffer && given.capacity > 0);
  expectation in_use_expected;
  if (with_in_use) expect_name(given.in_use, in_use_expected);
  room first(given.capacity, true);
  std::size_t size = 7777777;
  const int result = write(name, null_buffer ? nullptr : first.data(),
                           given.capacity, null_size ? nullptr : &size);
  // What the profile says of the same input, for what only the text adds.
  const bool name_counts = counts(given.name, given.flags);
  const bool in_use_counts =
      !with_in_use || given.in_use.empty() || counts(given.in_use, given.flags);
  if (result == NUMEROLOGY_NOTHING_TO_COUNT) {
    require(!expected.misuse && expected.sure == 0,
            "a name with a fault has no text");
    require(!name_counts || !in_use_counts,
            "no text only when nothing of a name counts");
  } else if (result == NUMEROLOGY_OK || result == NUMEROLOGY_BUFFER_TOO_SMALL) {
    require(!expected.misuse && expected.sure == 0 && in_use_expected.sure == 0,
            "a name with a fault has no text");
    require(name_counts && in_use_counts,
            "no text exactly when nothing of a name counts");
  } else {
    expected.sure |= in_use_expected.sure;
    expected.possible |= in_use_expected.possible;
    expected.require_met(result, "a text refuses what it must");
  }
  if (result != NUMEROLOGY_OK && result != NUMEROLOGY_BUFFER_TOO_SMALL) return;
  require(size < NUMEROLOGY_LONGEST_TEXT,
          "a text fits NUMEROLOGY_LONGEST_TEXT");
  if (result == NUMEROLOGY_BUFFER_TOO_SMALL) {
    require(first.untouched(), "a text too big writes nothing");
    require(size + 1 > given.capacity, "too small only when it is");
  } else {
    require(size + 1 <= given.capacity, "a text fits where it is written");
  }
  // The exact size works, one byte less does not.
  const std::size_t needed = size;
  room exact(needed + 1);
  size = 0;
  require(write(name, exact.data(), exact.capacity(), &size) == NUMEROLOGY_OK &&
              size == needed,
          "the needed size is enough");
  const std::string text = exact.text("a text ends in its zero");
  require(text.size() == needed, "a text holds no NUL");
  room short_room(needed, true);
  size = 0;
  require(write(name, short_room.data(), short_room.capacity(), &size) ==
                  NUMEROLOGY_BUFFER_TOO_SMALL &&
              size == needed && short_room.untouched(),
          "one byte less is too small and writes nothing");
  if (result == NUMEROLOGY_OK) {
    require(first.text("a text ends in its zero") == text,
            "a text is the same in any room");
  }
  if (json) {
    require(text.size() >= 3 && text.front() == '{' &&
                text.compare(text.size() - 2, 2, "}\n") == 0 &&
                text.find('\n') == text.size() - 1,
            "a JSON object is one line");
  } else {
    require(!text.empty() && text.back() == '\n', "a report ends its line");
  }
  if (with_in_use && given.in_use.empty()) {
    // A name in use of 0 bytes is none.
    room plain(needed + 1);
    std::size_t plain_size = 0;
    const auto make = json ? numerology_json : numerology_report;
    require(
        make(name.data(), name.size(), given.has_birth ? &given.birth : nullptr,
             given.has_on ? &given.on : nullptr, given.flags, plain.data(),
             plain.capacity(), &plain_size) == NUMEROLOGY_OK &&
            plain_size == needed &&
            std::memcmp(plain.data(), exact.data(), needed + 1) == 0,
        "no name in use gives the text without one");
  }
}

void chaldean_of(const person& given, const numerology_numbers* numbers) {
  const exact_text name(given.name);
  const bool null_reading = given.nulls & 1;
  expectation expected = expected_of(given, text_flags, false);
  expected.misuse |= null_reading;
  auto reading = std::make_unique<numerology_chaldean>();
  const int result = checked(call::chaldean_of, [&] {
    return numerology_chaldean_of(name_of(given, name), name.size(),
                                  given.has_birth ? &given.birth : nullptr,
                                  given.flags,
                                  null_reading ? nullptr : reading.get());
  });
  expected.require_met(result, "chaldean_of refuses what it must");
  if (result != NUMEROLOGY_OK) return;
  const numerology_chaldean& made = *reading;
  const auto require_number = [&](const numerology_chaldean_number& number) {
    require(is_chaldean_number(number.number, given.flags),
            "a Chaldean number is 0 to 9");
    require(
        number.read_as == 0 || (number.read_as >= 10 && number.read_as <= 52),
        "a compound is read as 10 to 52, or not");
    require(held_text(number.planet, sizeof number.planet,
                      "a planet ends in its room") ==
                planet_of(number.number, given.flags),
            "a Chaldean number's planet is its own");
    held_text(number.number_keywords, sizeof number.number_keywords,
              "keywords end in their room");
    held_text(number.symbol, sizeof number.symbol, "a symbol ends in its room");
    held_text(number.keywords, sizeof number.keywords,
              "keywords end in their room");
  };
  require_number(made.name);
  if (numbers) {
    require(made.name.total == numbers->chaldean_total &&
                made.name.number == numbers->chaldean_number,
            "the Chaldean name number is numbers_of's");
  }
  require(made.has_birth_date == (given.has_birth ? 1 : 0),
          "a Chaldean reading has its birth date");
  require_number(made.destiny);
  require_reduction(made.birth, given.flags & NUMEROLOGY_CHALDEAN_MASTERS
                                    ? 0u
                                    : NUMEROLOGY_NO_MASTERS);
  const std::string birth_planet = held_text(
      made.birth_planet, sizeof made.birth_planet, "a planet ends in its room");
  held_text(made.birth_keywords, sizeof made.birth_keywords,
            "keywords end in their room");
  if (!given.has_birth) {
    require(made.birth.number == 0 && made.destiny.number == 0 &&
                made.destiny.total == 0 && birth_planet.empty() &&
                made.missing_count == 0 && made.full_lines == 0 &&
                made.empty_lines == 0,
            "without a birth date only the name number is given");
    return;
  }
  require(made.birth.number >= 1 &&
              is_chaldean_number(made.birth.number, given.flags) &&
              birth_planet == planet_of(made.birth.number, given.flags),
          "the birth number is 1 to 9 with its planet");
  require(made.grid_with_numbers ==
              ((given.flags & NUMEROLOGY_GRID_WITH_NUMBERS) ? 1 : 0),
          "the grid counts the numbers when told");
  int32_t lacking = 0;
  for (int digit = 1; digit <= 9; ++digit) {
    require(made.grid[digit] >= 0, "a grid count is not negative");
    lacking += made.grid[digit] == 0;
  }
  require(made.missing_count == lacking, "the missing digits are the grid's");
  uint32_t missing_seen = 0;
  for (int32_t at = 0; at < made.missing_count; ++at) {
    const int32_t digit = made.missing[at];
    require(digit >= 1 && digit <= 9 && made.grid[digit] == 0 &&
                (missing_seen >> digit & 1) == 0,
            "the missing digits are the grid's, each once");
    missing_seen |= 1u << digit;
  }
  require(made.full_lines < 256 && made.empty_lines < 256,
          "the grid has eight lines");
  for (int32_t line = 0; line < 8; ++line) {
    int32_t digits[3] = {0, 0, 0};
    require(numerology_grid_line(line, digits) != nullptr,
            "lines 0 to 7 have names");
    int held = 0;
    for (const int32_t digit : digits) held += made.grid[digit] > 0;
    require(((made.full_lines >> line & 1) != 0) == (held == 3),
            "a full line holds its three digits");
    require(((made.empty_lines >> line & 1) != 0) == (held == 0),
            "an empty line holds none of its digits");
  }
}

// The forecast of the year of `given`'s calendar date, and its comparison
// with a person of its name in use and calendar date as a birth date, as
// text and JSON, with the needed-size protocol: a text that fits is
// written whole and its size said; one that does not is said and not
// written; the same text every time.
void year_and_pair_calls(const person& given) {
  const exact_text name(given.name);
  const exact_text other(given.in_use);
  const numerology_date* birth = given.has_birth ? &given.birth : nullptr;
  const numerology_date* other_birth = given.has_on ? &given.on : nullptr;
  const uint32_t flags =
      given.flags & ~(NUMEROLOGY_GRID_WITH_NUMBERS | NUMEROLOGY_UNWRAPPED);
  for (const call which : {call::forecast, call::forecast_json,
                           call::comparison, call::comparison_json}) {
    const auto write = [&](char* buffer, std::size_t capacity,
                           std::size_t* size) {
      return checked(which, [&] {
        switch (which) {
          case call::forecast:
            return numerology_forecast(name_of(given, name), name.size(), birth,
                                       given.on.year, flags, buffer, capacity,
                                       size);
          case call::forecast_json:
            return numerology_forecast_json(name_of(given, name), name.size(),
                                            birth, given.on.year, flags, buffer,
                                            capacity, size);
          case call::comparison:
            return numerology_comparison(
                name_of(given, name), name.size(), birth, other.data(),
                other.size(), other_birth, flags, buffer, capacity, size);
          default:
            return numerology_comparison_json(
                name_of(given, name), name.size(), birth, other.data(),
                other.size(), other_birth, flags, buffer, capacity, size);
        }
      });
    };
    room first(given.capacity, true);
    std::size_t size = 7777777;
    const int result = write(first.data(), given.capacity, &size);
    if (which == call::forecast || which == call::forecast_json) {
      if (!birth)
        require(result == NUMEROLOGY_MISUSE, "a forecast needs a birth date");
    }
    if (result == NUMEROLOGY_BUFFER_TOO_SMALL) {
      require(size >= given.capacity && first.untouched(),
              "a text that does not fit is not written, its size said");
    }
    if (result != NUMEROLOGY_OK && result != NUMEROLOGY_BUFFER_TOO_SMALL) {
      continue;
    }
    require(size > 0 && size < NUMEROLOGY_LONGEST_TEXT,
            "a text's size is within NUMEROLOGY_LONGEST_TEXT");
    room whole(size + 1);
    std::size_t again = 7777777;
    require(
        write(whole.data(), size + 1, &again) == NUMEROLOGY_OK && again == size,
        "a text fits the room of its size");
    const std::string text(whole.data(), size);
    require(is_utf8(text), "a text is UTF-8");
    require(text.find('\0') == std::string::npos, "a text holds no NUL");
    if (result == NUMEROLOGY_OK) {
      require(std::string(first.data(), size) == text,
              "the same text every time");
    }
    if (which == call::forecast_json || which == call::comparison_json) {
      require(text.front() == '{' && text.back() == '\n',
              "a JSON object on its own line");
    }
  }
}

void name_calls(byte_reader& bytes) {
  const person given = person_from(bytes);
  year_and_pair_calls(given);
  numerology_numbers numbers{};
  const bool has_numbers = numbers_of(given, numbers);
  profile_of(given, has_numbers ? &numbers : nullptr);
  chaldean_of(given, has_numbers ? &numbers : nullptr);
  text_of(given, false, false);
  text_of(given, true, false);
  if (given.has_in_use) {
    text_of(given, false, true);
    text_of(given, true, true);
  }
}

// ---------------------------------------------------------------------------
// Dates from text.

bool has_digit(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char byte) { return byte >= '0' && byte <= '9'; });
}

void date_calls(byte_reader& bytes) {
  const uint32_t flags = flags_from(bytes);
  const uint8_t nulls = bytes.byte();
  const std::string text = bytes.text();
  const exact_text given(text);
  const bool null_text = (nulls & 0xF1) == 0xF1;
  const bool null_date = (nulls & 0xF2) == 0xF2;
  const bool no_reason = (nulls & 0x0C) == 0x0C;
  const char* text_pointer = null_text ? nullptr : given.data();
  const bool null_misuse = (null_text && !text.empty()) || null_date;

  numerology_date date{-5, -5, -5};
  room reason(NUMEROLOGY_LONGEST_REASON);
  const int read = checked(call::read_date, [&] {
    return numerology_read_date(text_pointer, given.size(), flags,
                                null_date ? nullptr : &date,
                                no_reason ? nullptr : reason.data());
  });
  if (null_misuse || flags_refused(flags, reading_flags)) {
    require(read == NUMEROLOGY_MISUSE, "read_date refuses misuse");
  } else {
    require(read != NUMEROLOGY_MISUSE, "read_date takes what it may");
  }
  if (read == NUMEROLOGY_OK) {
    require(is_real(date), "read_date reads real dates only");
  } else if (read == NUMEROLOGY_NO_DATE) {
    require(!has_digit(text), "a text with a digit is not blank");
  } else if (read == NUMEROLOGY_BAD_DATE || read == NUMEROLOGY_TWO_WAY_DATE) {
    require(!text.empty(), "an empty text is blank");
    require(read == NUMEROLOGY_BAD_DATE ||
                !(flags & (NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST)),
            "a date reads both ways only when no order is given");
    if (!no_reason) {
      const std::string why = reason.text("a reason ends in its room");
      require(!why.empty(), "a refused date says why");
      require(why == last_message(), "the reason is the last message");
    }
  }
  if (read != NUMEROLOGY_BAD_DATE && read != NUMEROLOGY_TWO_WAY_DATE &&
      !no_reason) {
    require(reason.untouched(),
            "a reason is written only for BAD_DATE and TWO_WAY_DATE");
  }

  numerology_date parsed{-5, -5, -5};
  const int parse = checked(call::parse_date, [&] {
    return numerology_parse_date(text_pointer, given.size(),
                                 null_date ? nullptr : &parsed);
  });
  require((parse == NUMEROLOGY_MISUSE) == null_misuse,
          "parse_date refuses misuse only");
  if (parse == NUMEROLOGY_OK) {
    require(iso_text(parsed) == text, "parse_date reads YYYY-MM-DD only");
    require(is_real(parsed), "parse_date reads real dates only");
    if (!flags_refused(flags, reading_flags) && !null_misuse) {
      require(read == NUMEROLOGY_OK && same_date(date, parsed),
              "read_date reads what parse_date reads");
    }
  } else if (parse == NUMEROLOGY_BAD_DATE) {
    require(parsed.year == -5 && parsed.month == -5 && parsed.day == -5,
            "a refused date is left as it was");
  }
}

// ---------------------------------------------------------------------------
// Calls that look a number or a label up.

bool is_plain_text(const char* text) {
  for (; *text; ++text) {
    if (*text == '\n' || *text == '\r') return false;
  }
  return true;
}

int32_t number_from(byte_reader& bytes) {
  const uint8_t choice = bytes.byte();
  if (choice >= 0xF0) return static_cast<int32_t>(bytes.word());
  return static_cast<int8_t>(bytes.byte());
}

void require_message(int result) {
  const char* message = numerology_message(result);
  require(message != nullptr && *message != '\0' && is_plain_text(message),
          "a result's message is a line's text");
  // In lower case: no capital but an encoding's name, as UTF-8.
  for (const char* at = message; *at; ++at) {
    require(*at < 'A' || *at > 'Z' || std::strncmp(at, "UTF-", 4) == 0 ||
                (at > message && at[-1] >= 'A' && at[-1] <= 'Z'),
            "a result's message is in lower case");
  }
}

void lookup_calls(byte_reader& bytes) {
  const uint8_t which = bytes.byte();
  switch (which % 5) {
    case 0: {
      const int32_t line = number_from(bytes);
      auto digits = std::make_unique<int32_t[]>(3);
      std::fill_n(digits.get(), 3, -9);
      const char* name = numerology_grid_line(line, digits.get());
      if (line < 0 || line > 7) {
        require(name == nullptr && digits[0] == -9 && digits[1] == -9 &&
                    digits[2] == -9,
                "no line but 0 to 7, and its digits left");
        return;
      }
      require(name != nullptr && *name != '\0' && is_plain_text(name),
              "a line has a name");
      for (int at = 0; at < 3; ++at) {
        require(digits[at] >= 1 && digits[at] <= 9, "a line's digits are 1-9");
      }
      require(digits[0] != digits[1] && digits[1] != digits[2] &&
                  digits[0] != digits[2],
              "a line's digits differ");
      return;
    }
    case 1: {
      const std::string label = bytes.text();
      const exact_text given(label);
      const char* meaning = numerology_meaning(
          label.empty() && (which & 0x80) ? nullptr : given.data(),
          given.size());
      require(meaning != nullptr && std::strlen(meaning) < 4096,
              "a meaning is a text");
      return;
    }
    case 2: {
      const int kind = static_cast<int8_t>(bytes.byte()) % 5;
      const int32_t number = number_from(bytes);
      const char* words = numerology_keywords(kind, number);
      require(words != nullptr && is_plain_text(words),
              "keywords are a line's text");
      return;
    }
    case 3: {
      const int32_t number = number_from(bytes);
      const std::string planet = planet_of(number);
      const bool named = number >= 1 && number <= 9;
      require(named != planet.empty(), "a planet for 1 to 9 alone");
      require(planet.size() < 8, "a planet fits numbers.planet");
      for (const char letter : planet) {
        require(letter >= 'a' && letter <= 'z', "a planet is in lower case");
      }
      return;
    }
    default:
      require_message(number_from(bytes));
      require(last_message().size() < 4096, "the last message is a text");
      return;
  }
}

// Once: every listed result has a message of its own.
void check_messages() {
  std::vector<int> codes(std::begin(fault_codes), std::end(fault_codes));
  for (const listed_results& row : listed) {
    for (const int* result = row.results; *result != end_of_results; ++result) {
      if (std::find(codes.begin(), codes.end(), *result) == codes.end()) {
        codes.push_back(*result);
      }
    }
  }
  for (const int code : codes) {
    require_message(code);
    for (const int other : codes) {
      require(other == code || std::strcmp(numerology_message(code),
                                           numerology_message(other)) != 0,
              "each result has its own message");
    }
    require(std::strcmp(numerology_message(code), numerology_message(-1)) != 0,
            "a listed result's message is not an unknown one's");
  }
  require(std::strcmp(numerology_version(), NUMEROLOGY_VERSION) == 0 &&
              numerology_version_number() == NUMEROLOGY_VERSION_NUMBER,
          "the library is the header's version");
}

// ---------------------------------------------------------------------------
// Tables.

struct table_settings {
  uint32_t flags;
  bool choose_in_use;
  std::string in_use_column;
  bool choose;
  bool name_null;
  bool date_null;
  std::string name_columns;
  std::string date_column;
  std::string cuts;
  std::string input;
};

struct fault_record {
  int result;
  int code;
  int64_t line;
  std::string message;
  int64_t row;
  std::string person;
  bool operator==(const fault_record&) const = default;
};

struct table_outcome {
  std::string out;
  int64_t rows = 0;
  uint32_t date_order = 0;  // as numerology_table_date_order gives it
  int64_t order_row = 0;
  std::vector<fault_record> faults;
  std::vector<std::pair<std::string, uint32_t>> columns;
  bool operator==(const table_outcome&) const = default;
};

// How one run of a table is cut: the feeds' sizes, the rooms' capacities
// and the calls out of turn, from the settings' cuts; none for a run in one
// piece.
class cutter {
 public:
  explicit cutter(const std::string* cuts) : cuts_(cuts) {}
  bool cuts() const { return cuts_ != nullptr; }
  uint8_t next() {
    if (!cuts_ || cuts_->empty()) return 0;
    return static_cast<uint8_t>((*cuts_)[at_++ % cuts_->size()]);
  }
  std::size_t feed_size(std::size_t left) {
    if (!cuts_) return left;
    const uint8_t cut = next();
    if (cut < 128) return std::min<std::size_t>(left, cut % 8 + 1);
    if (cut < 240) return std::min<std::size_t>(left, (cut - 127) * 37);
    return left;  // all at once, over NUMEROLOGY_TABLE_BLOCK if it is
  }
  std::size_t extra_capacity() {
    if (!cuts_) return 0;
    const uint8_t cut = next();
    return cut < 200 ? cut % 4 : std::size_t{cut} * 300;
  }
  std::size_t text_capacity(std::size_t most) {
    if (!cuts_) return most;
    const uint8_t cut = next();
    return cut < 64 ? cut : cut < 128 ? std::size_t{cut} * 4 : most;
  }

 private:
  const std::string* cuts_;
  std::size_t at_ = 0;
};

class table_memory {
 public:
  table_memory() : words_(new uint64_t[(numerology_table_size() + 7) / 8]) {}
  numerology_table* table() {
    return reinterpret_cast<numerology_table*>(words_.get());
  }

 private:
  std::unique_ptr<uint64_t[]> words_;
};

bool is_sheet(uint32_t flags) {
  return (flags & (NUMEROLOGY_SHEET | NUMEROLOGY_TAB_SHEET)) != 0;
}

std::size_t least_rows_capacity(uint32_t flags) {
  return is_sheet(flags) ? NUMEROLOGY_LONGEST_SHEET_ROW
                         : NUMEROLOGY_LONGEST_ROW;
}

// Whether a message holds a control byte, C0, DEL or C1 in UTF-8: what a
// fault quotes shows each escaped.
bool holds_control(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto code = static_cast<unsigned char>(text[at]);
    if (code < 0x20 || code == 0x7F) return true;
    if (code == 0xC2 && at + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[at + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// The fault that `result` of numerology_table_rows told, by every call
// that tells it.
fault_record read_fault(numerology_table* table, int result, uint32_t flags,
                        cutter& cuts) {
  fault_record fault{result, -7, -7, "", -7, ""};
  require(checked(call::table_fault_code,
                  [&] {
                    return numerology_table_fault_code(table, &fault.code);
                  }) == NUMEROLOGY_OK,
          "a pending fault has its code");
  require(std::find(std::begin(fault_codes), std::end(fault_codes),
                    fault.code) != std::end(fault_codes),
          "a fault's code is one the header lists");
  require(
      (fault.code == NUMEROLOGY_NOT_TEXT) == (result == NUMEROLOGY_NOT_TEXT),
      "input that is no text has its own code");
  require(result != NUMEROLOGY_COLUMNS || fault.code == NUMEROLOGY_COLUMNS,
          "titles that do not tell the columns have their own code");
  require(is_sheet(flags) || (fault.code != NUMEROLOGY_BAD_RECORD &&
                              fault.code != NUMEROLOGY_COLUMNS),
          "a record's and the columns' faults are a sheet's");
  room message(NUMEROLOGY_LONGEST_FAULT);
  const int told = checked(call::table_fault, [&] {
    return numerology_table_fault(table, &fault.line, message.data());
  });
  std::string short_message;
  if (told == NUMEROLOGY_OK) {
    short_message = message.text("a fault's message ends in its room");
  } else {
    require(told == NUMEROLOGY_BUFFER_TOO_SMALL, "a pending fault is told");
    require(is_sheet(flags) && result != NUMEROLOGY_NOT_TEXT,
            "only a sheet's fault may be too long");
    require(message.text("a fault's message ends in its room").empty(),
            "a fault too long gives \"\"");
  }
  // The whole text, with the needed-size protocol.
  const std::size_t capacity =
      cuts.text_capacity(NUMEROLOGY_LONGEST_SHEET_FAULT);
  room first(capacity, cuts.next() & 1);
  std::size_t size = 7777777;
  const int whole = checked(call::table_fault_text, [&] {
    return numerology_table_fault_text(table, first.data(), capacity, &size);
  });
  require(whole == NUMEROLOGY_OK || whole == NUMEROLOGY_BUFFER_TOO_SMALL,
          "a pending fault's text is given");
  require(size < NUMEROLOGY_LONGEST_SHEET_FAULT,
          "a fault fits NUMEROLOGY_LONGEST_SHEET_FAULT");
  if (whole == NUMEROLOGY_BUFFER_TOO_SMALL) {
    require(size + 1 > capacity && first.untouched(),
            "too small only when it is, and nothing written");
  }
  room exact(size + 1);
  std::size_t exact_size = 0;
  require(numerology_table_fault_text(table, exact.data(), exact.capacity(),
                                      &exact_size) == NUMEROLOGY_OK &&
              exact_size == size,
          "the needed size is enough for a fault");
  require(exact.data()[size] == '\0', "a fault's text ends in its zero");
  fault.message.assign(exact.data(), size);
  if (holds_control(fault.message)) {
    breach("a fault's text holds no control byte",
           escaped(fault.message).c_str());
  }
  require(!fault.message.empty(), "a fault says what it is");
  if (whole == NUMEROLOGY_OK) {
    require(first.text("a fault's text ends in its zero") == fault.message &&
                std::memcmp(first.data(), exact.data(), size + 1) == 0,
            "a fault's text is the same in any room");
  }
  if (told == NUMEROLOGY_OK) {
    require(short_message == fault.message,
            "numerology_table_fault gives the whole text when it fits");
  } else {
    require(size + 1 > NUMEROLOGY_LONGEST_FAULT,
            "a fault is too long only when it is");
  }
  room person(NUMEROLOGY_LONGEST_NAME + 1);
  const int row = checked(call::table_fault_row, [&] {
    return numerology_table_fault_row(table, &fault.row, person.data());
  });
  if (result == NUMEROLOGY_NOT_TEXT) {
    require(row == NUMEROLOGY_MISUSE, "input that is no text has no row");
    require(fault.line == 0, "input that is no text is at line 0");
    fault.row = -7;
  } else {
    require(row == NUMEROLOGY_OK, "a line's fault has its row");
    fault.person = person.text("a fault's person ends in its room");
    if (holds_control(fault.person)) {
      breach("a fault's person holds no control byte",
             escaped(fault.person).c_str());
    }
    if (is_sheet(flags) ? fault.row < 1 : fault.row != 0) {
      char detail[64];
      std::snprintf(detail, sizeof detail, "row %lld at line %lld",
                    static_cast<long long>(fault.row),
                    static_cast<long long>(fault.line));
      breach("a sheet's fault has its row, a list's 0",
             (detail + (": " + escaped(fault.message))).c_str());
    }
    require(fault.line >= 1, "a line's fault is at a line from 1");
  }
  if (result == NUMEROLOGY_COLUMNS) {
    require(fault.line == 1 && fault.row == 1,
            "what the titles do not tell is at line 1");
  }
  return fault;
}

// A call out of turn, chosen by `kind`, which must give MISUSE and change
// nothing.
void call_out_of_turn(numerology_table* table, uint32_t flags, uint8_t kind,
                      int last_result, bool fed) {
  std::size_t written = 0;
  int64_t rows = 0;
  std::size_t taken = 0;
  int64_t line = 0;
  std::size_t size = 0;
  uint32_t role = 0;
  const int misuse = NUMEROLOGY_MISUSE;
  switch (kind % 8) {
    case 0: {
      room buffer(least_rows_capacity(flags) - 1, false, false);
      require(checked(call::table_rows,
                      [&] {
                        return numerology_table_rows(table, buffer.data(),
                                                     buffer.capacity(),
                                                     &written, &rows);
                      }) == misuse,
              "rows refuses a buffer too small");
      return;
    }
    case 1: {
      room buffer(least_rows_capacity(flags));
      require(checked(call::table_rows,
                      [&] {
                        return numerology_table_rows(
                            table, buffer.data(), buffer.capacity(),
                            kind & 8 ? nullptr : &written,
                            kind & 8 ? &rows : nullptr);
                      }) == misuse &&
                  buffer.untouched(),
              "rows refuses a null pointer");
      return;
    }
    case 2: {
      const exact_text one("\n");
      const bool asked = last_result == NUMEROLOGY_NEEDS_INPUT;
      require(checked(call::table_feed,
                      [&] {
                        return numerology_table_feed(
                            table, asked ? nullptr : one.data(), 1, 0,
                            asked && (kind & 8) ? nullptr : &taken);
                      }) == misuse,
              "feed refuses what was not asked, and null pointers");
      return;
    }
    case 3: {
      room message(NUMEROLOGY_LONGEST_FAULT);
      const bool pending = last_result == NUMEROLOGY_LINE_FAULT ||
                           last_result == NUMEROLOGY_NOT_TEXT ||
                           last_result == NUMEROLOGY_COLUMNS;
      require(checked(call::table_fault,
                      [&] {
                        return numerology_table_fault(
                            table, pending ? nullptr : &line, message.data());
                      }) == misuse,
              "fault refuses when none is pending, and null pointers");
      int code = -7;
      require(checked(call::table_fault_code,
                      [&] {
                        return numerology_table_fault_code(
                            table, pending ? nullptr : &code);
                      }) == misuse &&
                  code == -7,
              "fault_code refuses when none is pending, and null pointers");
      return;
    }
    case 4: {
      room person(NUMEROLOGY_LONGEST_NAME + 1);
      require(checked(call::table_fault_text,
                      [&] {
                        return numerology_table_fault_text(table, nullptr, 4,
                                                           &size);
                      }) == misuse &&
                  checked(call::table_fault_row,
                          [&] {
                            return numerology_table_fault_row(table, nullptr,
                                                              person.data());
                          }) == misuse,
              "a fault's calls refuse null pointers");
      return;
    }
    case 5: {
      const exact_text name("1");
      require(!fed || checked(call::table_choose_columns,
                              [&] {
                                return numerology_table_choose_columns(
                                    table, name.data(), name.size(), nullptr,
                                    0);
                              }) == misuse,
              "columns are chosen before the first feed only");
      return;
    }
    case 6: {
      int64_t count = 0;
      require(numerology_table_column_count(table, &count) == NUMEROLOGY_OK,
              "a table has a column count");
      require(checked(call::table_column_count,
                      [&] {
                        return numerology_table_column_count(table, nullptr);
                      }) == misuse,
              "column_count refuses a null pointer");
      for (const int64_t column : {int64_t{0}, count + 1, int64_t{-1}}) {
        room title(16);
        require(checked(call::table_column,
                        [&] {
                          return numerology_table_column(
                              table, column, title.data(), title.capacity(),
                              &size, &role);
                        }) == misuse &&
                    title.untouched(),
                "no column outside 1 to the count");
      }
      return;
    }
    default:
      require(checked(call::table_start,
                      [&] { return numerology_table_start(nullptr, flags); }) ==
                  misuse,
              "start refuses a null table");
      return;
  }
}

// The columns that the table tells once ended.
std::vector<std::pair<std::string, uint32_t>> read_columns(
    numerology_table* table, uint32_t flags, cutter& cuts) {
  int64_t count = -1;
  require(checked(call::table_column_count,
                  [&] {
                    return numerology_table_column_count(table, &count);
                  }) == NUMEROLOGY_OK,
          "a table has a column count");
  require(count >= 0 && count <= 1024, "a sheet has at most 1024 columns");
  require(is_sheet(flags) || count == 0, "a list has no columns");
  std::vector<std::pair<std::string, uint32_t>> columns;
  for (int64_t column = 1; column <= count; ++column) {
    const std::size_t capacity = cuts.text_capacity(8193);
    room first(capacity, cuts.next() & 1);
    std::size_t size = 7777777;
    uint32_t role = 0xDEAD;
    const int result = checked(call::table_column, [&] {
      return numerology_table_column(table, column, first.data(), capacity,
                                     &size, &role);
    });
    require(result == NUMEROLOGY_OK || result == NUMEROLOGY_BUFFER_TOO_SMALL,
            "a column there is told");
    require(size <= 8192, "a title has at most 8192 bytes");
    require((role & ~63u) == 0, "a column's role is its six bits");
    if (!(flags & NUMEROLOGY_PROFILE)) {
      require(
          (role & (NUMEROLOGY_COLUMN_BIRTH_DATE | NUMEROLOGY_COLUMN_DATE_RIVAL |
                   NUMEROLOGY_COLUMN_NAME_IN_USE |
                   NUMEROLOGY_COLUMN_NAME_IN_USE_RIVAL)) == 0,
          "a birth date or name in use column with NUMEROLOGY_PROFILE only");
    }
    if (result == NUMEROLOGY_BUFFER_TOO_SMALL) {
      require(size + 1 > capacity && first.untouched(),
              "too small only when it is, and nothing written");
    }
    room exact(size + 1);
    std::size_t exact_size = 0;
    uint32_t exact_role = 0xDEAD;
    require(
        numerology_table_column(table, column, exact.data(), exact.capacity(),
                                &exact_size, &exact_role) == NUMEROLOGY_OK &&
            exact_size == size && exact_role == role,
        "the needed size is enough for a title");
    // A title is the sheet's own bytes, told with its size: a NUL in it is
    // the sheet's.
    require(exact.data()[size] == '\0', "a title ends in its zero");
    const std::string title(exact.data(), size);
    if (result == NUMEROLOGY_OK) {
      require(std::memcmp(first.data(), exact.data(), size + 1) == 0,
              "a title is the same in any room");
    }
    columns.emplace_back(title, role);
  }
  return columns;
}

// Runs a table on the settings, in one piece, or cut as `cuts` says.
table_outcome run_table(const table_settings& settings, cutter cuts) {
  table_memory memory;
  numerology_table* table = memory.table();
  const uint32_t flags = settings.flags;
  require(checked(call::table_start,
                  [&] { return numerology_table_start(table, flags); }) ==
              NUMEROLOGY_OK,
          "start takes the flags it took before");
  if (settings.choose) {
    const exact_text name(settings.name_columns);
    const exact_text date(settings.date_column);
    const std::size_t name_size =
        settings.name_null ? 0 : settings.name_columns.size();
    const std::size_t date_size =
        settings.date_null ? 0 : settings.date_column.size();
    const bool misuse = !is_sheet(flags) ||
                        (date_size > 0 && !(flags & NUMEROLOGY_PROFILE)) ||
                        name_size > NUMEROLOGY_LONGEST_COLUMN_CHOICE ||
                        date_size > NUMEROLOGY_LONGEST_COLUMN_CHOICE;
    const int chosen = checked(call::table_choose_columns, [&] {
      return numerology_table_choose_columns(
          table, settings.name_null ? nullptr : name.data(), name.size(),
          settings.date_null ? nullptr : date.data(), date.size());
    });
    require((chosen == NUMEROLOGY_MISUSE) == misuse,
            "choose_columns refuses what it must, and only that");
  }
  if (settings.choose_in_use) {
    const exact_text column(settings.in_use_column);
    const std::size_t size = settings.in_use_column.size();
    const bool misuse = !is_sheet(flags) ||
                        (size > 0 && !(flags & NUMEROLOGY_PROFILE)) ||
                        size > NUMEROLOGY_LONGEST_COLUMN_CHOICE;
    const int chosen = checked(call::table_choose_name_in_use, [&] {
      return numerology_table_choose_name_in_use(table, column.data(), size);
    });
    require((chosen == NUMEROLOGY_MISUSE) == misuse,
            "choose_name_in_use refuses what it must, and only that");
  }
  const exact_text input(settings.input);
  table_outcome outcome;
  std::size_t offset = 0;
  bool fed = false;
  bool ended_by_fault = false;  // NOT_TEXT or COLUMNS: END comes next
  int last_result = NUMEROLOGY_NEEDS_INPUT;
  const std::size_t most_steps = 16 * (settings.input.size() + 8) + 64;
  // The first rows come once the first block is fed: its 512 bytes after a
  // UTF-8 byte-order mark, or the last bytes.
  const std::size_t first_block =
      512 + (settings.input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
  bool last_fed = false;
  for (std::size_t step = 0;; ++step) {
    require(step < most_steps, "a table ends");
    if (cuts.cuts()) {
      const uint8_t cut = cuts.next();
      if (cut & 0x80) call_out_of_turn(table, flags, cut, last_result, fed);
    }
    room buffer(least_rows_capacity(flags) + cuts.extra_capacity(), false,
                false);
    std::size_t written = 7777777;
    int64_t rows = -7;
    const int result = checked(call::table_rows, [&] {
      return numerology_table_rows(table, buffer.data(), buffer.capacity(),
                                   &written, &rows);
    });
    require(result != NUMEROLOGY_MISUSE, "rows in turn are no misuse");
    if (!last_fed && offset < first_block) {
      require(result == NUMEROLOGY_NEEDS_INPUT && rows == 0,
              "no row nor fault before the first block is fed");
    }
    require(written <= buffer.capacity(), "rows fit their buffer");
    require(rows >= 0 && static_cast<std::size_t>(rows) <= written,
            "each row has its bytes");
    if (ended_by_fault) {
      require(result == NUMEROLOGY_END && written == 0,
              "END follows NOT_TEXT and COLUMNS");
    }
    outcome.out.append(buffer.data(), written);
    outcome.rows += rows;
    last_result = result;
    if (result == NUMEROLOGY_END) break;
    if (result == NUMEROLOGY_NEEDS_INPUT) {
      const std::size_t size = cuts.feed_size(input.size() - offset);
      const bool last = offset + size == input.size();
      std::size_t taken = 7777777;
      require(checked(call::table_feed,
                      [&] {
                        return numerology_table_feed(
                            table, input.data() + offset, size, last, &taken);
                      }) == NUMEROLOGY_OK,
              "the table takes what it asked for");
      require(taken <= size && taken <= NUMEROLOGY_TABLE_BLOCK &&
                  (taken == size || taken == NUMEROLOGY_TABLE_BLOCK),
              "a feed takes a block or all");
      offset += taken;
      fed = true;
      last_fed = last && taken == size;
    } else if (result == NUMEROLOGY_BUFFER_FULL) {
      require(written > 0, "a full buffer has something in it");
    } else {
      outcome.faults.push_back(read_fault(table, result, flags, cuts));
      if (result == NUMEROLOGY_NOT_TEXT || result == NUMEROLOGY_COLUMNS) {
        require(rows == 0, "NOT_TEXT and COLUMNS write no row");
        ended_by_fault = true;
      }
    }
  }
  // A finished table gives END, and takes nothing more.
  room buffer(least_rows_capacity(flags), false, false);
  std::size_t written = 7777777;
  int64_t rows = -7;
  require(checked(call::table_rows,
                  [&] {
                    return numerology_table_rows(table, buffer.data(),
                                                 buffer.capacity(), &written,
                                                 &rows);
                  }) == NUMEROLOGY_END &&
              written == 0 && rows == 0,
          "END again once ended");
  for (uint8_t kind = 2; kind <= 4; ++kind) {
    call_out_of_turn(table, flags, kind, NUMEROLOGY_END, fed);
  }
  outcome.columns = read_columns(table, flags, cuts);
  require(checked(call::table_date_order,
                  [&] {
                    return numerology_table_date_order(
                        table, &outcome.date_order, &outcome.order_row);
                  }) == NUMEROLOGY_OK,
          "the date order is there to ask for");
  if (outcome.date_order != 0) {
    require(outcome.date_order == NUMEROLOGY_DAY_FIRST ||
                outcome.date_order == NUMEROLOGY_MONTH_FIRST,
            "the date order is one order");
    require(is_sheet(flags) && (flags & NUMEROLOGY_PROFILE) &&
                !(flags & (NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST)),
            "only a profile's sheet with no order given reads it from dates");
    require(outcome.order_row >= 2,
            "the date that told it is after the titles");
  } else {
    require(outcome.order_row == 0, "no row without an order");
  }
  return outcome;
}

uint32_t table_flags_from(byte_reader& bytes) {
  const uint8_t form = bytes.byte();
  const uint8_t more = bytes.byte();
  if ((more & 0xE0) == 0xE0) return bytes.word();
  // A school's flags, two bytes of them, follow when told.
  uint32_t school = 0;
  if (more & 16) {
    school = bytes.byte() | uint32_t{bytes.byte()} << 8;
    school = (school << 16) & NUMEROLOGY_SCHOOL_MASK;
  }
  constexpr uint32_t orders[] = {0, NUMEROLOGY_DAY_FIRST,
                                 NUMEROLOGY_MONTH_FIRST,
                                 NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST};
  constexpr uint32_t sheets[] = {0, NUMEROLOGY_SHEET, NUMEROLOGY_TAB_SHEET,
                                 NUMEROLOGY_SHEET | NUMEROLOGY_TAB_SHEET};
  return (form & 1 ? NUMEROLOGY_JSON_LINES : 0) |
         (form & 2 ? NUMEROLOGY_PROFILE : 0) |
         (form & 4 ? NUMEROLOGY_BYTE_ORDER_MARK : 0) |
         (form & 8 ? NUMEROLOGY_KEEP_ACCENTS : 0) | orders[form >> 4 & 3] |
         sheets[form >> 6] | uint32_t{more & 7u} << 12 |
         (more & 8 ? NUMEROLOGY_CELLS : 0) | (more & 16 ? school : 0);
}

// Every table call refuses a null table.
void null_table_calls() {
  const int misuse = NUMEROLOGY_MISUSE;
  std::size_t size = 0;
  int64_t number = 0;
  uint32_t role = 0;
  char bytes[NUMEROLOGY_LONGEST_FAULT];
  room rows(NUMEROLOGY_LONGEST_SHEET_ROW, false, false);
  require(checked(call::table_rows,
                  [&] {
                    return numerology_table_rows(
                        nullptr, rows.data(), rows.capacity(), &size, &number);
                  }) == misuse &&
              checked(call::table_feed,
                      [&] {
                        return numerology_table_feed(nullptr, "x", 1, 1, &size);
                      }) == misuse &&
              checked(call::table_fault,
                      [&] {
                        return numerology_table_fault(nullptr, &number, bytes);
                      }) == misuse &&
              checked(call::table_fault_text,
                      [&] {
                        return numerology_table_fault_text(nullptr, bytes,
                                                           sizeof bytes, &size);
                      }) == misuse &&
              checked(call::table_fault_row,
                      [&] {
                        return numerology_table_fault_row(nullptr, &number,
                                                          bytes);
                      }) == misuse &&
              checked(call::table_fault_code,
                      [&] {
                        int code = 0;
                        return numerology_table_fault_code(nullptr, &code);
                      }) == misuse &&
              checked(call::table_choose_columns,
                      [&] {
                        return numerology_table_choose_columns(nullptr, "a", 1,
                                                               nullptr, 0);
                      }) == misuse &&
              checked(call::table_column_count,
                      [&] {
                        return numerology_table_column_count(nullptr, &number);
                      }) == misuse &&
              checked(call::table_column,
                      [&] {
                        return numerology_table_column(
                            nullptr, 1, bytes, sizeof bytes, &size, &role);
                      }) == misuse,
          "every table call refuses a null table");
}

void table_calls(byte_reader& bytes) {
  null_table_calls();
  table_settings settings{};
  settings.flags = table_flags_from(bytes);
  const uint8_t choice = bytes.byte();
  settings.choose = choice & 1;
  settings.name_null = (choice & 6) == 6;
  settings.date_null = (choice & 10) == 10;
  settings.name_columns = bytes.text();
  settings.date_column = bytes.text();
  settings.choose_in_use = choice & 64;
  if (settings.choose_in_use) settings.in_use_column = bytes.text();
  if (choice & 16) {
    settings.name_columns.resize(
        NUMEROLOGY_LONGEST_COLUMN_CHOICE + (choice >> 5 & 1), ',');
  }
  settings.cuts = bytes.text();
  settings.input = bytes.rest();
  {
    table_memory memory;
    const int started = checked(call::table_start, [&] {
      return numerology_table_start(memory.table(), settings.flags);
    });
    require(
        (started == NUMEROLOGY_MISUSE) == table_start_refuses(settings.flags),
        "start refuses the flags it must, and only those");
    if (started != NUMEROLOGY_OK) return;
  }
  const table_outcome whole = run_table(settings, cutter(nullptr));
  const table_outcome cut = run_table(settings, cutter(&settings.cuts));
  require(cut.out == whole.out, "the same bytes however the input is cut");
  require(cut.rows == whole.rows, "the same rows however the input is cut");
  require(cut.faults == whole.faults,
          "the same faults however the input is cut");
  require(cut.columns == whole.columns,
          "the same columns however the input is cut");
  require(
      cut.date_order == whole.date_order && cut.order_row == whole.order_row,
      "the same date order however the input is cut");
  bool not_text = false;
  for (const fault_record& fault : whole.faults) {
    if (fault.result == NUMEROLOGY_NOT_TEXT) {
      require(whole.rows == 0 && &fault == &whole.faults.back(),
              "input that is no text has no rows");
      not_text = true;
    }
  }
  // In an encoding of bytes, told, a NUL in the first block is no text.
  const uint32_t encoding = settings.flags & NUMEROLOGY_ENCODING_MASK;
  const bool of_bytes = encoding == NUMEROLOGY_ENCODING_UTF8 ||
                        encoding >= NUMEROLOGY_ENCODING_WINDOWS_1252;
  const std::size_t skip =
      settings.input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (of_bytes &&
      settings.input.substr(0, skip + 512).find('\0') != std::string::npos) {
    require(not_text, "a NUL in the first block is no text");
  }
  // A carriage return alone ends a list's line as a line feed does.
  const bool utf16_mark = settings.input.compare(0, 2, "\xFF\xFE") == 0 ||
                          settings.input.compare(0, 2, "\xFE\xFF") == 0;
  if (!is_sheet(settings.flags) && !not_text &&
      (of_bytes || (encoding == 0 && !utf16_mark)) &&
      settings.input.find('\0') == std::string::npos) {
    table_settings with_line_feeds = settings;
    std::string& input = with_line_feeds.input;
    bool changed = false;
    for (std::size_t at = 0; at < input.size(); ++at) {
      if (input[at] == '\r' &&
          (at + 1 == input.size() || input[at + 1] != '\n')) {
        input[at] = '\n';
        changed = true;
      }
    }
    if (changed) {
      const table_outcome fed = run_table(with_line_feeds, cutter(nullptr));
      require(fed.rows == whole.rows && fed.faults == whole.faults &&
                  fed.out == whole.out,
              "a carriage return alone ends a line");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool messages_checked = (check_messages(), true);
  (void)messages_checked;
  byte_reader bytes(data, size);
  if (bytes.byte() & 1) {
    table_calls(bytes);
    return 0;
  }
  for (int call = 0; call < 64 && !bytes.empty(); ++call) {
    const uint8_t which = bytes.byte();
    switch (which % 4) {
      case 0:
      case 1:
        name_calls(bytes);
        break;
      case 2:
        date_calls(bytes);
        break;
      default:
        lookup_calls(bytes);
        break;
    }
  }
  return 0;
}
