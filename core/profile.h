#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/birth_date.h"
#include "core/name_tally.h"
#include "core/schools.h"

namespace numerology::internal {

// A person's numbers beyond the two of a name: from the Pythagorean worth of
// the letters (vowels and consonants apart) and from the birth date, by the
// rules of a school (school_rules). The reductions keep the master numbers
// that its rules keep: by default 11, 22 and 33.

// A total and how it reduces: digit sums until 1 to 9 or a master number.
struct reduction {
  std::int32_t total;
  std::array<std::int32_t, 3> steps;  // each digit sum; the last is `number`
  std::int32_t step_count;            // 0 when the total needs none
  std::int32_t number;       // 0 (for a total of 0), 1 to 9, or a master
  std::int32_t karmic_debt;  // 13, 14, 16 or 19, the total or a step; else 0
};

// Reduces a total of 0 or more, keeping the masters.
reduction reduce_keeping_masters(std::int32_t total);

// Reduces a total of 0 or more by digit sums to 0 to 9, masters too; such a
// number carries no karmic debt.
reduction reduce_to_single(std::int32_t total);

// Reduces a total of 0 or more, keeping the masters that `masters` keeps.
reduction reduce_with_masters(std::int32_t total, masters_rule masters);

// Reduces a Chaldean total of 0 or more to 0 to 9, or to 11 and 22 too as
// `masters` says; such a number carries no karmic debt.
reduction reduce_chaldean(std::int32_t total, chaldean_masters_rule masters);

// One symbol of a name that the profile counts.
struct counted_symbol {
  char symbol;        // a letter 'a' to 'z', or a digit '1' to '9'
  std::int8_t value;  // its Pythagorean worth, 1 to 9
  bool vowel;         // a letter of the heart's desire, not the personality
  bool starts_word;   // no letter of its word comes before it
};

// True if `symbol` begins a part of the name that the expression by name
// reduces on its own: a word of letters, or a digit, which stands alone.
constexpr bool starts_name_part(const counted_symbol& symbol) {
  return symbol.starts_word || symbol.symbol < 'a';
}

// One of the four pinnacles of a life and the ages it covers.
struct pinnacle {
  reduction number;       // of the two numbers it adds
  std::int32_t from_age;  // the age it begins at
  std::int32_t to_age;    // the last age it covers; -1 for the rest of life
};

// Values in ascending order: worths 1 to 9, or karmic debts.
struct value_list {
  std::array<std::int8_t, 9> values;
  std::int32_t count;
  std::uint32_t set;  // bit v for each value v, 0 to 31
};

struct profile {
  // What make_profile works out to every detail, the table's columns.
  school_rules rules{};     // that it was worked out by
  bool accents_folded{};    // the name was read with fold_accents
  name_numbers numbers{};   // the totals, numbers and planet of number_name
  reduction expression{};   // of the Pythagorean total, digits included
  reduction heart{};        // of the vowels
  reduction personality{};  // of the other letters
  std::array<std::int32_t, 10> letters_of_value{};  // [v]: letters worth v
  value_list hidden_passion{};  // the values the most letters hold
  value_list karmic_lessons{};  // the values no letter holds
  bool has_birth_date{};
  birth_date date{};
  reduction month{};  // the parts of the life path
  reduction day{};
  // profile_detail::table leaves it 0, as it shows none, unless karmic
  // debts are looked for in it.
  reduction year{};
  reduction life_path{};  // of the three parts' numbers, or the digits
  reduction birthday{};   // of the day
  reduction maturity{};   // of the life path's and the expression's numbers
  // The karmic debts that the expression, heart's desire, personality, life
  // path and birthday carry, and the year by karmic_debt_rule::parts, each
  // once.
  value_list karmic_debts{};
  std::int32_t symbol_count{};  // of `symbols`, below

  // The rest of a reading, from here to the symbols: profile_detail::table
  // leaves it unset, as the table shows none of it and zeroing it would
  // cost the table as much as some of its numbers.

  // The birth date's parts reduced to 1 to 9, for the challenges and the
  // personal numbers.
  reduction single_month;
  reduction single_day;
  reduction single_year;
  std::array<pinnacle, 4> pinnacles;  // of a birth date
  // First, second, third (the main one) and fourth; 0 is one too.
  std::array<std::int32_t, 4> challenges;

  bool has_calendar_date;  // `on` was given
  birth_date calendar_date;
  // Of the calendar date and the birth date: with only one of them, 0.
  // To 1 to 9: the year of `on`, or by personal_year_rule::birthday the
  // year of the last birthday up to `on`; its total is that year.
  reduction calendar_year;
  reduction personal_year;   // single month + single day + calendar year
  reduction personal_month;  // personal year + calendar month
  reduction personal_day;    // personal month + calendar day

  // The first word of letters: its first letter, its last letter and its
  // first vowel; the symbol is 0 where there is none.
  counted_symbol cornerstone;
  counted_symbol capstone;
  counted_symbol first_vowel;
  reduction first_word;            // the worth of its letters
  bool has_letters;                // balance and subconscious self need letters
  reduction balance;               // the worth of each word's first letter
  std::int32_t subconscious_self;  // 9 minus the karmic lessons
  reduction rational_thought;      // first word + day: letters and a birth date
  // |single life path - single expression| (needs a birth date) and
  // |single heart's desire - single personality|.
  std::int32_t life_path_expression_bridge;
  std::int32_t heart_personality_bridge;
  // How many letters each plane of expression holds, by plane_of_letter
  // (core/name_planes.h): physical, mental, emotional, intuitive.
  std::array<std::int32_t, 4> plane_letters;

  // The letters and digits of the name in order, at most one a byte: only
  // the first symbol_count count, which only profile_detail::working
  // keeps.
  std::array<counted_symbol, longest_name + 1> symbols;
};

// How much of a profile make_profile works out.
enum class profile_detail : std::uint8_t {
  // The numbers numerology-table shows: the name's, expression, heart's
  // desire, personality, hidden passion, karmic lessons and debts, life
  // path, birthday and maturity.
  table,
  numbers,  // every number, but not the working
  working,  // every number, and the symbols that the report shows
};

// The profile of a name of at most longest_name bytes (the rest is not
// looked at), folding accents as number_name does, of the birth date `date`
// if not null, and, with both dates, of the calendar date `on`, to the
// `detail` asked for, by the school's `rules`. A letter is a to z in either
// case; any other byte, or character that folds to no letter, ends a word,
// but a combining accent, with `fold_accents`, belongs to the letter before
// it. The vowels are a, e, i, o, u, and y and w as y_rule and w_rule say.
profile make_profile(std::string_view name, bool fold_accents,
                     const birth_date* date, const birth_date* on = nullptr,
                     profile_detail detail = profile_detail::working,
                     const school_rules& rules = {});

// The personal numbers of one calendar date.
struct personal_numbers {
  reduction calendar_year;  // as profile::calendar_year
  reduction year;
  reduction month;
  reduction day;
};

// The personal year, month and day of the calendar date `on` for the
// profile of a birth date (made with profile_detail::numbers or more), by
// its school's personal_year_rule.
personal_numbers personal_numbers_on(const profile& person,
                                     const birth_date& on);

// The profile whose name gives the Chaldean name number: Cheiro counts the
// name one is best known by, the name in use where one is given beside the
// full name at birth, which the Pythagorean core numbers come from (Decoz
// counts the name in use for the minor numbers alone).
constexpr const profile& chaldean_name_source(const profile& birth_name,
                                              const profile* name_in_use) {
  return name_in_use ? *name_in_use : birth_name;
}

// Where the name's last word (after its last space or tab) is Jr, Sr, II,
// III or IV, in any case and with or without a full stop: that word; else
// empty. Numerologists usually leave such a suffix out.
std::string_view generational_suffix(std::string_view name);

}  // namespace numerology::internal
