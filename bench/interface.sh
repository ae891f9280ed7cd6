#!/usr/bin/env bash
# Times each call of the library's C interface beside the same call of its
# C++ interface, on one name, REPETITIONS times (default 11), and prints the
# ratio C / C++ of each repetition: min, median, max.
# usage: bench/interface.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset static >/dev/null
cmake --build --preset static --target core_benchmark >/dev/null
build/static/bench/core_benchmark --benchmark_filter='^interface_' \
  --benchmark_repetitions="${REPETITIONS:-11}" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, statistics, sys
runs = {}
for run in json.load(sys.stdin)["benchmarks"]:
    if run.get("run_type") == "iteration":
        runs.setdefault(run["run_name"], []).append(run["cpu_time"])
for call in ("numbers", "profile"):
    cpp, c = runs[f"interface_{call}_cpp"], runs[f"interface_{call}_c"]
    ratios = [a / b for a, b in zip(c, cpp)]
    print(f"{call}: C++ {statistics.median(cpp):.1f} ns, C "
          f"{statistics.median(c):.1f} ns; C / C++ min {min(ratios):.3f}, "
          f"median {statistics.median(ratios):.3f}, max {max(ratios):.3f}")
'
