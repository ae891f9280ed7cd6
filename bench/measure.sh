#!/usr/bin/env bash
# Measures `numerology John` against the floor (a C program that only prints
# the same bytes with printf, built and linked as the program is), and the
# core alone. usage: bench/measure.sh [configure preset, default static]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-static}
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

# Wall time drifts on a shared machine: measure in rounds, each timing both
# back to back and taking turns at going first, and pool the rounds.
for round in 1 2 3 4 5 6; do
  pair=("${floor[*]}" "${program[*]}")
  ((round % 2)) || pair=("${program[*]}" "${floor[*]}")
  hyperfine -N --warmup 20 --runs "${RUNS:-50}" --style none \
    --export-json "$work/wall_$round.json" "${pair[@]}" >/dev/null 2>&1
done
"$build/bench/core_benchmark" --benchmark_repetitions=10 \
  --benchmark_format=json >"$work/core.json"

python3 - "$floor_instructions" "$program_instructions" "$work" <<'PY'
import glob, json, statistics, sys
floor_ins, program_ins, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
print(f"instructions: floor {floor_ins}, numerology {program_ins}, "
      f"ratio {program_ins / floor_ins:.3f}")
times = {}
for path in glob.glob(f"{work}/wall_*.json"):
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"].split("/")[-1], []).extend(
            result["times"])
floor, program = times["numerology_floor"], times["numerology John"]
def figures(times):
    return (f"min {min(times) * 1e6:.0f} us, median "
            f"{statistics.median(times) * 1e6:.0f} us, "
            f"max {max(times) * 1e6:.0f} us")
print(f"wall time over {len(floor)} runs each, in 6 rounds:")
print(f"  floor      {figures(floor)}")
print(f"  numerology {figures(program)}")
ratio = statistics.median(program) / statistics.median(floor)
print(f"  ratio of medians {ratio:.3f}")
runs = [b for b in json.load(open(f"{work}/core.json"))["benchmarks"]
        if b.get("run_type") == "iteration"]
per_byte = [b["real_time"] / 127 for b in runs]  # real_time is in ns
print(f"core, 127-byte string, {len(per_byte)} repetitions: ns per byte "
      f"min {min(per_byte):.3f}, median {statistics.median(per_byte):.3f}, "
      f"max {max(per_byte):.3f}")
PY
