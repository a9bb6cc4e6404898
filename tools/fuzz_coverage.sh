#!/usr/bin/env bash
# How much of the product the fuzzing corpus reaches: replays build/fuzz/corpus (grown by
# tools/fuzz.sh) through a coverage build of the fuzz target and prints llvm-cov's report for
# src/. Extra arguments go to llvm-cov report.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset fuzz-coverage >/dev/null
cmake --build --preset fuzz-coverage --target orrel_fuzzer

out=build/fuzz-coverage
rm -f "$out"/*.profraw
LLVM_PROFILE_FILE="$out/replay.profraw" "$out/orrel_fuzzer" -runs=0 build/fuzz/corpus \
  >/dev/null 2>&1
llvm-profdata merge -sparse "$out/replay.profraw" -o "$out/replay.profdata"
llvm-cov report "$out/orrel_fuzzer" -instr-profile="$out/replay.profdata" \
  "$@" "$PWD/src" 2>/dev/null | grep -v "_test.cpp"
