/*
 * Carries out one run: it gets the string, prints its evaluation or the reason there is none, and
 * then checks that the output was written. The string stays in one buffer, which evaluate changes
 * in place and finally zeroes.
 */
#include "console/run.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/entered_string.h"
#include "console/planet_line.h"
#include "core/name_tally.h"
#include "system/output_check.h"
#include "system/platform.h"

namespace numerology::internal {

namespace {

// Prints everything that follows a successful read, ending with the planet.
void evaluate(entered_string_buffer& entered_string, std::FILE* out) {
  std::fputs("\nthe string entered is ", out);
  // Comes before the lower-casing, which overwrites the buffer, so that the string is shown as
  // entered.
  write_text(out, entered_string);
  std::fputs("\n\n", out);
  lower_case_string(entered_string);
  const auto length = static_cast<std::int32_t>(std::strlen(entered_string));
  std::fputs("you can pass only one argument\n", out);
  const name_numbers numbers = number_string(entered_string, length);
  std::fprintf(out, "\nthe chaldean number is %d \n", numbers.chaldean_number);
  std::fprintf(out, "\nthe pythagoras number is %d \n",
               numbers.pythagoras_number);
  // The numbers are already held apart from the string, so the planet can still be printed after
  // the wipe.
  wipe_entered_string(entered_string, length);
  print_planet_line(out, numbers.chaldean_number);
}

// Says why the string was not evaluated.
void report_read_failure(read_outcome outcome, std::FILE* err) {
  if (outcome == read_outcome::too_long) {
    std::fputs("numerology: the string is longer than 127 bytes\n", err);
  } else {
    // errno must still be that of the failed read, so nothing that could change it may come before
    // this.
    std::fprintf(err, "numerology: cannot read standard input: %s\n",
                 std::strerror(errno));
  }
}

}  // namespace

int run_numerology(int argc, char** argv, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
  // Zeroed because reading an argument stores no terminating zero of its own.
  entered_string_buffer entered_string{};
  const read_outcome outcome =
      read_entered_string(argc, argv, in, out, entered_string);
  if (outcome == read_outcome::stored) {
    evaluate(entered_string, out);
  } else {
    report_read_failure(outcome, err);
  }
  // Called before the outcome is looked at, so the output is checked after a failed read too, when
  // the prompt may have been printed.
  const bool written = output_was_written("numerology", out, err);
  return outcome == read_outcome::stored && written ? 0 : 1;
}

}  // namespace numerology::internal
