#!/usr/bin/env bash
# Times numerology-table on 1,000,000 names (14 MB) against the floor (the
# copy_floor program: moving the bytes and nothing else) and against the
# same columns computed by mawk and gawk, and measures its peak memory.
# Also times, against the floor on the same file, --no-fold-accents, a list
# where about one letter in six carries an accent (17 MB), and --profile;
# and --profile on a CSV sheet of 1,000,000 customers (id, name, birth date,
# e-mail; 57 MB) against the floor that reads it and writes rows of the
# same size as the program's.
# Every program runs once a round, in turn, for ROUNDS rounds (default 11),
# so that a drift of the machine's speed touches all alike; each ratio is
# taken round by round. Prints min, median and max.
# Also counts the instructions per name with callgrind.
# usage: bench/table.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# The glibc dynamic build is the one the .deb ships.
declare -A builds=([musl]=linux-musl [glibc-static]=static
  [glibc-dynamic]=deb)
for preset in "${builds[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target numerology-table >/dev/null
done
cmake --build --preset static --target numerology_copy_floor peak_memory \
  >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

python3 bench/make_names.py 1000000 >"$work/names"
python3 bench/make_names.py 1000000 --accented >"$work/accented"
python3 bench/make_names.py 1000000 --sheet >"$work/customers.csv"
head -n 1000 "$work/names" >"$work/first_1000"

# The yardsticks must compute the same table, or the race means nothing.
build/static/numerology-table "$work/names" >"$work/expected"
for preset in "${builds[@]}"; do
  "build/$preset/numerology-table" "$work/names" | cmp - "$work/expected"
done
for awk in mawk gawk; do
  "$awk" -f bench/table.awk "$work/names" | cmp - "$work/expected"
done

memory() { build/static/bench/peak_memory "$@" 2>&1 >/dev/null; }
for build in musl glibc-static; do
  table=build/${builds[$build]}/numerology-table
  echo "peak memory, $build: $(memory "$table" "$work/names") KiB for" \
    "1,000,000 names, $(memory "$table" "$work/first_1000") KiB for 1,000"
done

# Instructions are counted, not timed: the same on every run.
for build in musl glibc-static; do
  table=build/${builds[$build]}/numerology-table
  count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$table" \
    "$work/names" 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
  echo "instructions per name, $build: $((count / 1000000))"
done

python3 - "$work/names" "$work/accented" "${ROUNDS:-11}" \
  "$work/customers.csv" <<'PY'
import statistics, subprocess, sys, time
names, accented, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
sheet = sys.argv[4]
# A real row's tail: what the program adds to a customer's fields.
sheet_tail = ",51,6,84,3,venus,3,1,11,5,1 2 4,,1944-05-01,6,1,9"
floor = "build/static/bench/numerology_copy_floor"
table = "build/static/numerology-table"
programs = {
    "floor": [floor, names],
    "musl": ["build/linux-musl/numerology-table", names],
    "glibc static": [table, names],
    "glibc dynamic": ["build/deb/numerology-table", names],
    "mawk": ["mawk", "-f", "bench/table.awk", names],
    "gawk": ["gawk", "-f", "bench/table.awk", names],
    "--no-fold-accents": [table, "--no-fold-accents", names],
    "--profile": [table, "--profile", names],
    "floor, accented": [floor, accented],
    "accented": [table, accented],
    "floor, sheet": [floor, sheet, sheet_tail],
    "--profile, sheet": [table, "--profile", sheet],
}
seconds = {name: [] for name in programs}
for _ in range(rounds + 1):  # the first round warms the caches, uncounted
    for name, command in programs.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.PIPE, check=True)
        seconds[name].append(time.perf_counter() - start)
seconds = {name: times[1:] for name, times in seconds.items()}

def line(label, values, unit):
    low, mid, high = min(values), statistics.median(values), max(values)
    print(f"{label:<42} {low:>8.3f}{unit} {mid:>8.3f}{unit} {high:>8.3f}{unit}")

def ratios(a, b):
    return [x / y for x, y in zip(seconds[a], seconds[b])]

print(f"{rounds} rounds of 1,000,000 names; min, median, max")
for name in programs:
    line(f"wall, {name}", seconds[name], "s")
for build in ("musl", "glibc static", "glibc dynamic"):
    line(f"numerology-table ({build}) / floor", ratios(build, "floor"), "x")
for option in ("--no-fold-accents", "--profile"):
    line(f"numerology-table {option} / floor", ratios(option, "floor"), "x")
line("accented list / floor on it", ratios("accented", "floor, accented"), "x")
line("--profile on a sheet / floor on it",
     ratios("--profile, sheet", "floor, sheet"), "x")
for build in ("musl", "glibc static"):
    for awk in ("mawk", "gawk"):
        line(f"{awk} / numerology-table ({build})", ratios(awk, build), "x")
PY
