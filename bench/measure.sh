#!/usr/bin/env bash
# Measures `numerology John` against the floor (a C program that only prints
# the same bytes with printf, built and linked as the program is), and the
# core alone. usage: bench/measure.sh [configure preset, default linux]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-linux}
build=build/$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target numerology numerology_floor \
  core_benchmark >/dev/null
floor=("$build/bench/numerology_floor")
program=("$build/numerology" John)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Whole-process instruction counts: the same for every run of a binary.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 \
    >/dev/null | sed -n 's/.*Collected : //p'
}
floor_instructions=$(instructions "${floor[@]}")
program_instructions=$(instructions "${program[@]}")

hyperfine -N --warmup 20 --runs "${RUNS:-300}" --style none \
  --export-json "$work/wall.json" "${floor[*]}" "${program[*]}" >/dev/null
"$build/bench/core_benchmark" --benchmark_repetitions=10 \
  --benchmark_format=json >"$work/core.json"

python3 - "$floor_instructions" "$program_instructions" "$work" <<'PY'
import json, statistics, sys
floor_ins, program_ins, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
print(f"instructions: floor {floor_ins}, numerology {program_ins}, "
      f"ratio {program_ins / floor_ins:.3f}")
floor, program = json.load(open(f"{work}/wall.json"))["results"]
def figures(times):
    return (f"min {min(times) * 1e6:.0f} us, median "
            f"{statistics.median(times) * 1e6:.0f} us, "
            f"max {max(times) * 1e6:.0f} us")
print(f"wall time over {len(floor['times'])} runs each:")
print(f"  floor      {figures(floor['times'])}")
print(f"  numerology {figures(program['times'])}")
print(f"  ratio of medians {program['median'] / floor['median']:.3f}")
runs = [b for b in json.load(open(f"{work}/core.json"))["benchmarks"]
        if b.get("run_type") == "iteration"]
per_byte = [b["real_time"] / 127 for b in runs]  # real_time is in ns
print(f"core, 127-byte string, {len(per_byte)} repetitions: ns per byte "
      f"min {min(per_byte):.3f}, median {statistics.median(per_byte):.3f}, "
      f"max {max(per_byte):.3f}")
PY
