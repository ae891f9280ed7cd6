#!/usr/bin/env bash
# Measures the cost of `numerology John` against the limit (bench/limit.c: one
# write and one exit, no C library) and the floors (bench/floor.c: the same
# bytes with printf, linked statically against glibc and against musl), and
# the core alone. usage: bench/measure.sh; ROUNDS sets the number of
# alternating rounds (default 120), each running every program once.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in static linux-musl; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target numerology numerology_floor \
    >/dev/null
done
cmake --build --preset static --target numerology_limit peak_memory \
  core_benchmark >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build/static/bench/core_benchmark --benchmark_repetitions=10 \
  --benchmark_format=json >"$work/core.json"

python3 - "$work" "${ROUNDS:-120}" <<'PY'
import json, os, statistics, subprocess, sys, time
work, rounds = sys.argv[1], int(sys.argv[2])
programs = [
    ("limit", ["build/static/bench/numerology_limit"]),
    ("floor (glibc static)", ["build/static/bench/numerology_floor"]),
    ("floor (musl)", ["build/linux-musl/bench/numerology_floor"]),
    ("numerology (musl)", ["build/linux-musl/numerology", "John"]),
    ("numerology (glibc static)", ["build/static/numerology", "John"]),
]
expected = subprocess.run(programs[0][1], capture_output=True).stdout
for name, command in programs:
    if subprocess.run(command, capture_output=True).stdout != expected:
        sys.exit(f"{name} prints other bytes than the limit")

def instructions(command):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
        + command, capture_output=True, text=True)
    return int(result.stderr.split("Collected : ")[1].split()[0])

def peak_kib(command):
    result = subprocess.run(["build/static/bench/peak_memory"] + command,
                            capture_output=True, text=True)
    return int(result.stderr.split()[-1])

# One run: wall time around spawn and wait, CPU time from the child's usage.
null = os.open(os.devnull, os.O_WRONLY)
def run_once(command):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, _, usage = os.wait4(pid, 0)
    wall = time.perf_counter_ns() - start
    return wall / 1e3, (usage.ru_utime + usage.ru_stime) * 1e6

wall = {name: [] for name, _ in programs}
cpu = {name: [] for name, _ in programs}
for warmup in range(10):
    for name, command in programs:
        run_once(command)
# Every round runs each program once, in an order that turns by one each
# round, so that drift on a shared machine falls on all of them alike.
for round_ in range(rounds):
    for i in range(len(programs)):
        name, command = programs[(round_ + i) % len(programs)]
        w, c = run_once(command)
        wall[name].append(w)
        cpu[name].append(c)

limit = programs[0][0]
limit_ins = instructions(programs[0][1])
limit_wall = statistics.median(wall[limit])
limit_cpu = statistics.median(cpu[limit])
print(f"{rounds} alternating rounds; medians, and ratios to the limit")
print(f"{'program':<26} {'instructions':>12} {'ratio':>7} {'wall us':>8} "
      f"{'ratio':>6} {'cpu us':>7} {'ratio':>6} {'peak KiB':>8}")
for name, command in programs:
    ins = instructions(command)
    w, c = statistics.median(wall[name]), statistics.median(cpu[name])
    print(f"{name:<26} {ins:>12,} {ins / limit_ins:>7.0f} {w:>8.0f} "
          f"{w / limit_wall:>6.2f} {c:>7.0f} {c / limit_cpu:>6.2f} "
          f"{peak_kib(command):>8}")

runs = [b for b in json.load(open(f"{work}/core.json"))["benchmarks"]
        if b.get("run_type") == "iteration"]
per_byte = [b["real_time"] / 127 for b in runs]  # real_time is in ns
print(f"core, 127-byte string, {len(per_byte)} repetitions: ns per byte "
      f"min {min(per_byte):.3f}, median {statistics.median(per_byte):.3f}, "
      f"max {max(per_byte):.3f}")
PY
