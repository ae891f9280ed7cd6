// Time the core takes for the longest string, from a fresh tally to both
// reduced numbers.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/name_tally.h"

namespace {

constexpr char longest_string[] =
    "john smith 1987 maria de la cruz-o'neil, 42 zzyzx road; "
    "the quick brown fox jumps over the lazy dog 0123456789 abcdefghijklmnop";
static_assert(sizeof longest_string - 1 == 127);

void evaluate_longest_string(benchmark::State& state) {
  char string[sizeof longest_string];
  std::memcpy(string, longest_string, sizeof string);
  for (auto _ : state) {
    benchmark::DoNotOptimize(string);
    name_tally tally{};
    tally_string(tally, string, 127);
    sum_tallies(tally);
    reduce_number(tally.chaldean_number);
    reduce_number(tally.pythagoras_number);
    benchmark::DoNotOptimize(tally);
  }
  state.SetBytesProcessed(state.iterations() * 127);
}
BENCHMARK(evaluate_longest_string);

}  // namespace
