#!/usr/bin/env bash
# Times numerology-table on 1,000,000 names (14 MB) against the floor (the
# copy_floor program: moving the bytes and nothing else) and against the
# same columns computed by mawk and gawk, and measures its peak memory.
# Also times, each against a floor that reads the same file and writes as
# many bytes, --no-fold-accents, --json, a list where about one letter in six
# carries an accent (17 MB), and --profile, on the names alone, with a
# birth date after each, and on a CSV sheet of 1,000,000 customers (an id,
# the name, a birth date and an e-mail; 59 MB).
# Every program runs once a round, in turn, for ROUNDS rounds (default 11),
# so that a drift of the machine's speed touches all alike; each ratio is
# taken round by round. Each writes into a file; each mode and its floor
# also write into /dev/null, where writing costs neither side anything and
# the ratio is the work alone. Prints min, median and max.
# Also counts the instructions per name with callgrind, of every mode.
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
python3 bench/make_names.py 1000000 --dates >"$work/dated"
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
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 \
    >/dev/null | sed -n 's/.*Collected : //p'
}
for build in musl glibc-static; do
  table=build/${builds[$build]}/numerology-table
  echo "instructions per name, $build:" \
    "$(($(instructions "$table" "$work/names") / 1000000))"
done
# Each mode of the static build, on the first 200,000 lines of its list:
# a label, the options and the list.
for list in names accented dated customers.csv; do
  head -n 200000 "$work/$list" >"$work/first_$list"
done
table=build/static/numerology-table
while IFS='|' read -r label options list; do
  # shellcheck disable=SC2086  # the options are words, or none
  count=$(instructions "$table" $options "$work/first_$list")
  echo "instructions per name, $label: $((count / 200000))"
done <<'MODES'
default||names
--no-fold-accents|--no-fold-accents|names
--json|--json|names
accented list||accented
--profile|--profile|names
--profile, dated list|--profile|dated
--profile, CSV sheet|--profile|customers.csv
MODES

python3 - "$work" "${ROUNDS:-11}" <<'PY'
import os, resource, statistics, subprocess, sys, time
work, rounds = sys.argv[1], int(sys.argv[2])
names, accented, dated, sheet = (
    os.path.join(work, name)
    for name in ("names", "accented", "dated", "customers.csv"))
floor = "build/static/bench/numerology_copy_floor"
table = "build/static/numerology-table"
output = os.path.join(work, "output")

def floor_for(command, input):
    """The floor on `input` that writes as many bytes as `command`: each
    line and a tail of the bytes the table adds to a line, on average."""
    written = len(subprocess.run(command, stdout=subprocess.PIPE,
                                 check=True).stdout)
    with open(input, "rb") as file:
        read = file.read()
    lines = read.count(b"\n")
    tail = round((written - len(read) + lines) / lines)
    return [floor, input, str(tail)]

# Each mode beside its floor.
modes = {
    "default": ([table, names], names),
    "--no-fold-accents": ([table, "--no-fold-accents", names], names),
    "--json": ([table, "--json", names], names),
    "accented list": ([table, accented], accented),
    "--profile": ([table, "--profile", names], names),
    "--profile, dated list": ([table, "--profile", dated], dated),
    "--profile, CSV sheet": ([table, "--profile", sheet], sheet),
}
programs = {
    "musl": ["build/linux-musl/numerology-table", names],
    "glibc dynamic": ["build/deb/numerology-table", names],
    "mawk": ["mawk", "-f", "bench/table.awk", names],
    "gawk": ["gawk", "-f", "bench/table.awk", names],
}
# Into /dev/null: each mode and its floor again, named with NULL after.
NULL = ", /dev/null"
for mode, (command, input) in modes.items():
    programs[mode] = command
    programs["floor, " + mode] = floor_for(command, input)
for mode in modes:
    programs[mode + NULL] = programs[mode]
    programs["floor, " + mode + NULL] = programs["floor, " + mode]
seconds = {name: [] for name in programs}
cpu = {name: [] for name in programs}  # user and system time of the child
for _ in range(rounds + 1):  # the first round warms the caches, uncounted
    for name, command in programs.items():
        # Into a file, as `numerology-table names.txt > names.csv` writes:
        # a pipe to Python would cost more than the program. The clock
        # starts once the file is emptied: freeing the last run's pages
        # costs the more, the more the last program wrote.
        into = os.devnull if name.endswith(NULL) else output
        with open(into, "wb") as file:
            start = time.perf_counter()
            used = resource.getrusage(resource.RUSAGE_CHILDREN)
            subprocess.run(command, stdout=file, check=True)
            seconds[name].append(time.perf_counter() - start)
            now = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu[name].append(now.ru_utime + now.ru_stime - used.ru_utime -
                             used.ru_stime)
seconds = {name: times[1:] for name, times in seconds.items()}
cpu = {name: times[1:] for name, times in cpu.items()}

def figures(values, unit):
    low, mid, high = min(values), statistics.median(values), max(values)
    return f"{low:>8.3f}{unit} {mid:>8.3f}{unit} {high:>8.3f}{unit}"

def line(label, values, unit):
    print(f"{label:<46} {figures(values, unit)}")

def ratios(a, b):
    return [x / y for x, y in zip(seconds[a], seconds[b])]

print(f"{rounds} rounds of 1,000,000 names; min, median, max")
for name in programs:
    line(f"wall, {name}", seconds[name], "s")
# numerology-table makes a list's rows on two cores: its CPU time is more
# than its wall time.
for name in programs:
    line(f"cpu, {name}", cpu[name], "s")
print(f"{'ratio to its floor':<46} {'into a file':<29} {'into /dev/null'}")
for mode in modes:
    to_file = figures(ratios(mode, "floor, " + mode), "x")
    to_null = figures(ratios(mode + NULL, "floor, " + mode + NULL), "x")
    print(f"{mode + ' / its floor':<46} {to_file}   {to_null}")
for build in ("musl", "glibc dynamic"):
    line(f"numerology-table ({build}) / floor", ratios(build, "floor, default"),
         "x")
for build in ("musl", "default"):
    for awk in ("mawk", "gawk"):
        line(f"{awk} / numerology-table ({build})", ratios(awk, build), "x")
PY
