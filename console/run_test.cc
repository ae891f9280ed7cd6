/*
 * Runs the whole program in-process through run_numerology, with temporary files for its streams,
 * and compares the exit status and the exact text of both outputs.
 */
#include "console/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/stream.h"

namespace numerology::internal {

namespace {

struct run_result {
  int status;
  std::string out;
  std::string err;
};

// Takes the arguments by value: argv points into these strings, which must be writable and outlive
// the call.
run_result run_with(std::vector<std::string> arguments,
                    const std::string& input = "") {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The closing null is not counted in argc, which is taken from `arguments`.
  argv.push_back(nullptr);
  std::FILE* in = stream_holding(input);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = run_numerology(static_cast<int>(arguments.size()),
                                    argv.data(), in, out, err);
  std::fclose(in);
  return {status, contents_and_close(out), contents_and_close(err)};
}

// F, O and G count 8, 7 and 3 in the Chaldean system, which makes 18 and so 9; in the Pythagorean
// they count 6, 6 and 7, which makes 19, then 10, then 1.
const std::string fog_run =
    "\nthe string entered is Fog\n\n"
    "you can pass only one argument\n"
    "\nthe chaldean number is 9 \n"
    "\nthe pythagoras number is 1 \n"
    "\n9 is the chaldean number of mars\n\n";

TEST(Run, EvaluatesTheFirstArgument) {
  const run_result result = run_with({"numerology", "Fog", "ignored"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, fog_run);
  EXPECT_EQ(result.err, "");
}

TEST(Run, EachCallStartsAfresh) {
  // The longest string that fits goes first, so that anything left over from it would show in the
  // shorter run.
  run_with({"numerology", std::string(127, 'z')});
  const run_result result = run_with({"numerology", "Fog"});
  EXPECT_EQ(result.out, fog_run);
}

TEST(Run, EmptyArgumentVectorReadsTheTypedLine) {
  // argc is 0 here, and any argc below 2 leads to the prompt and the typed line.
  const run_result result = run_with({}, "Fog\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "enter a string\n" + fog_run);
}

TEST(Run, TenMegabyteArgumentIsRefused) {
  const run_result result =
      run_with({"numerology", std::string(10'000'000, 'a')});
  EXPECT_EQ(result.status, 1);
  // Nothing at all is printed, as an argument brings no prompt and a refused one is not echoed.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "numerology: the string is longer than 127 bytes\n");
}

TEST(Run, FullOutputIsAWriteError) {
  // Every write to this Linux device fails for lack of space. stdio may hold so short a run in its
  // buffer, so the failure need not show until the stream is flushed.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  std::FILE* err = std::tmpfile();
  char* argv[] = {const_cast<char*>("numerology"), const_cast<char*>("Fog"),
                  nullptr};
  EXPECT_EQ(run_numerology(2, argv, nullptr, full, err), 1);
  std::fclose(full);
  EXPECT_EQ(contents_and_close(err),
            "numerology: write error: No space left on device\n");
}

}  // namespace

}  // namespace numerology::internal
