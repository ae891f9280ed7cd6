// Fuzzes the run with the string typed on standard input.
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/fuzz/run_properties.h"
#include "tests/fuzz/utf8_reference.h"

namespace {

// The first line of `input` without its "\n" or "\r\n".
std::string first_line(const std::string& input) {
  const std::size_t line_feed = input.find('\n');
  if (line_feed == std::string::npos) return input;
  const bool windows_end = line_feed > 0 && input[line_feed - 1] == '\r';
  return input.substr(0, line_feed - (windows_end ? 1 : 0));
}

// Runs the program with `input` on standard input.
captured_run run_typed(const std::string& input) {
  std::string buffer = input;
  std::FILE* in = input.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(buffer.data(), buffer.size(), "r");
  const captured_run run = run_in_process(nullptr, in);
  std::fclose(in);
  return run;
}

std::pair<int, int> evaluate(const std::string& input,
                             const std::string& echo) {
  const captured_run run = run_typed(input);
  require(run.status == 0 && run.err.empty(), "a fitting line succeeds");
  return numbers_of_run(run.out, "enter a string\n", echo);
}

// After a UTF-16 byte-order mark the line is read as UTF-16: the run is the
// run of the same text in UTF-8.
void check_utf16(const std::string& input) {
  const bool little_endian = input.starts_with("\xFF\xFE");
  const std::string text = utf16_as_utf8(input.substr(2), little_endian);
  // Given alone, a UTF-8 mark at the start of the text would be dropped.
  if (text.starts_with("\xEF\xBB\xBF")) return;
  const captured_run marked = run_typed(input);
  // The text up to its first line end, which the run reads no further than.
  const std::size_t line_feed = text.find('\n');
  const captured_run plain = run_typed(
      line_feed == std::string::npos ? text : text.substr(0, line_feed + 1));
  require(marked.out == plain.out && marked.err == plain.err &&
              marked.status == plain.status,
          "UTF-16 after a mark reads as the same text in UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string given(reinterpret_cast<const char*>(data), size);
  if (given.starts_with("\xFF\xFE") || given.starts_with("\xFE\xFF")) {
    check_utf16(given);
    return 0;
  }
  // A UTF-8 mark at the start is dropped.
  const std::string input =
      given.starts_with("\xEF\xBB\xBF") ? given.substr(3) : given;
  const std::string line = first_line(input);
  if (line.size() > 127) {
    const captured_run run = run_typed(given);
    require(run.status == 1, "an overlong line fails");
    require(run.out == "enter a string\n",
            "nothing of an overlong line is printed");
    require(run.err == too_long_message, "an overlong line is named");
    return 0;
  }
  // The string ends at a NUL byte; the rest of the line is read and dropped.
  const std::string string(line.c_str());
  const std::pair<int, int> numbers = evaluate(given, string);
  require_zero_exactly_when_nothing_counts(string, numbers);
  require(
      evaluate(with_case_swapped(given), with_case_swapped(string)) == numbers,
      "case does not change the numbers");
  return 0;
}
