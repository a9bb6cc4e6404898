#!/usr/bin/env bash
# How much of the product the fuzzing corpora reach: replays build/fuzz/corpus through a
# coverage build of the whole-run fuzz target and build/fuzz/map-corpus (both grown by
# tools/fuzz.sh) through the map's, and prints llvm-cov's report for src/ over both. Extra
# arguments go to llvm-cov report.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset fuzz-coverage >/dev/null
cmake --build --preset fuzz-coverage --target orrel_fuzzer orrel_map_fuzzer

out=build/fuzz-coverage
rm -f "$out"/*.profraw
mkdir -p build/fuzz/corpus build/fuzz/map-corpus
LLVM_PROFILE_FILE="$out/replay.profraw" "$out/orrel_fuzzer" -runs=0 build/fuzz/corpus \
  >/dev/null 2>&1
LLVM_PROFILE_FILE="$out/replay-map.profraw" "$out/orrel_map_fuzzer" -runs=0 \
  build/fuzz/map-corpus >/dev/null 2>&1
llvm-profdata merge -sparse "$out/replay.profraw" "$out/replay-map.profraw" \
  -o "$out/replay.profdata"
llvm-cov report "$out/orrel_fuzzer" -object "$out/orrel_map_fuzzer" \
  -instr-profile="$out/replay.profdata" "$@" "$PWD/src" 2>/dev/null | grep -v "_test.cpp"
