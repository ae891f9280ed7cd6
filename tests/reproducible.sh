#!/usr/bin/env bash
# Builds the page and the release packages (.deb, portable tarball, Windows
# .zip, npm tarball) in two clones of the last commit, in different folders
# and at different times, and fails unless both give the same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022

build_packages() {
  local clone=$1
  git clone -q "$root" "$clone"
  (
    cd "$clone"
    # Every package holds the page.
    cmake --preset web >/dev/null
    cmake --build --preset web >/dev/null
    for pair in deb:deb linux-musl:tarball windows:windows-release; do
      cmake --preset "${pair%%:*}" -DNUMEROLOGY_TESTS=OFF >/dev/null
      cmake --build --preset "${pair%%:*}" >/dev/null
      cpack --preset "${pair##*:}" >/dev/null
    done
  )
  (cd "$clone/build" && sha256sum deb/*.deb linux-musl/*.tar.xz windows/*.zip \
    web/numerology-*.tgz)
}

build_packages "$work/first" >"$work/first.sha256"
sleep 2
build_packages "$work/elsewhere/second" >"$work/second.sha256"
paste -d '\n' "$work/first.sha256" "$work/second.sha256"
if ! cmp -s "$work/first.sha256" "$work/second.sha256"; then
  echo "reproducible: the two builds differ" >&2
  exit 1
fi
echo "reproducible: both builds gave the same packages"
