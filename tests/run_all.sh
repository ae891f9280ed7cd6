#!/usr/bin/env bash
# Builds every configuration and runs its tests; stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset linux
