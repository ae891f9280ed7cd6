#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace numerology::internal {

// The most bytes of a name that the programs take.
inline constexpr std::int32_t longest_name = 127;

// What one string is worth, symbol by symbol, and the two numbers made of it.
// Zero-initialise it (`name_tally tally{};`) before the first tally_string.
struct name_tally {
  std::array<std::int32_t, 26> chaldean_tally;    // per letter a..z
  std::array<std::int32_t, 26> pythagoras_tally;  // per letter a..z
  std::array<std::int32_t, 9> digit_tally;        // per digit 1..9
  std::int32_t zero_tally;                        // the digit 0, worth 0
  std::int32_t space_tally;                       // the space, worth 0
  std::int32_t chaldean_number;                   // total, then reduced
  std::int32_t pythagoras_number;                 // total, then reduced
};

// Adds the worth of the first `length` (at most 127) bytes of a lower-cased
// string.
void tally_string(name_tally& tally, const char* string, std::int32_t length);

// Sets both numbers to the totals of all tallies of their system.
void sum_tallies(name_tally& tally);

// Reduces a non-negative total to one digit: 0 stays 0, else 1 to 9.
void reduce_number(std::int32_t& number);

// The totals of one string and the numbers they reduce to.
struct name_numbers {
  std::int32_t chaldean_total;
  std::int32_t pythagoras_total;
  std::int32_t chaldean_number;
  std::int32_t pythagoras_number;
};

// A total reduced to one digit: subtracting 9 while above 9 leaves the
// remainder by 9, with 9 for 0; 0 stays 0.
constexpr std::int32_t reduced_total(std::int32_t total) {
  return total > 9 ? (total - 1) % 9 + 1 : total;
}

// The reductions of every total that a name of longest_name bytes gives,
// looked up: two a name.
inline constexpr std::int32_t largest_name_total = longest_name * 9;
inline constexpr std::array<std::int8_t, largest_name_total + 1>
    name_reductions = [] {
      std::array<std::int8_t, largest_name_total + 1> numbers{};
      for (std::int32_t total = 0; total <= largest_name_total; ++total) {
        numbers[total] = static_cast<std::int8_t>(reduced_total(total));
      }
      return numbers;
    }();

// As reduced_total, looked up for the totals of a name.
constexpr std::int32_t reduced_name_total(std::int32_t total) {
  return total >= 0 && total <= largest_name_total ? name_reductions[total]
                                                   : reduced_total(total);
}

// Both totals, of 0 or more, and the numbers they reduce to. Inline: the
// numbers returned by a call come back through memory, and a copy of them
// waits on those stores.
constexpr name_numbers numbers_of_totals(std::int32_t chaldean_total,
                                         std::int32_t pythagoras_total) {
  return {chaldean_total, pythagoras_total, reduced_name_total(chaldean_total),
          reduced_name_total(pythagoras_total)};
}

// Tallies the first `length` bytes of a lower-cased string from a fresh
// tally, sums the tallies and reduces both totals.
name_numbers number_string(const char* string, std::int32_t length);

// The numbers of a name as typed, of at most longest_name bytes: a capital
// counts as its small letter, and with `fold_accents` a Latin letter with a
// diacritic counts as the letters of ascii_fold. Without it, the same as
// lower-casing the name's A to Z and calling number_string.
name_numbers number_name(std::string_view name, bool fold_accents);

// What the bytes of a name show at a glance: whether one is beyond ASCII,
// and whether one is lowest_block_lead or above, so that the name may hold a
// letter of a script without a letter table, as judge_name (name_script.h)
// looks for.
struct name_bytes {
  bool beyond_ascii;
  bool may_hold_block;
};

// The lead byte of U+0370, where the first block of a script without a
// letter table starts (name_script.cc checks it): a name of Latin letters
// with diacritics alone, lead bytes 0xC3 to 0xC9, has no byte so high, and
// most names beyond ASCII are such.
inline constexpr unsigned char lowest_block_lead = 0xCD;

// What the walk that folds a name's characters finds of its bytes as well.
struct folded_bytes {
  bool is_utf8;      // as is_utf8 tells
  name_bytes bytes;  // as bytes_of tells
};

// As number_name with accents folded, and what its bytes are in `found`.
name_numbers number_folded_name(std::string_view name, folded_bytes& found);

// True if anything of a name counted: every letter and digit 1 to 9 is worth
// 1 or more. numerology-profile has no profile for a name of which nothing
// counts.
constexpr bool anything_counts(const name_numbers& numbers) {
  return numbers.pythagoras_total > 0;
}

}  // namespace numerology::internal
