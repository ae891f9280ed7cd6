#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace numerology::internal {

// The rules on which schools of numerology differ, each with the school
// that the programs follow by default first. A reading takes them all at
// once, as one school_rules, from the caller: no rule is kept anywhere else.

// When y is a vowel of the heart's desire.
enum class y_rule : std::uint8_t {
  neighbours,  // when neither letter beside it in its word is a, e, i, o, u
  always,      // as Decoz counts it in Bryan and Wyatt
  never,
};

// When w is a vowel.
enum class w_rule : std::uint8_t {
  never,
  after_vowel,  // after a, e, i, o or u in its word: Brown, Rowling
};

// What the life path adds.
enum class life_path_rule : std::uint8_t {
  parts,   // the month, the day and the year, each reduced first
  digits,  // every digit of the date at once
};

// What the expression adds.
enum class expression_rule : std::uint8_t {
  whole,    // every letter and digit of the name at once
  by_name,  // each word of letters reduced first, and each digit
};

// The totals that a reduction keeps instead of reducing them further.
enum class masters_rule : std::uint8_t {
  to_33,  // 11, 22 and 33
  to_44,  // 11, 22, 33 and 44
  none,
};

// When a personal year begins.
enum class personal_year_rule : std::uint8_t {
  calendar,  // on 1 January
  birthday,  // on the birthday: before it, the year before counts
};

// Where karmic debts are looked for.
enum class karmic_debt_rule : std::uint8_t {
  sums,   // the totals and steps of the core numbers and the birthday
  parts,  // and of the year of the birth date too
};

// Which Chaldean numbers stay as they are.
enum class chaldean_masters_rule : std::uint8_t {
  none,   // every number to 1 to 9, as Cheiro reads them
  to_22,  // 11 and 22 as well
};

// The planets of the Chaldean numbers 4 and 7.
enum class planets_rule : std::uint8_t {
  cheiro,  // Uranus and Neptune
  vedic,   // Rahu and Ketu
};

// One school's rules; the default is the programs' own.
struct school_rules {
  y_rule y_vowel = y_rule::neighbours;
  w_rule w_vowel = w_rule::never;
  life_path_rule life_path = life_path_rule::parts;
  expression_rule expression = expression_rule::whole;
  masters_rule masters = masters_rule::to_33;
  personal_year_rule personal_year = personal_year_rule::calendar;
  karmic_debt_rule karmic_debt = karmic_debt_rule::sums;
  chaldean_masters_rule chaldean_masters = chaldean_masters_rule::none;
  planets_rule planets = planets_rule::cheiro;

  friend constexpr bool operator==(const school_rules&,
                                   const school_rules&) = default;
};

// The name of each rule's choices, in the order of its enum: what the JSON
// object says and what the programs' options take.
inline constexpr std::string_view y_rule_names[] = {"neighbours", "always",
                                                    "never"};
inline constexpr std::string_view w_rule_names[] = {"never", "after-vowel"};
inline constexpr std::string_view life_path_rule_names[] = {"parts", "digits"};
inline constexpr std::string_view expression_rule_names[] = {"whole",
                                                             "by-name"};
inline constexpr std::string_view masters_rule_names[] = {
    "11,22,33", "11,22,33,44", "none"};
inline constexpr std::string_view personal_year_rule_names[] = {"calendar",
                                                                "birthday"};
inline constexpr std::string_view karmic_debt_rule_names[] = {"sums", "parts"};
inline constexpr std::string_view chaldean_masters_rule_names[] = {"none",
                                                                   "11,22"};
inline constexpr std::string_view planets_rule_names[] = {"cheiro", "vedic"};

// True if `rules` are the programs' own in every rule. Their bytes compared
// at once, not rule by rule: a profile asks it of every row.
inline bool is_default_school(const school_rules& rules) {
  static constexpr school_rules programs_own{};
  return std::memcmp(&rules, &programs_own, sizeof rules) == 0;
}

}  // namespace numerology::internal
