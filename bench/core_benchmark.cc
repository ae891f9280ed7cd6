// Time the core takes for the longest string, from a fresh tally to both
// reduced numbers; for a name as the table counts it; for a whole profile;
// and the library's C++ and C interfaces for the same name, side by side.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "core/name_tally.h"
#include "core/profile.h"
#include "numerology/numerology.h"
#include "numerology/numerology.hpp"

using namespace numerology::internal;

namespace {

constexpr char longest_string[] =
    "john smith 1987 maria de la cruz-o'neil, 42 zzyzx road; "
    "the quick brown fox jumps over the lazy dog 0123456789 abcdefghijklmnop";
// sizeof counts the terminating zero too, so the array's 128 bytes less one are the 127 that the
// calls and the byte rate below use.
static_assert(sizeof longest_string - 1 == 127);

void evaluate_longest_string(benchmark::State& state) {
  char string[sizeof longest_string];
  // A writable copy, because DoNotOptimize in the loop tells the compiler that the bytes may have
  // changed; from the constant itself the tally could be worked out once, or at compile time.
  std::memcpy(string, longest_string, sizeof string);
  for (auto _ : state) {
    benchmark::DoNotOptimize(string);
    // Zeroed on every pass, so that no pass starts from the sums or the reduced numbers of the one
    // before.
    name_tally tally{};
    tally_string(tally, string, 127);
    sum_tallies(tally);
    reduce_number(tally.chaldean_number);
    reduce_number(tally.pythagoras_number);
    benchmark::DoNotOptimize(tally);
  }
  // The rate is reported in bytes a second: 1,000 passes count as 127,000 bytes.
  state.SetBytesProcessed(state.iterations() * 127);
}
BENCHMARK(evaluate_longest_string);

// Names as the table and the profile take them: one without accents, one
// with an accented letter in every few.
constexpr std::string_view plain_name = "Johnathan Smithson";
// The literal is split because a hex escape takes in every hex digit after it: unsplit, the "a"
// after \xAD and the "d" after \xB3 would become part of the escape. The name is 16 characters in
// 21 bytes, five of them accented letters of two bytes.
constexpr std::string_view accented_name =
    "Jos\xC3\xA9 Garc\xC3\xAD"
    "a \xC5\x81\xC3\xB3"
    "d\xC5\xBA";

// Hiding `name` from the optimizer on each pass keeps the call from being moved out of the loop or
// worked out ahead. The rate counts bytes, not characters, so the accented name counts as 21.
void number_name_folded(benchmark::State& state, std::string_view name) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(number_name(name, true));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(name.size()));
}
BENCHMARK_CAPTURE(number_name_folded, plain, plain_name);
BENCHMARK_CAPTURE(number_name_folded, accented, accented_name);

// Takes the same name as the plain capture of number_name_folded, so the two times differ by what
// the second argument costs.
void number_name_unfolded(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain_name);
    benchmark::DoNotOptimize(number_name(plain_name, false));
  }
}
BENCHMARK(number_name_unfolded);

void profile_with_birth_date(benchmark::State& state, std::string_view name) {
  const birth_date date{1940, 10, 9};
  for (auto _ : state) {
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(make_profile(name, true, &date));
  }
}
BENCHMARK_CAPTURE(profile_with_birth_date, plain, plain_name);
BENCHMARK_CAPTURE(profile_with_birth_date, accented, accented_name);
// The view is measured up to the terminating zero, so it holds 127 bytes and not the array's 128.
BENCHMARK_CAPTURE(profile_with_birth_date, longest,
                  std::string_view(longest_string));

// Uses the date and names of profile_with_birth_date, so that a pair of rows shows what
// profile_detail::table changes.
void profile_for_the_table(benchmark::State& state, std::string_view name) {
  const birth_date date{1940, 10, 9};
  for (auto _ : state) {
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(
        make_profile(name, true, &date, nullptr, profile_detail::table));
  }
}
BENCHMARK_CAPTURE(profile_for_the_table, plain, plain_name);
BENCHMARK_CAPTURE(profile_for_the_table, accented, accented_name);

// The interfaces: bench/interface.sh puts each C call beside its C++ one.
void interface_numbers_cpp(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain_name);
    benchmark::DoNotOptimize(numerology::numbers_of(plain_name));
  }
}
BENCHMARK(interface_numbers_cpp);

void interface_numbers_c(benchmark::State& state) {
  numerology_numbers numbers;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain_name);
    benchmark::DoNotOptimize(numerology_numbers_of(
        plain_name.data(), plain_name.size(), 0, &numbers));
    // The C call gives its result through the pointer, so `numbers` has to count as used as well
    // as the returned value; otherwise the stores to it could be dropped.
    benchmark::DoNotOptimize(numbers);
  }
}
BENCHMARK(interface_numbers_c);

void interface_profile_cpp(benchmark::State& state) {
  const numerology::date born{1940, 10, 9};
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain_name);
    benchmark::DoNotOptimize(numerology::profile_of(plain_name, &born));
  }
}
BENCHMARK(interface_profile_cpp);

// The name and the date are those of interface_profile_cpp, which keeps the two rows comparable.
// `person` is reused from pass to pass, so setting up its storage is not timed.
void interface_profile_c(benchmark::State& state) {
  const numerology_date born{1940, 10, 9};
  numerology_profile person;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain_name);
    benchmark::DoNotOptimize(numerology_profile_of(
        plain_name.data(), plain_name.size(), &born, nullptr, 0, &person));
    benchmark::DoNotOptimize(person);
  }
}
BENCHMARK(interface_profile_c);

}  // namespace
