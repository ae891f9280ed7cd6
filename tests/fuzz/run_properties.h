#pragma once

// What every run must look like, checked from outside the program: shared by
// the fuzzers. A broken property aborts, which the fuzzer reports.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/run.h"
#include "tests/fuzz/capture.h"

using namespace numerology::internal;

// Runs the program in-process on `argument` (none if null) and `in`.
inline captured_run run_in_process(const std::string* argument, std::FILE* in) {
  std::string argument_copy = argument ? *argument : "";
  char* argv[] = {const_cast<char*>("numerology"), argument_copy.data(),
                  nullptr};
  return capture([&](std::FILE* out, std::FILE* err) {
    return run_numerology(argument ? 2 : 1, argv, in, out, err);
  });
}

inline const std::string too_long_message =
    "numerology: the string is longer than 127 bytes\n";

// Reads a digit 0 to 9 at `at` of `text`, or breaks the property.
inline int digit_at(const std::string& text, std::size_t at) {
  require(at < text.size() && text[at] >= '0' && text[at] <= '9',
          "a number is one digit");
  return text[at] - '0';
}

// Checks that `out` is exactly a run that echoed `echo` after `prompt`;
// returns its Chaldean and Pythagorean number.
inline std::pair<int, int> numbers_of_run(const std::string& out,
                                          const std::string& prompt,
                                          const std::string& echo) {
  const std::string head = prompt + "\nthe string entered is " + echo +
                           "\n\nyou can pass only one argument\n"
                           "\nthe chaldean number is ";
  require(out.compare(0, head.size(), head) == 0, "echo and hint line");
  const int chaldean = digit_at(out, head.size());
  const std::string middle = " \n\nthe pythagoras number is ";
  require(out.compare(head.size() + 1, middle.size(), middle) == 0,
          "pythagoras line");
  const std::size_t pythagoras_at = head.size() + 1 + middle.size();
  const int pythagoras = digit_at(out, pythagoras_at);
  const std::string planet = out.substr(pythagoras_at + 1);
  static const std::vector<std::string> planets = {
      "sun",   "moon",    "Jupiter", "Uranus", "mercury",
      "venus", "Neptune", "Saturn",  "mars"};
  const std::string expected_end = chaldean == 0
                                       ? " \n"
                                       : " \n\n" + std::to_string(chaldean) +
                                             " is the chaldean number of " +
                                             planets[chaldean - 1] + "\n\n";
  require(planet == expected_end, "planet line exactly for 1 to 9");
  return {chaldean, pythagoras};
}

// Whether a byte counts in either system: a letter or a digit 1 to 9.
inline bool counts(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '1' && byte <= '9');
}

// A string has a number of 0 exactly when nothing in it counts.
inline void require_zero_exactly_when_nothing_counts(
    const std::string& string, std::pair<int, int> numbers) {
  bool any_counts = false;
  for (const char byte : string) any_counts = any_counts || counts(byte);
  require((numbers.first == 0) == !any_counts, "chaldean 0 iff nothing counts");
  require((numbers.second == 0) == !any_counts,
          "pythagoras 0 iff nothing counts");
}

// Swaps the case of A to Z and a to z.
inline std::string with_case_swapped(std::string text) {
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z') {
      byte = static_cast<char>(byte - 'a' + 'A');
    } else if (byte >= 'A' && byte <= 'Z') {
      byte = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return text;
}

// One digit sum of two reduced numbers: 0 + 0 = 0, else 1 to 9.
inline int reduced_sum(int first, int second) {
  const int sum = first + second;
  return sum == 0 ? 0 : (sum - 1) % 9 + 1;
}
