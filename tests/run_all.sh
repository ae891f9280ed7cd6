#!/usr/bin/env bash
# Installs the prerequisites, then builds every configuration and runs its
# tests; stops at the first failure. FUZZ_SECONDS sets how long each fuzzer
# runs (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tests/install_prerequisites.sh

# The page first: the static build's test opens it.
cmake --workflow --preset web
cmake --workflow --preset static
cmake --workflow --preset linux-musl
cmake --workflow --preset deb
cmake --workflow --preset sanitize

cmake --workflow --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for fuzzer in argument typed_line table profile interface; do
  mkdir "$corpus/$fuzzer"
  "build/fuzz/tests/fuzz/fuzz_$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" \
    -print_final_stats=1 "$corpus/$fuzzer" "tests/fuzz/corpus/$fuzzer" 2>&1 |
    grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)|ERROR|SUMMARY|deadly signal|property broken'
done

SECONDS=0
bash tests/with_wine.sh cmake --workflow --preset windows-release
bash tests/with_wine.sh bash tests/windows_console_check.sh \
  build/windows/numerology.exe build/windows/numerology-table.exe \
  build/windows/numerology-profile.exe
echo "windows suite: ${SECONDS} s"

bash tests/reproducible.sh
