#!/usr/bin/env bash
# Installs what the tests need (Debian packages), then builds and runs every test: once with g++,
# once with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer, once as the Windows
# program (mingw-w64) under wine; then fuzzes whole runs for a minute (ORREL_FUZZ_SECONDS sets
# how long).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ clang libclang-rt-14-dev libgtest-dev googletest faketime
          g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

for preset in gcc clang-sanitize; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# The Windows program and the whole suite under wine, in the project's own wine prefix (made on
# first use). Its server runs from before the first test to the end, started with the real
# clock (the tests freeze the clock of the programs they run), and is ended for that prefix only.
cmake --preset windows
cmake --build --preset windows
tools/wine.sh --start-server
status=0
ctest --preset windows || status=$?
tools/wine.sh --stop-server || true
[ "$status" -eq 0 ] || exit "$status"

# A short fuzzing run over whole runs, so that a regression the seeds can reach shows here.
tools/fuzz.sh "${ORREL_FUZZ_SECONDS:-60}"
