#!/usr/bin/env bash
# Times numerology-table on 1,000,000 names against the same columns computed
# by awk (mawk and gawk) and against a shell loop of numerology, and measures
# its peak memory. usage: bench/table.sh [configure preset, default static]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-static}
build=build/$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target numerology numerology-table \
  peak_memory >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

python3 bench/make_names.py 1000000 >"$work/names"
head -n 1000 "$work/names" >"$work/first_1000"
table=$(realpath "$build/numerology-table")
numerology=$(realpath "$build/numerology")

# The yardsticks must compute the same table, or the race means nothing.
"$table" "$work/names" >"$work/expected"
for awk in mawk gawk; do
  "$awk" -f bench/table.awk "$work/names" | cmp - "$work/expected"
done
cat >"$work/loop" <<LOOP
while IFS= read -r name; do "$numerology" <<<"\$name"; done <"$work/first_1000"
LOOP

hyperfine -N --warmup 1 --runs "${RUNS:-5}" --style none \
  --export-json "$work/table.json" \
  "$table $work/names" \
  "mawk -f bench/table.awk $work/names" \
  "gawk -f bench/table.awk $work/names" >/dev/null 2>&1
hyperfine -N --warmup 1 --runs 3 --style none \
  --export-json "$work/loop.json" "bash $work/loop" >/dev/null 2>&1

memory() { "$build/bench/peak_memory" "$@" 2>&1 >/dev/null; }
memory_large=$(memory "$table" "$work/names")
memory_small=$(memory "$table" "$work/first_1000")

python3 - "$work" "$memory_large" "$memory_small" <<'PY'
import json, statistics, sys
work, large, small = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
medians = {}
for name in ("table", "loop"):
    for result in json.load(open(f"{work}/{name}.json"))["results"]:
        medians[result["command"].split()[0].split("/")[-1]] = statistics.median(
            result["times"])
names = {"numerology-table": 1e6, "mawk": 1e6, "gawk": 1e6, "bash": 1e3}
label = {"bash": "numerology loop"}
rate = {k: names[k] / medians[k] for k in medians}
print(f"{'program':<18} {'median s':>9} {'names/s':>12}")
for k in ("numerology-table", "mawk", "gawk", "bash"):
    print(f"{label.get(k, k):<18} {medians[k]:>9.3f} {rate[k]:>12,.0f}")
awk = max(rate["mawk"], rate["gawk"])
print(f"numerology-table / faster awk: {rate['numerology-table'] / awk:.1f}x")
print(f"numerology-table / loop, per name: "
      f"{rate['numerology-table'] / rate['bash']:,.0f}x")
print(f"peak memory: {large} KiB for 1,000,000 names, {small} KiB for 1,000")
PY
