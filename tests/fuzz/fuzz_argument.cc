// Fuzzes the run with the string given as its first argument.
#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/fuzz/run_properties.h"

namespace {

// Compares bytes directly, so neither the locale nor the sign of char matters, as they would with
// std::isspace.
bool is_white_space(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' ||
         byte == '\f' || byte == '\r';
}

// The first white-space-delimited word of `argument`.
std::string first_word(const std::string& argument) {
  // For an empty or all-blank argument both indexes stop at the end, and the word is empty.
  std::size_t start = 0;
  while (start < argument.size() && is_white_space(argument[start])) ++start;
  std::size_t end = start;
  while (end < argument.size() && !is_white_space(argument[end])) ++end;
  return argument.substr(start, end - start);
}

// Runs `argument` and checks the shape of the run; returns its numbers.
std::pair<int, int> evaluate(const std::string& argument,
                             const std::string& word) {
  // The run gets the whole argument, while `word` is only what its output is expected to name.
  const captured_run run = run_in_process(&argument, nullptr);
  require(run.status == 0 && run.err.empty(), "a fitting word succeeds");
  return numbers_of_run(run.out, "", word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // An argument ends at its first NUL byte, as the system hands it over.
  const std::string argument(reinterpret_cast<const char*>(data),
                             std::find(data, data + size, 0) - data);
  const std::string word = first_word(argument);
  // 127 bytes is the longest word that fits; a longer one must fail, so none of the checks on
  // numbers apply.
  if (word.size() > 127) {
    const captured_run run = run_in_process(&argument, nullptr);
    require(run.status == 1, "an overlong word fails");
    require(run.out.empty(), "nothing of an overlong word is printed");
    require(run.err == too_long_message, "an overlong word is named");
    return 0;
  }
  const std::pair<int, int> numbers = evaluate(argument, word);
  // The first run's numbers are the baseline that every changed argument below is compared with.
  require_zero_exactly_when_nothing_counts(word, numbers);
  require(
      evaluate(with_case_swapped(argument), with_case_swapped(word)) == numbers,
      "case does not change the numbers");
  // The added byte must not push the word past 127. The leading space belongs to the argument
  // only, so the expected word is `padded` without it.
  if (word.size() < 127) {
    const std::string padded = word + "-";
    require(evaluate(" " + padded, padded) == numbers,
            "a byte that counts for nothing changes nothing");
  }
  // Doubling is tried for words of up to 63 bytes, which give 126. Each number is then its old
  // value added to itself and reduced.
  if (word.size() * 2 <= 127) {
    const std::pair<int, int> doubled = evaluate(word + word, word + word);
    require(doubled.first == reduced_sum(numbers.first, numbers.first) &&
                doubled.second == reduced_sum(numbers.second, numbers.second),
            "a string twice over adds its numbers");
  }
  return 0;
}
