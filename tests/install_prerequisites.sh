#!/usr/bin/env bash
# Installs, from Debian's packages, everything the test suites, the fuzzers,
# the benchmarks, the packages and the Windows build need. Uses sudo when not
# run as root; installs nothing that is already there.
set -euo pipefail

packages=(cmake ninja-build g++ python3 dpkg-dev file xz-utils
  libgtest-dev libbenchmark-dev valgrind hyperfine mawk gawk musl-tools
  clang libclang-rt-14-dev mandoc lintian
  g++-mingw-w64-x86-64-posix wine wine64 python3-pefile xvfb xdotool
  bsdutils unicode-data)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y "${missing[@]}"
