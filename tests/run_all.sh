#!/usr/bin/env bash
# Builds every configuration and runs its tests; stops at the first failure.
# FUZZ_SECONDS sets how long each fuzzer runs (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset release
cmake --workflow --preset linux-dynamic
cmake --workflow --preset sanitize

cmake --workflow --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for fuzzer in argument typed_line; do
  mkdir "$corpus/$fuzzer"
  "build/fuzz/tests/fuzz/fuzz_$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" \
    -print_final_stats=1 "$corpus/$fuzzer" "tests/fuzz/corpus/$fuzzer" 2>&1 |
    grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)|ERROR|SUMMARY|deadly signal|property broken'
done

# The Windows suite runs under wine. wine makes its prefix on first use; a
# persistent wine server spares every run of the suite its start. A server
# left over from an interrupted run would keep `wineserver -w` waiting. The
# last wineboot starts wine's background services now: started by a test,
# they would hold that test's output pipe open.
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$PWD/build/wine}"
wineserver -k 2>/dev/null || true
wineboot --init 2>/dev/null
wineserver -w
wineserver -p
wineboot </dev/null >/dev/null 2>&1
trap 'rm -rf "$corpus"; wineserver -k' EXIT
SECONDS=0
cmake --workflow --preset windows-release
echo "windows suite: ${SECONDS} s"
