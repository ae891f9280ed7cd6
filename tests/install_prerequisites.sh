#!/usr/bin/env bash
# Installs, from Debian's packages, everything the test suites, the fuzzers,
# the benchmarks, the packages, the Windows build and the page (clang-14 for
# wasm32-wasi; Chromium, its driver and Selenium for its test; libc++ for
# the C++ interface's test; jsonschema for the JSON Schemas) and the Python
# and npm packages' tests need, and npm's typescript, pinned, for the npm
# package's declarations. Uses sudo when not run as root; installs nothing
# that is already there.
set -euo pipefail

packages=(cmake ninja-build g++ python3 dpkg-dev file xz-utils
  libgtest-dev libbenchmark-dev valgrind hyperfine mawk gawk musl-tools
  clang libclang-rt-14-dev mandoc lintian
  g++-mingw-w64-x86-64-posix wine wine64 python3-pefile xvfb xdotool
  bsdutils unicode-data pkg-config
  lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
  libclang-rt-14-dev-wasm32 chromium chromium-driver python3-selenium
  libc++-14-dev libc++abi-14-dev python3-jsonschema
  python3-pytest python3-setuptools python3-venv python3-wheel python3-mypy
  python3-pandas)
# Node and npm: Debian's, unless a Node with its own npm is there already.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
typescript=5.9.3
# LibreOffice opens the CSV in the spreadsheet check; its recommended
# packages (fonts, Java) are not needed for that.
lean_packages=(libreoffice-calc-nogui)

missing_of() {
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
      grep -q 'ok installed' || echo "$package"
  done
}
# axe-core, from npm: the page test's accessibility check, a test tool only,
# never part of the page. Pinned; installed into build/test-tools.
axe_core=axe-core@4.10.3
# esbuild, from npm: the npm package's bundle test, a test tool only, never
# a dependency of the package. Pinned as js/package.json's devDependencies.
esbuild=esbuild@0.28.2
test_tools="$(cd "$(dirname "$0")/.." && pwd)/build/test-tools"

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_lean < <(missing_of "${lean_packages[@]}")

as_root=()
((EUID == 0)) || as_root=(sudo)
if ((${#missing[@]} + ${#missing_lean[@]})); then
  "${as_root[@]}" apt-get update
  install=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive
    apt-get install -y)
  ((${#missing[@]} == 0)) || "${install[@]}" "${missing[@]}"
  ((${#missing_lean[@]} == 0)) ||
    "${install[@]}" --no-install-recommends "${missing_lean[@]}"
fi

# From the npm registry: a test's tool only, never part of a package.
if [[ "$(tsc --version 2>/dev/null)" != "Version $typescript" ]]; then
  "${as_root[@]}" npm install --global --no-audit --no-fund \
    "typescript@$typescript"
fi

# Both at once: npm install --no-save removes the packages it was not given.
installed_axe="$test_tools/node_modules/axe-core/package.json"
installed_esbuild="$test_tools/node_modules/esbuild/package.json"
if ! grep -qs "\"version\": \"${axe_core#axe-core@}\"" "$installed_axe" ||
  ! grep -qs "\"version\": \"${esbuild#esbuild@}\"" "$installed_esbuild"; then
  npm install --prefix "$test_tools" --no-save --no-audit --no-fund \
    "$axe_core" "$esbuild"
fi
