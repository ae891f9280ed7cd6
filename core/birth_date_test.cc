#include "core/birth_date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numerology::internal {

namespace {

std::string iso(const birth_date& date) {
  char text[birth_date_size];
  write_birth_date(date, text);
  return {text, sizeof text};
}

TEST(BirthDate, FormsThatSpreadsheetsWrite) {
  struct form {
    const char* text;
    date_order order;
    const char* date;
  };
  constexpr date_order unknown = date_order::unknown;
  constexpr date_order dmy = date_order::day_first;
  constexpr date_order mdy = date_order::month_first;
  for (const form& f : {
           form{"1990-05-14", unknown, "1990-05-14"},
           form{"1990-5-14", unknown, "1990-05-14"},
           form{"1990-05-4", unknown, "1990-05-04"},
           form{"1990/05/14", unknown, "1990-05-14"},
           form{"1990/5/4", unknown, "1990-05-04"},
           form{"19900514", unknown, "1990-05-14"},
           form{"14.05.1990", unknown, "1990-05-14"},
           form{"4.5.1990", unknown, "1990-05-04"},
           form{"14/05/1990", dmy, "1990-05-14"},
           form{"5/14/1990", mdy, "1990-05-14"},
           form{"05/04/1990", dmy, "1990-04-05"},
           form{"05/04/1990", mdy, "1990-05-04"},
           form{"14-05-1990", dmy, "1990-05-14"},
           // Without the order, a date that one order alone reads, or that
           // both read alike.
           form{"31/12/1925", unknown, "1925-12-31"},
           form{"12/31/1925", unknown, "1925-12-31"},
           form{"14-5-1990 10:00", unknown, "1990-05-14"},
           form{"5/14/1990", unknown, "1990-05-14"},
           form{"05/05/1990", unknown, "1990-05-05"},
           // The ISO forms do not depend on the order.
           form{"1990-05-14", mdy, "1990-05-14"},
           form{"14.05.1990", mdy, "1990-05-14"},
           // Spaces around, a time after.
           form{" 1990-05-14", unknown, "1990-05-14"},
           form{"1990-05-14  \t", unknown, "1990-05-14"},
           form{"1940-10-09 00:00:00", unknown, "1940-10-09"},
           form{"1940-10-09T00:00", unknown, "1940-10-09"},
           form{"1940-10-09T23:59:60.250Z", unknown, "1940-10-09"},
           form{"10/9/1940 0:00", mdy, "1940-10-09"},
           form{"10/9/1940 12:00 PM", mdy, "1940-10-09"},
           form{"09.10.1940 00:00:00", unknown, "1940-10-09"},
           form{"19401009 07:30", unknown, "1940-10-09"},
           form{"2000-02-29", unknown, "2000-02-29"},
           form{"0001-01-01", unknown, "0001-01-01"},
           form{"9999-12-31", unknown, "9999-12-31"},
       }) {
    const date_reading reading = read_birth_date(f.text, f.order);
    EXPECT_EQ(reading.fault, date_fault::none) << f.text;
    if (reading.fault == date_fault::none) {
      EXPECT_EQ(iso(reading.date), f.date) << f.text;
    }
  }
}

TEST(BirthDate, OneDayBeforeAnother) {
  const struct {
    birth_date one;
    birth_date other;
    bool before;
  } cases[] = {
      {{1940, 10, 8}, {1940, 10, 9}, true},
      {{1940, 10, 9}, {1940, 10, 9}, false},
      {{1940, 10, 10}, {1940, 10, 9}, false},
      {{1940, 9, 30}, {1940, 10, 1}, true},
      {{1940, 11, 1}, {1940, 10, 31}, false},
      {{1939, 12, 31}, {1940, 1, 1}, true},
      {{1941, 1, 1}, {1940, 12, 31}, false},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(is_before(row.one, row.other), row.before)
        << iso(row.one) << " before " << iso(row.other);
  }
}

TEST(BirthDate, BlankIsNoDate) {
  for (const char* blank : {"", " ", " \t "}) {
    EXPECT_EQ(read_birth_date(blank, date_order::unknown).fault,
              date_fault::blank);
  }
}

TEST(BirthDate, TheStrictFormIsIsoAlone) {
  birth_date date{1, 2, 3};
  for (const char* other : {"1990-5-14", " 1990-05-14", "1990-05-14 00:00",
                            "19900514", "14.05.1990", "1990-02-30"}) {
    EXPECT_FALSE(parse_birth_date(other, date)) << other;
  }
  EXPECT_EQ(date.year, 1);
  ASSERT_TRUE(parse_birth_date("1990-05-14", date));
  EXPECT_EQ(iso(date), "1990-05-14");
}

// YYYY-MM-DD alone is read at once; with a space before it, the same text
// takes the general reading. Both must read every such text alike.
TEST(BirthDate, TheQuickReadingAgreesWithTheGeneralOne) {
  std::vector<std::string> texts = {"1990-05-14",
                                    "0001-01-01",
                                    "9999-12-31",
                                    "0000-01-01",
                                    "2000-02-29",
                                    "1900-02-29",
                                    "2004-02-29",
                                    "2001-02-29",
                                    "2001-02-28",
                                    "1990-04-31",
                                    "1990-04-30",
                                    "1990-12-32",
                                    "1990-00-10",
                                    "1990-13-10",
                                    "1990-10-00",
                                    "1990-09-09",
                                    "1990-1-014",
                                    "1990/05/14",
                                    "1990-05/14",
                                    "1990+05-14",
                                    "199O-05-14",
                                    "1990-05-1a",
                                    "1990-0:-14",
                                    "1990-05-/4",
                                    "19\x90"
                                    "0-05-14",
                                    "2024-02-29",
                                    "\xB9"
                                    "90-05-14",
                                    "1990-05-\xB4"};
  // Every digit of each place at its bounds, and the bytes beside them.
  for (std::size_t at = 0; at < 10; ++at) {
    for (const char byte : {'/', '0', '1', '8', '9', ':', '-', ' ', '\x80'}) {
      std::string text = "1993-11-22";
      text[at] = byte;
      texts.push_back(text);
    }
  }
  for (const std::string& text : texts) {
    const date_reading quick = read_birth_date(text, date_order::unknown);
    const date_reading general =
        read_birth_date(" " + text, date_order::unknown);
    EXPECT_EQ(quick.fault, general.fault) << text;
    EXPECT_EQ(quick.date.year, general.date.year) << text;
    EXPECT_EQ(quick.date.month, general.date.month) << text;
    EXPECT_EQ(quick.date.day, general.date.day) << text;
  }
  const date_reading leap = read_birth_date("2000-02-29", date_order::unknown);
  EXPECT_EQ(leap.fault, date_fault::none);
  EXPECT_EQ(iso(leap.date), "2000-02-29");
}

TEST(BirthDate, YearsAndSpansOfYears) {
  struct row {
    const char* text;
    bool read;
    std::int32_t first;
    std::int32_t last;
  };
  for (const row& r :
       {row{"2027", true, 2027, 2027}, row{"2025-2030", true, 2025, 2030},
        row{"0001-9999", true, 1, 9999}, row{"2030-2030", true, 2030, 2030},
        row{"2030-2025", false, 0, 0}, row{"0000", false, 0, 0},
        row{"0000-2000", false, 0, 0}, row{"27", false, 0, 0},
        row{"2025-30", false, 0, 0}, row{"2025 2030", false, 0, 0},
        row{" 2027", false, 0, 0}, row{"20x7", false, 0, 0},
        row{"", false, 0, 0}, row{"2025-2030-", false, 0, 0}}) {
    year_span span{-1, -1};
    EXPECT_EQ(parse_year_span(r.text, span), r.read) << r.text;
    EXPECT_EQ(span.first, r.read ? r.first : -1) << r.text;
    EXPECT_EQ(span.last, r.read ? r.last : -1) << r.text;
  }
}

// The age turns on the birthday; over 100 too; a birthday of 29 February
// turns in a common year on 1 March.
TEST(BirthDate, AgeOnADay) {
  struct row {
    birth_date born;
    birth_date on;
    std::int32_t age;
  };
  for (const row& r : {row{{1940, 10, 9}, {1940, 10, 9}, 0},
                       row{{1940, 10, 9}, {2026, 10, 8}, 85},
                       row{{1940, 10, 9}, {2026, 10, 9}, 86},
                       row{{1901, 1, 1}, {2026, 12, 31}, 125},
                       row{{2000, 2, 29}, {2001, 2, 28}, 0},
                       row{{2000, 2, 29}, {2001, 3, 1}, 1}}) {
    EXPECT_EQ(age_on(r.born, r.on), r.age) << r.on.year << "-" << r.on.month;
  }
}

}  // namespace

}  // namespace numerology::internal
