#ifndef NUMEROLOGY_H
#define NUMEROLOGY_H

/* numerology for C and every language that calls C: the Chaldean and
   Pythagorean numbers of a name, a person's profile, and the report and
   JSON text that numerology-profile prints.

   Every function works on the caller's memory only and keeps no state, so
   any may be called from several threads at once. Text is UTF-8, given as
   a pointer and a size in bytes (no terminating zero needed). */

#include <stddef.h>
#include <stdint.h>

#include "numerology/numerology_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header; numerology_version() gives the library's. */
#define NUMEROLOGY_VERSION "1.0.0"
#define NUMEROLOGY_VERSION_NUMBER 1000000 /* major * 1000000 + minor * 1000 */

/* The most bytes of a name: longer names are refused. */
#define NUMEROLOGY_LONGEST_NAME 127

/* The most bytes that numerology_report or numerology_json needs. */
#define NUMEROLOGY_LONGEST_TEXT 16384

/* Results. */
#define NUMEROLOGY_OK 0
#define NUMEROLOGY_NAME_TOO_LONG 1    /* the name is over 127 bytes */
#define NUMEROLOGY_BAD_DATE 2         /* not a real date, YYYY-MM-DD */
#define NUMEROLOGY_BUFFER_TOO_SMALL 3 /* nothing written; *size is needed */
#define NUMEROLOGY_MISUSE 4           /* a pointer that may not be null is */

/* Flags: by default a Latin letter with a diacritic counts as its base
   letter (é as e, ß as ss), as the programs count. */
#define NUMEROLOGY_KEEP_ACCENTS 1u /* an accented letter counts for nothing */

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
  int32_t number;      /* 0, 1 to 9, 11, 22 or 33 */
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

/* The library's version, as "1.0.0". */
NUMEROLOGY_API const char* numerology_version(void);

/* The message for a result, in lower case, without a line end. */
NUMEROLOGY_API const char* numerology_message(int result);

/* Reads text as YYYY-MM-DD, a real date from 0001-01-01 to 9999-12-31,
   into *date. NUMEROLOGY_BAD_DATE, leaving *date as it was, otherwise. */
NUMEROLOGY_API int numerology_parse_date(const char* text, size_t size,
                                         numerology_date* date);

/* The numbers of a name as typed (capitals count as small letters). */
NUMEROLOGY_API int numerology_numbers_of(const char* name, size_t size,
                                         uint32_t flags,
                                         numerology_numbers* numbers);

/* The profile of a name and, unless null, a birth date and a calendar date
   (on, for the personal year, month and day). */
NUMEROLOGY_API int numerology_profile_of(const char* name, size_t size,
                                         const numerology_date* birth_date,
                                         const numerology_date* on,
                                         uint32_t flags,
                                         numerology_profile* profile);

/* Writes numerology-profile's report to buffer, with a terminating zero,
   and sets *text_size to its length without the zero. If capacity is less
   than that length plus one, writes nothing, sets *text_size to the length
   and returns NUMEROLOGY_BUFFER_TOO_SMALL. */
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

#ifdef __cplusplus
}
#endif

#endif
