#!/usr/bin/env bash
# Runs a command (a Windows suite) with wine ready: usage: with_wine.sh CMD...
# wine makes its prefix on first use; a persistent wine server spares every
# run of the suite its start. A server left over from an interrupted run would
# keep `wineserver -w` waiting. The last wineboot starts wine's background
# services now: started by a test, they would hold that test's output pipe
# open until they time out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# wine takes its code pages from the locale: with none, or one not generated,
# it strips the top bit of every argument byte.
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$root/build/wine}" LC_ALL=C.UTF-8
wineserver -k 2>/dev/null || true
wineboot --init 2>/dev/null
wineserver -w
wineserver -p
wineboot </dev/null >/dev/null 2>&1
trap 'wineserver -k' EXIT
"$@"
