#!/usr/bin/env bash
# Builds every configuration and runs its tests; stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset linux

# The Windows suite runs under wine. wine makes its prefix on first use; a
# persistent wine server spares every run of the suite its start. A server
# left over from an interrupted run would keep `wineserver -w` waiting. The
# last wineboot starts wine's background services now: started by a test,
# they would hold that test's output pipe open.
export WINEDEBUG=-all
wineserver -k 2>/dev/null || true
wineboot --init 2>/dev/null
wineserver -w
wineserver -p
wineboot </dev/null >/dev/null 2>&1
trap 'wineserver -k' EXIT
SECONDS=0
cmake --workflow --preset windows
echo "windows suite: ${SECONDS} s"
