#include "core/meanings.h"

#include <array>

namespace numerology::internal {

namespace {

struct meaning_entry {
  std::string_view label;  // as the report writes it
  std::string_view text;
};

constexpr std::array<meaning_entry, 32> meaning_table = {{
    {"Life path",
     "Worked out from the whole birth date. Said to be the road a life "
     "takes: the person's main aims and the lessons met along the way."},
    {"Expression",
     "Worked out from every letter of the full name. Said to show the "
     "talents a person was given and what they can make of them."},
    {"Heart's desire",
     "Worked out from the name's vowels. Said to be what a person wants "
     "deep down, the wish behind their choices."},
    {"Personality",
     "Worked out from the name's consonants. Said to be the side a person "
     "shows others first, the impression they give."},
    {"Birthday",
     "The day of the month of birth, reduced. Said to be one particular "
     "gift that helps on the life path."},
    {"Maturity",
     "The life path and the expression added together. Said to be the aim "
     "that grows clearer in the second half of life."},
    {"Hidden passion",
     "The worth that the most letters of the name share. Said to be a "
     "strong talent or drive that keeps coming back."},
    {"Karmic lessons",
     "The worths from 1 to 9 that no letter of the name holds. Said to be "
     "what a person has yet to learn."},
    {"Inclusion",
     "How many letters of the name have each worth from 1 to 9. Read as "
     "the balance of strengths in the name."},
    {"Karmic debt",
     "13, 14, 16 or 19 met on the way to a core number. Said to be a "
     "burden carried over, worked off by effort."},
    {"Balance",
     "Worked out from the first letter of each word of the name. Said to "
     "show how a person keeps steady in hard times."},
    {"Rational thought",
     "The first word of the name and the birth day added together. Said to "
     "show how a person thinks things through."},
    {"Subconscious self",
     "9 less the number of karmic lessons. Said to show how sure of "
     "themselves a person feels when something goes wrong."},
    {"Cornerstone",
     "The first letter of the first word. Said to show how a person takes "
     "on a new start or an obstacle."},
    {"Capstone",
     "The last letter of the first word. Said to show how a person brings "
     "things to an end."},
    {"First vowel",
     "The first vowel of the first word. Said to show a person's first, "
     "unguarded reaction."},
    {"Bridge",
     "How far apart two core numbers are. Said to be what helps bring the "
     "two together."},
    {"First pinnacle",
     "The birth month and day added together. Said to be the theme of the "
     "first part of life, to about 30."},
    {"Second pinnacle",
     "The birth day and year added together. Said to be the theme of the "
     "second period of life, some nine years long."},
    {"Third pinnacle",
     "The first and second pinnacles added together. Said to be the theme "
     "of the third period, some nine years long."},
    {"Fourth pinnacle",
     "The birth month and year added together. Said to be the theme of the "
     "rest of life."},
    {"First challenge",
     "How far apart the birth month and day are. Said to be the obstacle "
     "met in the first part of life."},
    {"Second challenge",
     "How far apart the birth day and year are. Said to be the obstacle of "
     "the middle years."},
    {"Third challenge",
     "How far apart the first two challenges are. Said to be the main "
     "obstacle, felt through the whole of life."},
    {"Fourth challenge",
     "How far apart the birth month and year are. Said to be the obstacle "
     "of the later years."},
    {"Personal year",
     "The birth month and day with the year chosen. Said to set the tone of "
     "that year, in a cycle of nine years."},
    {"Personal month",
     "The personal year and the month chosen. Said to set the tone of that "
     "month."},
    {"Personal day",
     "The personal month and the day chosen. Said to set the tone of that "
     "day."},
    {"Name number",
     "Worked out from the letters of the name by the older Chaldean table, "
     "as a compound (the whole total) and its root. The root is said to "
     "rule the name through its planet; the compound adds a meaning of its "
     "own."},
    {"Birth number",
     "The day of the month of birth, reduced to one digit, with its planet. "
     "Said to show the nature a person shows day to day."},
    {"Destiny number",
     "Every digit of the birth date added and reduced, with its planet. "
     "Said to show the course that life's events take, whatever is "
     "chosen."},
    {"Lo Shu grid",
     "The birth date's digits set in the ancient magic square of three by "
     "three. Digits often present are said to be strengths, missing ones "
     "lessons, and each full or empty line a trait."},
}};

// The numbers of a reading over time and of the charts of the name and the
// birth date.
constexpr std::array<meaning_entry, 15> time_and_chart_meanings = {{
    {"Period cycle 1",
     "The birth month, reduced. Said to be the background of the first part "
     "of life, until the late twenties or early thirties."},
    {"Period cycle 2",
     "The birth day, reduced. Said to be the background of the middle, "
     "most productive years, some 27 of them."},
    {"Period cycle 3",
     "The birth year, reduced. Said to be the background of the rest of "
     "life."},
    {"Essence",
     "The three letters in transit added together. Said to be the year's "
     "inner theme, felt from one birthday to the next."},
    {"Physical transit",
     "The letter of the first name in effect this year: each lasts as many "
     "years as its worth. Said to touch the body and daily life."},
    {"Mental transit",
     "The letter of the middle names (or, without one, of the last name) "
     "in effect this year. Said to touch the mind and its interests."},
    {"Spiritual transit",
     "The letter of the last name in effect this year. Said to touch the "
     "inner life and its growth."},
    {"Transit years",
     "The transits, essence and personal year of the years around the one "
     "chosen, each line from the birthday in its year."},
    {"Physical plane",
     "The letters of the name said to act through the body and the senses: "
     "e, w, d and m."},
    {"Mental plane",
     "The letters said to act through thought and reason: a, h, j, n, p, g "
     "and l."},
    {"Emotional plane",
     "The letters said to act through feeling: i, o, r, z, b, s, t and x."},
    {"Intuitive plane",
     "The letters said to act through insight: k, f, q, u, y, c and v."},
    {"Birth chart",
     "The birth date's digits, 0 left out, in a grid of three by three: 3 6 "
     "9 at the top, 2 5 8 in the middle and 1 4 7 at the bottom."},
    {"Arrows of strength",
     "The lines of the birth chart whose three digits are all there, each "
     "said to be a trait of strength."},
    {"Arrows of weakness",
     "The lines of the birth chart with none of their digits, each said to "
     "be a weakness to work on."},
}};

}  // namespace

std::string_view meaning_of(std::string_view label) {
  for (const meaning_entry& entry : meaning_table) {
    if (entry.label == label) return entry.text;
  }
  for (const meaning_entry& entry : time_and_chart_meanings) {
    if (entry.label == label) return entry.text;
  }
  return {};
}

}  // namespace numerology::internal
