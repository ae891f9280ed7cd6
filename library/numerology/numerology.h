#ifndef NUMEROLOGY_H
#define NUMEROLOGY_H

/* numerology for C and every language that calls C: the Chaldean and
   Pythagorean numbers of a name, a person's profile, and the report and
   JSON text that numerology-profile prints.

   Every function works on the caller's memory only and keeps no state but
   the message of the calling thread's last refusal (numerology_last_message),
   so any may be called from several threads at once. Text is given as a
   pointer and a size in bytes (no terminating zero needed); a pointer may be
   null where its size is 0. A name is UTF-8; a name that is not UTF-8 is read
   as Windows-1252, as the programs read such a line, in every call, unless
   it holds UTF-8 and a byte that is not: such damaged UTF-8 is refused
   (NUMEROLOGY_DAMAGED_TEXT), as the programs refuse such a line.

   How the interface grows: the structs the library fills keep their layout
   for every 1.x version; new data comes through new functions (marked
   "Since 1.1" and so on), never through a struct that grows. Each result a
   function can give is listed with it; a result not listed is a fault of
   the library. A name or a date that gives different numbers for the same
   input and flags, like any change of this ABI, is a new major version. */

#include <stddef.h>
#include <stdint.h>

#include "numerology/numerology_export.h"
/* NUMEROLOGY_VERSION, its _MAJOR, _MINOR, _PATCH and _NUMBER. */
#include "numerology/numerology_version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes of a name: longer names are refused. */
#define NUMEROLOGY_LONGEST_NAME 127

/* The most bytes that numerology_report or numerology_json needs. */
#define NUMEROLOGY_LONGEST_TEXT 16384

/* Results. */
#define NUMEROLOGY_OK 0
#define NUMEROLOGY_NAME_TOO_LONG 1    /* the name is over 127 bytes */
#define NUMEROLOGY_BAD_DATE 2         /* a date's text, or the birth date */
#define NUMEROLOGY_BAD_BIRTH_DATE 2   /* the birth date is not a real date */
#define NUMEROLOGY_BUFFER_TOO_SMALL 3 /* nothing written; *size is needed */
#define NUMEROLOGY_MISUSE 4 /* a null pointer, unknown flags, out of turn */
#define NUMEROLOGY_NO_DATE 5          /* the date's text is blank */
#define NUMEROLOGY_NEEDS_INPUT 6      /* the table wants the list's next bytes */
#define NUMEROLOGY_BUFFER_FULL 7      /* the next row may not fit: take these */
#define NUMEROLOGY_LINE_FAULT 8       /* a line has a fault: see table_fault */
#define NUMEROLOGY_END 9              /* the table is complete */
#define NUMEROLOGY_NOTHING_TO_COUNT 10 /* no letter or digit: no report */
/* Since 1.1: the calendar date is not a real date or is before the birth
   date. (In 1.0 a bad calendar date gave NUMEROLOGY_BAD_DATE.) */
#define NUMEROLOGY_BAD_CALENDAR_DATE 11
/* Since 1.1: the table's input is a workbook, a PDF, an image: see
   numerology_table_fault. */
#define NUMEROLOGY_NOT_TEXT 12
/* Since 1.1: a sheet's titles do not tell its columns: see
   numerology_table_choose_columns. */
#define NUMEROLOGY_COLUMNS 13
/* Since 1.2: the name is damaged UTF-8: it holds UTF-8 and a byte that is
   not, and so is read as no code page. (In 1.1 it was read as
   Windows-1252.) */
#define NUMEROLOGY_DAMAGED_TEXT 14
/* Since 1.2: a date with slashes and the year last that reads as a date
   both day first and month first (09/10/1940), and neither
   NUMEROLOGY_DAY_FIRST nor NUMEROLOGY_MONTH_FIRST says which. (In 1.1 it
   gave NUMEROLOGY_BAD_DATE, which now means a text that is no date.) */
#define NUMEROLOGY_TWO_WAY_DATE 15
/* Since 1.2: the calendar date is before the birth date: seen from the
   other side, a birth date after the day asked for. (In 1.1 it gave
   NUMEROLOGY_BAD_CALENDAR_DATE, which now means a calendar date that is
   not a real date.) */
#define NUMEROLOGY_BEFORE_BIRTH 16
/* Since 1.2: only the letters a to z (and, unless NUMEROLOGY_KEEP_ACCENTS,
   the Latin letters with diacritics) and the digits have a worth. A name
   that holds letters of a script without a letter table (Cyrillic, Greek,
   Arabic, Hebrew, Han, ...) has no numbers: NUMEROLOGY_OTHER_SCRIPT when
   nothing else of it counts ("Иван 0"), NUMEROLOGY_COUNTED_IN_PART when
   letters or digits beside them count ("Jose Дмитрий", "Дмитрий 1"), whose
   numbers would be of a part of the name. (In 1.1 such a name was counted
   without them.) A name beyond ASCII of which nothing counts and that has
   no such letter ("é" with NUMEROLOGY_KEEP_ACCENTS) is
   NUMEROLOGY_NOTHING_TO_COUNT in a table. */
#define NUMEROLOGY_OTHER_SCRIPT 17
#define NUMEROLOGY_COUNTED_IN_PART 18
/* Since 1.2: a list's first line that reads as a sheet's titles (fields
   between commas or semicolons): read the input as a sheet
   (NUMEROLOGY_SHEET). Given by numerology_table_fault_code. */
#define NUMEROLOGY_SHEET_TITLES 19
/* Since 1.2: a sheet's record or titles that cannot be read as a sheet's:
   a quote never closed, too long, more fields than titles. Given by
   numerology_table_fault_code. */
#define NUMEROLOGY_BAD_RECORD 20

/* Flags: by default a Latin letter with a diacritic counts as its base
   letter (é as e, ß as ss), as the programs count. */
#define NUMEROLOGY_KEEP_ACCENTS 1u /* an accented letter counts for nothing */
/* How a date with slashes and the year last reads; without either such a
   date is refused. These three flags of reading may be given to every call
   (one word of flags serves them all); both orders at once are
   NUMEROLOGY_MISUSE, as is any other flag but a table's. */
#define NUMEROLOGY_DAY_FIRST 2u   /* 14/05/1990 */
#define NUMEROLOGY_MONTH_FIRST 4u /* 5/14/1990 */
/* A table's form, as numerology-table's options give it. */
#define NUMEROLOGY_JSON_LINES 8u       /* --json */
#define NUMEROLOGY_PROFILE 16u         /* --profile: NAME<TAB>DATE lines */
#define NUMEROLOGY_BYTE_ORDER_MARK 32u /* --bom */

/* Since 1.1: a table's input is a sheet, as numerology-table reads a .csv
   file (or any input with --csv): the column titles in the first record,
   the separator a comma, a semicolon or a tab, chosen before any quote is
   read as numerology-table chooses it (two equally good are a fault of
   row 1, and the sheet has no rows). Each row is the
   record's own fields, then the numbers; the rows are written as the sheet
   came (its separator, line ends and byte-order mark). */
#define NUMEROLOGY_SHEET 256u
/* Since 1.1: a sheet separated by tabs, as numerology-table reads a .tsv
   file (NUMEROLOGY_SHEET need not be given with it). */
#define NUMEROLOGY_TAB_SHEET 512u
/* Since 1.1: a list's line with a tab is cells copied from a sheet, not
   NAME<TAB>DATE: the cells before the first that is a date make the name,
   joined by one space (the spaces around each cell and the empty cells
   left out), so that "John<TAB>Lennon" counts John Lennon. A cell is a
   date when numerology_read_date reads it, or refuses it only for its
   order, its two-digit year, its time or as a day no calendar has (such a
   date is the line's fault with NUMEROLOGY_PROFILE); a text with no date's
   form is part of the name. With NUMEROLOGY_PROFILE that cell is the birth
   date; cells after it are not read. A NUL ends its cell. A line without a
   tab, and a first line of titles, read as without the flag. Not with
   NUMEROLOGY_SHEET or NUMEROLOGY_TAB_SHEET; numerology-table has no such
   option. */
#define NUMEROLOGY_CELLS 1024u
/* Since 1.1: a table's input in the encoding that numerology-table's
   --encoding names, guessing nothing; without one of these, a byte-order
   mark or UTF-16's zero bytes tell UTF-16, else UTF-8 is read, and a line
   (or a sheet's record) that is not UTF-8 is read as Windows-1252, unless it
   is damaged UTF-8 (UTF-8 and a byte that is not), a line fault. At most
   one of them. */
#define NUMEROLOGY_ENCODING_UTF8 0x1000u
#define NUMEROLOGY_ENCODING_UTF16LE 0x2000u
#define NUMEROLOGY_ENCODING_UTF16BE 0x3000u
#define NUMEROLOGY_ENCODING_WINDOWS_1252 0x4000u
#define NUMEROLOGY_ENCODING_CP437 0x5000u
#define NUMEROLOGY_ENCODING_CP850 0x6000u
#define NUMEROLOGY_ENCODING_MASK 0xF000u

/* The most bytes of why a date is refused, its zero included. */
#define NUMEROLOGY_LONGEST_REASON 64

/* The most bytes of a table's fault message, its zero included. */
#define NUMEROLOGY_LONGEST_FAULT 256

typedef struct numerology_date {
  int32_t year;
  int32_t month;
  int32_t day;
} numerology_date;

/* The two numbers of a name and the planet of its Chaldean number. */
typedef struct numerology_numbers {
  int32_t chaldean_total;
  int32_t pythagoras_total;
  int32_t chaldean_number;   /* 0 to 9 */
  int32_t pythagoras_number; /* 0 to 9 */
  char planet[8];            /* lower case, zero-terminated; "" for 0 */
} numerology_numbers;

/* A total and how it reduces by digit sums, keeping 11, 22 and 33. */
typedef struct numerology_reduction {
  int32_t total;
  int32_t number;      /* 0, 1 to 9, 11, 22 or 33 (since 1.2 also 44 with
                          NUMEROLOGY_MASTERS_TO_44, no master with
                          NUMEROLOGY_NO_MASTERS) */
  int32_t karmic_debt; /* 13, 14, 16 or 19 met on the way; else 0 */
  int32_t step_count;
  int32_t steps[3]; /* each digit sum; the last is number */
} numerology_reduction;

/* A letter of a name and its Pythagorean worth; letter is 0 for none. */
typedef struct numerology_letter {
  int32_t letter; /* 'a' to 'z' */
  int32_t worth;
} numerology_letter;

/* One of the four pinnacles of a life and the ages it covers. */
typedef struct numerology_pinnacle {
  numerology_reduction number;
  int32_t from_age;
  int32_t to_age; /* -1 for the rest of life */
} numerology_pinnacle;

/* A person's numbers, from the name and, if given, the birth date and a
   calendar date. A number that needs a date not given is zero. */
typedef struct numerology_profile {
  numerology_numbers name;
  numerology_reduction expression;  /* all letters and digits */
  numerology_reduction heart;       /* the vowels: heart's desire */
  numerology_reduction personality; /* the other letters */
  int32_t letters_of_value[10];     /* [v]: how many letters are worth v */
  int32_t hidden_passion_count;
  int32_t hidden_passion[9]; /* the worths the most letters hold */
  int32_t karmic_lesson_count;
  int32_t karmic_lessons[9]; /* the worths no letter holds */
  int32_t has_birth_date;    /* 0 or 1 */
  numerology_date birth_date;
  numerology_reduction life_path;
  numerology_reduction birthday;
  numerology_reduction maturity;
  int32_t karmic_debt_count;
  int32_t karmic_debts[4]; /* those of the five numbers above, each once */
  numerology_pinnacle pinnacles[4];
  int32_t challenges[4];     /* the third is the main one */
  int32_t has_calendar_date; /* 0 or 1 */
  numerology_date calendar_date;
  numerology_reduction personal_year; /* need both dates, as do the next */
  numerology_reduction personal_month;
  numerology_reduction personal_day;
  numerology_letter cornerstone; /* the first word's first letter */
  numerology_letter capstone;    /* its last letter */
  numerology_letter first_vowel; /* its first vowel */
  int32_t has_letters;           /* 0 or 1: balance and subconscious self */
  numerology_reduction balance;  /* the first letters of the words */
  int32_t subconscious_self;     /* 9 minus the karmic lessons */
  numerology_reduction rational_thought; /* first word + birth day */
  int32_t life_path_expression_bridge;   /* needs a birth date */
  int32_t heart_personality_bridge;
} numerology_profile;

/* The library's version, "MAJOR.MINOR.PATCH" as NUMEROLOGY_VERSION. */
NUMEROLOGY_API const char* numerology_version(void);

/* Since 1.1: the library's version as NUMEROLOGY_VERSION_NUMBER gives it. */
NUMEROLOGY_API long numerology_version_number(void);

/* The message for a result, in lower case but for names (UTF-8), without a
   line end. */
NUMEROLOGY_API const char* numerology_message(int result);

/* Since 1.1: why the calling thread's last call that refused (any result
   but NUMEROLOGY_OK, NUMEROLOGY_NEEDS_INPUT, NUMEROLOGY_BUFFER_FULL,
   NUMEROLOGY_LINE_FAULT and NUMEROLOGY_END) refused, in lower case, in the
   library's words, naming the input: "the calendar date is before the birth
   date". "" before any refusal. Valid until the thread's next call. */
NUMEROLOGY_API const char* numerology_last_message(void);

/* Since 1.1: the planet of a Chaldean number 1 to 9, lower case ("sun");
   "" for any other number. */
NUMEROLOGY_API const char* numerology_planet(int chaldean_number);

/* Since 1.1: the common keywords of a number, such as "independence,
   leadership, beginnings" for the number 1, as the report prints them;
   "" for a number that has none of that kind. */
#define NUMEROLOGY_KEYWORDS_NUMBER 0        /* 1 to 9, 11, 22, 33 */
#define NUMEROLOGY_KEYWORDS_KARMIC_DEBT 1   /* 13, 14, 16, 19 */
#define NUMEROLOGY_KEYWORDS_KARMIC_LESSON 2 /* a worth 1 to 9 no letter has */
#define NUMEROLOGY_KEYWORDS_GRID_MISSING 3  /* since 1.2: a digit 1 to 9 the
                                               Lo Shu grid lacks */
NUMEROLOGY_API const char* numerology_keywords(int kind, int number);

/* Reads text as YYYY-MM-DD, a real date from 0001-01-01 to 9999-12-31,
   into *date. Results: NUMEROLOGY_OK; NUMEROLOGY_BAD_DATE, leaving *date as
   it was; NUMEROLOGY_MISUSE for a null pointer. */
NUMEROLOGY_API int numerology_parse_date(const char* text, size_t size,
                                         numerology_date* date);

/* Reads text as the programs read a birth date: YYYY-MM-DD (also with a
   one-digit month or day), YYYY/MM/DD, YYYYMMDD, DD.MM.YYYY, and with
   NUMEROLOGY_DAY_FIRST or NUMEROLOGY_MONTH_FIRST in flags DD/MM/YYYY or
   MM/DD/YYYY; spaces around it and a time after it are allowed. Returns
   NUMEROLOGY_OK and sets *date; NUMEROLOGY_NO_DATE for blank text; or
   NUMEROLOGY_BAD_DATE (since 1.2 NUMEROLOGY_TWO_WAY_DATE for a date that
   reads both ways), and then, unless reason is null, writes why to the
   NUMEROLOGY_LONGEST_REASON bytes at reason, zero-terminated, in the
   library's words ("February 1990 has 28 days"), as numerology_last_message
   gives it too; NUMEROLOGY_MISUSE as numerology_numbers_of. */
NUMEROLOGY_API int numerology_read_date(const char* text, size_t size,
                                        uint32_t flags, numerology_date* date,
                                        char* reason);

/* The numbers of a name as typed (capitals count as small letters).
   Results: NUMEROLOGY_OK; NUMEROLOGY_NAME_TOO_LONG; since 1.2
   NUMEROLOGY_DAMAGED_TEXT, NUMEROLOGY_OTHER_SCRIPT and
   NUMEROLOGY_COUNTED_IN_PART; NUMEROLOGY_MISUSE for a null pointer, a flag
   other than the three of reading, or both orders. */
NUMEROLOGY_API int numerology_numbers_of(const char* name, size_t size,
                                         uint32_t flags,
                                         numerology_numbers* numbers);

/* The profile of a name and, unless null, a birth date and a calendar date
   (on, for the personal year, month and day), flags as numbers_of.
   Results: NUMEROLOGY_OK; NUMEROLOGY_NAME_TOO_LONG; NUMEROLOGY_BAD_BIRTH_DATE;
   NUMEROLOGY_BAD_CALENDAR_DATE; since 1.2 NUMEROLOGY_DAMAGED_TEXT,
   NUMEROLOGY_BEFORE_BIRTH, NUMEROLOGY_OTHER_SCRIPT and
   NUMEROLOGY_COUNTED_IN_PART; NUMEROLOGY_MISUSE as numerology_numbers_of. */
NUMEROLOGY_API int numerology_profile_of(const char* name, size_t size,
                                         const numerology_date* birth_date,
                                         const numerology_date* on,
                                         uint32_t flags,
                                         numerology_profile* profile);

/* Writes numerology-profile's report to buffer, with a terminating zero,
   and sets *text_size to its length without the zero. If capacity is less
   than that length plus one, writes nothing, sets *text_size to the length
   and returns NUMEROLOGY_BUFFER_TOO_SMALL. A name of which nothing counts
   has no report, as in numerology-profile: NUMEROLOGY_NOTHING_TO_COUNT.
   buffer may be null when capacity is 0, to learn the size. Results:
   NUMEROLOGY_OK; NUMEROLOGY_BUFFER_TOO_SMALL; NUMEROLOGY_NOTHING_TO_COUNT;
   and those of numerology_profile_of. */
NUMEROLOGY_API int numerology_report(const char* name, size_t size,
                                     const numerology_date* birth_date,
                                     const numerology_date* on, uint32_t flags,
                                     char* buffer, size_t capacity,
                                     size_t* text_size);

/* As numerology_report, for the JSON object of numerology-profile --json,
   line end included. */
NUMEROLOGY_API int numerology_json(const char* name, size_t size,
                                   const numerology_date* birth_date,
                                   const numerology_date* on, uint32_t flags,
                                   char* buffer, size_t capacity,
                                   size_t* text_size);

/* Since 1.2: as numerology_report, with the name one is known by
   (name_in_use, in_use_size bytes) beside name, the full name at birth: the
   minor expression, heart's desire and personality and the Chaldean name
   number come from the name in use, every other number from name. A name in
   use of 0 bytes is none, as numerology_report. Results: those of
   numerology_report, NUMEROLOGY_NAME_TOO_LONG and NUMEROLOGY_NOTHING_TO_COUNT
   also for the name in use. */
NUMEROLOGY_API int numerology_report_with_name_in_use(
    const char* name, size_t size, const char* name_in_use, size_t in_use_size,
    const numerology_date* birth_date, const numerology_date* on,
    uint32_t flags, char* buffer, size_t capacity, size_t* text_size);

/* Since 1.2: as numerology_report_with_name_in_use, for the JSON object of
   numerology-profile --json --name-in-use. */
NUMEROLOGY_API int numerology_json_with_name_in_use(
    const char* name, size_t size, const char* name_in_use, size_t in_use_size,
    const numerology_date* birth_date, const numerology_date* on,
    uint32_t flags, char* buffer, size_t capacity, size_t* text_size);

/* Since 1.2: the forecast of one year, as numerology-profile --forecast
   prints it: the age reached at the birthday in `year`, the personal year
   that begins in it and the personal month of the first day of each month,
   the essence and transits of that age (Decoz; none for a single name), and
   the pinnacle, challenge and period cycle in effect, each with its
   working. birth_date is needed. The flags of numerology_report but
   NUMEROLOGY_GRID_WITH_NUMBERS and NUMEROLOGY_UNWRAPPED. Results: those of
   numerology_report; NUMEROLOGY_MISUSE for a null birth date;
   NUMEROLOGY_BEFORE_BIRTH for a year before the birth year, and
   NUMEROLOGY_BAD_CALENDAR_DATE for one past 9999. */
NUMEROLOGY_API int numerology_forecast(const char* name, size_t size,
                                       const numerology_date* birth_date,
                                       int32_t year, uint32_t flags,
                                       char* buffer, size_t capacity,
                                       size_t* text_size);

/* Since 1.2: as numerology_forecast, for the JSON object of
   numerology-profile --forecast --json, line end included. */
NUMEROLOGY_API int numerology_forecast_json(const char* name, size_t size,
                                            const numerology_date* birth_date,
                                            int32_t year, uint32_t flags,
                                            char* buffer, size_t capacity,
                                            size_t* text_size);

/* Since 1.2: two people's core numbers side by side, as
   numerology-profile --with prints them: each pair with its relation by the
   natural-match groups 1-5-7, 2-4-8 and 3-6-9, which the text names. Either
   birth date may be null: the life paths and birthdays are then not
   compared. The flags of numerology_forecast. Results: those of
   numerology_report, for either name. */
NUMEROLOGY_API int numerology_comparison(
    const char* name, size_t size, const numerology_date* birth_date,
    const char* other_name, size_t other_size,
    const numerology_date* other_birth_date, uint32_t flags, char* buffer,
    size_t capacity, size_t* text_size);

/* Since 1.2: as numerology_comparison, for the JSON object of
   numerology-profile --with --json, line end included. */
NUMEROLOGY_API int numerology_comparison_json(
    const char* name, size_t size, const numerology_date* birth_date,
    const char* other_name, size_t other_size,
    const numerology_date* other_birth_date, uint32_t flags, char* buffer,
    size_t capacity, size_t* text_size);

/* The Chaldean reading, as Cheiro's Book of Numbers (1926) made it
   popular: the name's compound number, the birth and destiny numbers with
   their planets, and the Lo Shu grid of the birth date. numerology_report
   and numerology_json show it too. Added in 1.1. */

/* A flag of numerology_chaldean_of, numerology_report and numerology_json:
   the Lo Shu grid counts the birth and destiny numbers too, as some schools
   do. Added in 1.1. */
#define NUMEROLOGY_GRID_WITH_NUMBERS 64u

/* Since 1.2: a flag of numerology_report alone: each line of a number's
   working is one line, however long, for a reader that wraps the text
   itself (a page); the report is otherwise the same. numerology_json
   refuses it (NUMEROLOGY_MISUSE). */
#define NUMEROLOGY_UNWRAPPED 128u

/* Since 1.2: the rules on which schools differ, as flags of
   numerology_profile_of, numerology_report, numerology_json,
   numerology_chaldean_of and, with NUMEROLOGY_PROFILE,
   numerology_table_start. Without them, each call follows the programs'
   own school. A rule with three choices takes a field of two bits, whose
   mask is given; a field with both its bits set is NUMEROLOGY_MISUSE.
   Each works where the numbers it changes are shown: the profile, the
   report, the JSON object, the Chaldean reading and the table's profile
   columns. */
/* When y is a vowel: by default where neither letter beside it in its
   word is a, e, i, o or u; always (as Decoz counts Bryan); or never. */
#define NUMEROLOGY_Y_ALWAYS_VOWEL 0x10000u
#define NUMEROLOGY_Y_NEVER_VOWEL 0x20000u
#define NUMEROLOGY_Y_VOWEL_MASK 0x30000u
/* w is a vowel after a, e, i, o or u in its word (Brown, Rowling). */
#define NUMEROLOGY_W_AFTER_VOWEL 0x40000u
#define NUMEROLOGY_W_VOWEL_MASK 0x40000u
/* The life path adds every digit of the birth date at once, not the
   reduced month, day and year: 1970-08-15 gives 31, 4, not 22. */
#define NUMEROLOGY_LIFE_PATH_DIGITS 0x80000u
#define NUMEROLOGY_LIFE_PATH_MASK 0x80000u
/* The expression adds each word of letters reduced first, and each digit,
   not the whole name's letters. */
#define NUMEROLOGY_EXPRESSION_BY_NAME 0x100000u
#define NUMEROLOGY_EXPRESSION_MASK 0x100000u
/* The master numbers that reductions keep: by default 11, 22 and 33; 44
   too, or none. */
#define NUMEROLOGY_MASTERS_TO_44 0x200000u
#define NUMEROLOGY_NO_MASTERS 0x400000u
#define NUMEROLOGY_MASTERS_MASK 0x600000u
/* The personal year runs from one birthday to the next, not from
   1 January. */
#define NUMEROLOGY_PERSONAL_YEAR_BIRTHDAY 0x800000u
#define NUMEROLOGY_PERSONAL_YEAR_MASK 0x800000u
/* Karmic debt is looked for in the year of the birth date too (1990's
   19), beside the sums and their steps. */
#define NUMEROLOGY_KARMIC_DEBT_PARTS 0x1000000u
#define NUMEROLOGY_KARMIC_DEBT_MASK 0x1000000u
/* The Chaldean name, birth and destiny numbers keep 11 and 22. */
#define NUMEROLOGY_CHALDEAN_MASTERS 0x2000000u
#define NUMEROLOGY_CHALDEAN_MASTERS_MASK 0x2000000u
/* The Chaldean 4 and 7 are ruled by Rahu and Ketu, as Indian practice has
   it, not by Uranus and Neptune. */
#define NUMEROLOGY_VEDIC_PLANETS 0x4000000u
#define NUMEROLOGY_PLANETS_MASK 0x4000000u
/* Every flag of a school. */
#define NUMEROLOGY_SCHOOL_MASK 0x7FF0000u

/* The room of a symbol or of keywords, their zero included. Added in 1.1. */
#define NUMEROLOGY_LONGEST_WORDS 64

/* A Chaldean number and the compound it comes from. Added in 1.1. */
typedef struct numerology_chaldean_number {
  int32_t total;   /* the name's Chaldean total, or the date's digits added */
  int32_t number;  /* the total reduced to 0 to 9 (since 1.2, 11 and 22
                      kept with NUMEROLOGY_CHALDEAN_MASTERS) */
  int32_t read_as; /* the compound whose meaning the total takes: itself (10
                      to 32, 37, 43, 51), or the nearest smaller one of the
                      same root (42 as 24); 0 below 10 and above 52 */
  char planet[8];  /* of number, lower case, zero-terminated; "" for 0 and,
                      since 1.2, for a master number; rahu and ketu for 4
                      and 7 with NUMEROLOGY_VEDIC_PLANETS */
  char number_keywords[NUMEROLOGY_LONGEST_WORDS]; /* of number's planet */
  char symbol[NUMEROLOGY_LONGEST_WORDS];   /* read_as's in the tradition, as
                                              "the Sceptre"; "" for none */
  char keywords[NUMEROLOGY_LONGEST_WORDS]; /* read_as's; "" for none */
} numerology_chaldean_number;

/* The Chaldean reading of a name and, if given, a birth date; all but the
   name number is zero without a birth date. Added in 1.1. */
typedef struct numerology_chaldean {
  numerology_chaldean_number name; /* of the name's Chaldean total */
  int32_t has_birth_date;          /* 0 or 1 */
  numerology_reduction birth; /* the day by digit sums to 1 to 9: 29, 11, 2 */
  char birth_planet[8];
  char birth_keywords[NUMEROLOGY_LONGEST_WORDS];
  numerology_chaldean_number destiny; /* every digit of the date added */
  int32_t grid_with_numbers; /* 1: the grid counts birth and destiny too */
  int32_t grid[10];          /* [d]: how often the digit d, 1 to 9, is in it */
  int32_t missing_count;
  int32_t missing[9];   /* the digits 1 to 9 that the grid lacks */
  uint32_t full_lines;  /* bit i: every digit of numerology_grid_line i */
  uint32_t empty_lines; /* bit i: no digit of numerology_grid_line i */
} numerology_chaldean;

/* Since 1.1: the Chaldean reading of a name and, unless null, a birth
   date, with the flags of numerology_profile_of and
   NUMEROLOGY_GRID_WITH_NUMBERS. Refuses as numerology_profile_of does. */
NUMEROLOGY_API int numerology_chaldean_of(const char* name, size_t size,
                                          const numerology_date* birth_date,
                                          uint32_t flags,
                                          numerology_chaldean* chaldean);

/* Since 1.1: the Lo Shu grid's line `line`, 0 to 7 as the bits of
   full_lines and empty_lines count them: sets digits to its three digits and
   returns the name sources give it, as "mental plane", or (since 1.2)
   "diagonal" for a diagonal; NULL, leaving digits, for another line. They are the rows 4-9-2, 3-5-7, 8-1-6, the columns 4-3-8,
   9-5-1, 2-7-6 and the diagonals 4-5-6, 2-5-8 of the grid 4 9 2 / 3 5 7 /
   8 1 6. */
NUMEROLOGY_API const char* numerology_grid_line(int32_t line,
                                                int32_t digits[3]);

/* Since 1.1: what the number that the report labels `label` ("Life path",
   "First pinnacle"…; size bytes, no terminator needed) is worked out from
   and what it traditionally stands for, in a sentence or two,
   zero-terminated; "" for a label the report does not use. */
NUMEROLOGY_API const char* numerology_meaning(const char* label, size_t size);

/* A list (since 1.1 also a sheet: see NUMEROLOGY_SHEET) turned into the
   table numerology-table writes for it, a row for each line, fed in blocks
   of any size: the same bytes, header, rows and
   refused lines as numerology-table gives for that list on its standard
   input (UTF-8 or UTF-16 with or without a byte-order mark, any line end, a
   line that is not UTF-8 read as Windows-1252, one of damaged UTF-8 a line
   fault). The caller owns the memory,
   numerology_table_size() bytes aligned to 8; tables do not share state.

   A table's round: numerology_table_start, then numerology_table_rows until
   it returns NUMEROLOGY_END. NUMEROLOGY_NEEDS_INPUT asks for
   numerology_table_feed; NUMEROLOGY_BUFFER_FULL for an emptied buffer;
   NUMEROLOGY_LINE_FAULT for a look at numerology_table_fault, and then the
   next call of numerology_table_rows goes on. Since 1.1,
   NUMEROLOGY_NOT_TEXT says that the input's first block (its first 512
   bytes after a UTF-8 byte-order mark, or all of it if shorter) is no text:
   a workbook, a PDF, an image, or a NUL byte anywhere in it and not UTF-16;
   the table has no rows, numerology_table_fault says what it is, and the
   next call returns NUMEROLOGY_END. (So the first rows come once that
   block is fed.) A line ends at a line feed, a carriage return and line
   feed, or a carriage return alone. A table never started is
   memory the library knows nothing of: calls on it are undefined. */
typedef struct numerology_table numerology_table;

/* The bytes that a table's state takes. */
NUMEROLOGY_API size_t numerology_table_size(void);

/* Starts a table in the numerology_table_size() bytes at table, with flags
   NUMEROLOGY_JSON_LINES, NUMEROLOGY_PROFILE, NUMEROLOGY_BYTE_ORDER_MARK
   (for CSV only), NUMEROLOGY_KEEP_ACCENTS, NUMEROLOGY_DAY_FIRST or
   NUMEROLOGY_MONTH_FIRST, and since 1.1 NUMEROLOGY_SHEET or
   NUMEROLOGY_TAB_SHEET and one NUMEROLOGY_ENCODING_ value. Results:
   NUMEROLOGY_OK; NUMEROLOGY_MISUSE for a null table, an unknown flag or
   encoding, both date orders, or NUMEROLOGY_BYTE_ORDER_MARK with
   NUMEROLOGY_JSON_LINES (since 1.2). */
NUMEROLOGY_API int numerology_table_start(numerology_table* table,
                                          uint32_t flags);

/* Hands over the next bytes of the list, last set when none follow (size
   may be 0 then). Copies up to NUMEROLOGY_TABLE_BLOCK of them and sets
   *taken to how many: hand the rest over at the next NUMEROLOGY_NEEDS_INPUT.
   Results: NUMEROLOGY_OK; NUMEROLOGY_MISUSE for a null pointer, or when
   the table did not ask for input (also after the last bytes). */
#define NUMEROLOGY_TABLE_BLOCK 65536
NUMEROLOGY_API int numerology_table_feed(numerology_table* table,
                                         const char* bytes, size_t size,
                                         int last, size_t* taken);

/* Writes the header, then rows of the lines fed so far, to buffer, whole
   rows only, sets *written to the bytes and *rows to the rows it wrote.
   capacity must be at least NUMEROLOGY_LONGEST_ROW. Results:
   NUMEROLOGY_NEEDS_INPUT, NUMEROLOGY_BUFFER_FULL, NUMEROLOGY_LINE_FAULT and
   NUMEROLOGY_END, each with the rows written before it (NUMEROLOGY_END may
   come with rows: write them); NUMEROLOGY_END again once ended;
   NUMEROLOGY_MISUSE for a null pointer or a capacity too small. */
#define NUMEROLOGY_LONGEST_ROW 2048
NUMEROLOGY_API int numerology_table_rows(numerology_table* table, char* buffer,
                                         size_t capacity, size_t* written,
                                         int64_t* rows);

/* Since 1.1: the capacity that numerology_table_rows needs for a sheet's
   rows: a record of up to 8192 bytes and 1024 fields, its numbers, all
   escaped for JSON. */
#define NUMEROLOGY_LONGEST_SHEET_ROW 131072

/* After NUMEROLOGY_LINE_FAULT: the number of the line, from 1, and the
   message that numerology-table prints after "FILE:LINE: " (since 1.2
   without the program's hint of an option: see
   numerology_table_fault_code; and what it quotes shows each control byte
   escaped, \x1B for ESC, \u0085 for a C1 control, so that it holds no NUL),
   zero-terminated,
   in the NUMEROLOGY_LONGEST_FAULT bytes at message. A line whose birth date
   is refused still has its row, without the date's numbers; since 1.1 a
   line too long to be a name has its row too, its name empty and without
   numbers, so that every line keeps its place. After
   NUMEROLOGY_NOT_TEXT: line 0, and what the input is, as numerology-table
   prints it after "FILE is ". Results: NUMEROLOGY_OK; NUMEROLOGY_MISUSE for
   a null pointer, or when the last call of numerology_table_rows gave
   neither NUMEROLOGY_LINE_FAULT nor NUMEROLOGY_NOT_TEXT. */
NUMEROLOGY_API int numerology_table_fault(const numerology_table* table,
                                          int64_t* line, char* message);

/* Since 1.2: after NUMEROLOGY_LINE_FAULT, NUMEROLOGY_NOT_TEXT or
   NUMEROLOGY_COLUMNS, the result that says the fault's reason, in *code,
   so that a caller tells faults apart without reading their words (which
   name no program's option: each caller says how to mend the input in its
   own words): NUMEROLOGY_BAD_DATE, NUMEROLOGY_TWO_WAY_DATE,
   NUMEROLOGY_NAME_TOO_LONG, NUMEROLOGY_NOTHING_TO_COUNT,
   NUMEROLOGY_OTHER_SCRIPT, NUMEROLOGY_COUNTED_IN_PART,
   NUMEROLOGY_DAMAGED_TEXT (a line or record of damaged UTF-8),
   NUMEROLOGY_SHEET_TITLES, NUMEROLOGY_BAD_RECORD, NUMEROLOGY_NO_DATE (a
   sheet with NUMEROLOGY_PROFILE whose titles name no birth date),
   NUMEROLOGY_NOT_TEXT or NUMEROLOGY_COLUMNS. Results: NUMEROLOGY_OK;
   NUMEROLOGY_MISUSE for a null pointer or when no fault is pending. */
NUMEROLOGY_API int numerology_table_fault_code(const numerology_table* table,
                                               int* code);

/* Since 1.1: a sheet's faults. A sheet's rows are written as its records
   are read: one row for each record after the titles, in its place, also
   for a record that cannot be counted. numerology_table_rows needs a
   capacity of NUMEROLOGY_LONGEST_SHEET_ROW for them, and gives:
   - NUMEROLOGY_LINE_FAULT for a record with a fault (an open quote, more
     fields than titles, a name too long or in which nothing counts, a birth
     date that cannot be read), its row written (numerology_table_fault
     gives the record's first line and the reason, numerology_table_fault_row
     the row and the person); and once, at row 1, when NUMEROLOGY_PROFILE is
     given and no column's title says it holds the birth date, naming the
     columns: the rows still come, without the date's numbers. When the
     titles cannot be read (over 8192 bytes or 1024 columns), the fault is
     at row 1 and the next call gives NUMEROLOGY_END.
   - NUMEROLOGY_COLUMNS, once the titles are read, when they do not tell
     the name's column (none says it, or two say it equally well), or with
     NUMEROLOGY_PROFILE two columns could hold the birth date, or a column
     chosen by numerology_table_choose_columns is not there: no row is
     written, numerology_table_fault gives line 1 and why in the library's
     words, naming the columns; numerology_table_column tells them apart;
     the next call gives NUMEROLOGY_END.
   The library gives every fault; numerology-table alone sums up a kind
   that repeats ("and 274 more rows ..."). A sheet's fault may be longer
   than NUMEROLOGY_LONGEST_FAULT - 1 bytes (it quotes a field or the
   titles): numerology_table_fault then gives NUMEROLOGY_BUFFER_TOO_SMALL
   with the line and "" as message, and numerology_table_fault_text gives it
   whole. A list's faults always fit. */

/* The most bytes of a sheet's fault message, its zero included. */
#define NUMEROLOGY_LONGEST_SHEET_FAULT 65536

/* Since 1.1: after NUMEROLOGY_LINE_FAULT, NUMEROLOGY_NOT_TEXT or
   NUMEROLOGY_COLUMNS, the whole message that numerology_table_fault gives,
   zero-terminated, at message, and its length without the zero in *size;
   when capacity is less than that length plus one, nothing is written but
   *size and NUMEROLOGY_BUFFER_TOO_SMALL is returned (message may be null
   when capacity is 0). NUMEROLOGY_LONGEST_SHEET_FAULT bytes always do.
   Results: NUMEROLOGY_OK; NUMEROLOGY_BUFFER_TOO_SMALL; NUMEROLOGY_MISUSE
   for a null pointer or when no fault is pending. */
NUMEROLOGY_API int numerology_table_fault_text(const numerology_table* table,
                                               char* message, size_t capacity,
                                               size_t* size);

/* Since 1.1: after NUMEROLOGY_LINE_FAULT or NUMEROLOGY_COLUMNS, the row of
   the fault as a spreadsheet numbers it (the titles are row 1), or 0 for a
   list's line, in *row; and the person of that row as numerology-table
   quotes it (since 1.2 each control byte escaped, a line break as \x0A,
   and cut with "..." where that does not fit; before, a tab or line break
   was a space), zero-terminated, in the
   NUMEROLOGY_LONGEST_NAME + 1 bytes at person: "" when not known (the
   titles, a name too long, a record that could not be split). Results:
   NUMEROLOGY_OK; NUMEROLOGY_MISUSE for a null pointer or when neither
   fault is pending. */
NUMEROLOGY_API int numerology_table_fault_row(const numerology_table* table,
                                              int64_t* row, char* person);

/* Since 1.1: the most bytes of each text of
   numerology_table_choose_columns. */
#define NUMEROLOGY_LONGEST_COLUMN_CHOICE 1024

/* Since 1.1: chooses a sheet's columns, as numerology-table's
   --name-column and --date-column do, before the first
   numerology_table_feed: name_columns, a title (its case and the spaces
   around it do not count) or a number from 1, or several of them between
   commas, joined by a space in that order ("First name,Last name"); and
   date_column, one title or number, with NUMEROLOGY_PROFILE only. A null
   pointer or a size of 0 leaves that choice to the titles. A column not
   there gives NUMEROLOGY_COLUMNS from numerology_table_rows. Results:
   NUMEROLOGY_OK; NUMEROLOGY_MISUSE for a null table, a table that is not
   a sheet, a call after the first feed, a date column without
   NUMEROLOGY_PROFILE, or a text over NUMEROLOGY_LONGEST_COLUMN_CHOICE
   bytes. */
NUMEROLOGY_API int numerology_table_choose_columns(numerology_table* table,
                                                   const char* name_columns,
                                                   size_t name_size,
                                                   const char* date_column,
                                                   size_t date_size);

/* Since 1.2: the order a profile sheet's birth dates were read in, where
   its column told it: with neither date order among the flags, the first
   date among the first 1023 rows after the titles that reads one way alone
   (21/04/1955: day first) tells it for the whole column, the rows before
   it included (held until it comes, at most 64 KiB of them; past that, or
   past those rows, the dates read as they come). Sets *order to
   NUMEROLOGY_DAY_FIRST or NUMEROLOGY_MONTH_FIRST and *row to the row of
   that date, as a spreadsheet numbers it; 0 and 0 while no date has told
   it, and for a list. Results: NUMEROLOGY_OK; NUMEROLOGY_MISUSE for a null
   pointer. */
NUMEROLOGY_API int numerology_table_date_order(const numerology_table* table,
                                               uint32_t* order, int64_t* row);

/* Since 1.2: chooses the column of a sheet's name in use, as
   numerology-table's --name-in-use-column does, before the first
   numerology_table_feed: one title or number from 1, with
   NUMEROLOGY_PROFILE only; a null pointer or a size of 0 leaves the choice
   to the titles ("Known as", "Preferred name", "Nickname"). The minor
   numbers and the Chaldean ones come from that column's name, the others
   from the name's. A column not there gives NUMEROLOGY_COLUMNS from
   numerology_table_rows. Results: NUMEROLOGY_OK; NUMEROLOGY_MISUSE as for
   numerology_table_choose_columns. */
NUMEROLOGY_API int numerology_table_choose_name_in_use(numerology_table* table,
                                                       const char* column,
                                                       size_t size);

/* Since 1.1: what a sheet's column holds, as its role's bits: chosen as
   (a part of) the name, chosen as the birth date, or one of the first two
   columns that could both hold the name or the birth date; since 1.2,
   chosen as the name in use, or one of the first two columns that could
   both hold it. */
#define NUMEROLOGY_COLUMN_NAME 1u
#define NUMEROLOGY_COLUMN_BIRTH_DATE 2u
#define NUMEROLOGY_COLUMN_NAME_RIVAL 4u
#define NUMEROLOGY_COLUMN_DATE_RIVAL 8u
#define NUMEROLOGY_COLUMN_NAME_IN_USE 16u
#define NUMEROLOGY_COLUMN_NAME_IN_USE_RIVAL 32u

/* Since 1.1: the number of a sheet's columns, its titles', in *count, once
   numerology_table_rows has read the titles (also after NUMEROLOGY_COLUMNS);
   0 before, and for a list. Results: NUMEROLOGY_OK; NUMEROLOGY_MISUSE for a
   null pointer. */
NUMEROLOGY_API int numerology_table_column_count(
    const numerology_table* table, int64_t* count);

/* Since 1.1: the title of a sheet's column `column`, from 1, zero-terminated,
   at title, its length without the zero in *size, and its role's bits
   (NUMEROLOGY_COLUMN_...) in *role. When capacity is less than the length
   plus one, writes nothing there, sets *size and *role and returns
   NUMEROLOGY_BUFFER_TOO_SMALL (title may be null when capacity is 0); a
   title has at most 8192 bytes. Results: NUMEROLOGY_OK;
   NUMEROLOGY_BUFFER_TOO_SMALL; NUMEROLOGY_MISUSE for a null pointer or a
   column that is not there. */
NUMEROLOGY_API int numerology_table_column(const numerology_table* table,
                                           int64_t column, char* title,
                                           size_t capacity, size_t* size,
                                           uint32_t* role);

#ifdef __cplusplus
}
#endif

#endif
