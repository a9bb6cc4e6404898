#!/usr/bin/env bash
# Installs what the tests need (the Debian packages of tools/packages.txt that the machine lacks),
# then builds and runs every test: once with g++, once with clang++ under AddressSanitizer and
# UndefinedBehaviorSanitizer (then runs of the gcc build at once and runs ended by signals),
# then the map page once in headless Chromium, then the Windows program (mingw-w64) under wine,
# then the arm64 and the s390x (big-endian) Linux programs under qemu-user; then checks the
# install and the packages (tools/check_install.sh); then runs the benchmarks in their quick
# modes; then fuzzes whole runs for a minute (ORREL_FUZZ_SECONDS sets how long) and the map for
# a quarter of that.
#
# Each step writes its full output to build/logs/STEP.log and prints one line; a step that fails
# prints its log (for ctest: the failing tests with their output) and ends the script. The last
# lines say what passed.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_packages.sh test

logs=build/logs
mkdir -p "$logs"
passed=()

# step NAME COMMAND...: runs the command with its output in the step's log.
step() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@" >"$logs/$name.log" 2>&1; then
    cat "$logs/$name.log"
    echo "FAILED: $name (the whole output is in $logs/$name.log)"
    exit 1
  fi
}

# ctest's line for each test that started or passed, left out of what a failure shows.
routine_ctest_line='^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'

# run_tests PRESET: the preset's tests, their log in build/logs.
run_tests() {
  local preset=$1
  echo "== $preset-tests"
  if ! ctest --preset "$preset" >"$logs/$preset-tests.log" 2>&1; then
    # ctest pads every name with dots to the longest; one blank is enough to read it.
    grep -Ev "$routine_ctest_line" "$logs/$preset-tests.log" | sed -E 's/ ?\.{3,}/ /' || true
    echo "FAILED: $preset tests (the whole output is in $logs/$preset-tests.log)"
    exit 1
  fi
  passed+=("$preset: $(grep -E '^[0-9]+% tests passed' "$logs/$preset-tests.log")")
}

for preset in gcc clang-sanitize; do
  step "$preset-configure" cmake --preset "$preset"
  step "$preset-build" cmake --build --preset "$preset"
  run_tests "$preset"
done

# Runs of the gcc build at once naming one export and map, and runs ended by a signal while they
# write them (on a slow disk's pace), briefly: every run must succeed or end by its signal, with
# every file whole and nothing left beside it.
step parallel-runs tools/parallel_runs.sh build/gcc 3 20
passed+=("parallel runs: $(tail -n 1 "$logs/parallel-runs.log")")
step killed-runs tools/killed_runs.sh build/gcc 40
passed+=("killed runs: $(tail -n 1 "$logs/killed-runs.log")")

# The map page in headless Chromium, once, over the pages the gcc build's program writes (its
# screenshots in build/logs/page/).
step page-in-chromium tools/page_test.sh build/gcc --screenshots "$logs/page"
passed+=("map page in Chromium: $(tail -n 1 "$logs/page-in-chromium.log")")

# The Windows program and the whole suite under wine, in the project's own wine prefix (made on
# first use). Its server runs from before the first test to the end, started with the real
# clock (the tests freeze the clock of the programs they run), and is ended for that prefix only.
step windows-configure cmake --preset windows
step windows-build cmake --build --preset windows
step windows-wine-server tools/wine.sh --start-server
trap 'tools/wine.sh --stop-server >/dev/null 2>&1 || true' EXIT
run_tests windows
tools/wine.sh --stop-server >/dev/null 2>&1 || true
trap - EXIT

# The programs for 64-bit ARM and for big-endian s390x, linked statically by Debian's cross
# compilers, and the whole suite on each under qemu-user; their frozen-clock runs must match the
# gcc build's program byte for byte.
for preset in arm64 s390x; do
  step "$preset-configure" cmake --preset "$preset"
  step "$preset-build" cmake --build --preset "$preset"
  run_tests "$preset"
done

step install-and-packages tools/check_install.sh
passed+=("$(tail -n 1 "$logs/install-and-packages.log")")

# The benchmark once, briefly, to see that it works (it never fails on a time). Its lines on
# the link order and on the maximal game's goals are printed here, so that a regression shows
# in every test log.
step benchmark tools/bench.sh --quick
figures=$(grep -E '^(link order|Maximal game|Goal missed)' "$logs/benchmark.log" || true)
echo "$figures"
passed+=("benchmark: quick run completed ($logs/benchmark.log)")
while IFS= read -r line; do
  [ -n "$line" ] && passed+=("  $line")
done <<<"$figures"
# The map's benchmark once, briefly: --map's cost and its layout beside Graphviz's sfdp.
step map-benchmark tools/map_bench.sh --quick
passed+=("map benchmark: quick run completed ($logs/map-benchmark.log)")

# A short fuzzing run over whole runs, so that a regression the seeds can reach shows here.
fuzz_seconds="${ORREL_FUZZ_SECONDS:-60}"
step fuzz tools/fuzz.sh "$fuzz_seconds"
passed+=("fuzzing: $fuzz_seconds s of whole runs and $((fuzz_seconds / 4 > 15 ? fuzz_seconds / 4 : 15)) s of the map, no property broken; of the corpus, $(
  sed -n 's/ inputs wrote an export into .*//p' "$logs/fuzz.log" | tail -n 1) inputs wrote an export, each valid under the schema")

echo
echo "All passed:"
for line in "${passed[@]}"; do
  echo "  $line"
done
