#!/usr/bin/env bash
# Installs what the tests need (Debian packages), then builds and runs every test: once with g++,
# once with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes whole runs
# for a minute (ORREL_FUZZ_SECONDS sets how long).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ clang libclang-rt-14-dev libgtest-dev faketime nlohmann-json3-dev
          python3-jsonschema)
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

# A short fuzzing run over whole runs, so that a regression the seeds can reach shows here.
tools/fuzz.sh "${ORREL_FUZZ_SECONDS:-60}"
