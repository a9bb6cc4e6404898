#!/usr/bin/env bash
# Many runs at once naming the same export and map (--json out.json --map out.svg), each with a
# capture of its own, in a folder on the build's disk: every run must end with status 0, and
# after each round the export and the map must be whole (one run's complete file) with nothing
# left beside them. A run that took another run's file for one of its own outputs, or a
# replacement left behind, fails it.
#   tools/parallel_runs.sh BUILD_DIR [ROUNDS [RUNS]]     (default 10 rounds of 20 runs)
set -euo pipefail
build="$(cd "$1" && pwd)"
rounds="${2:-10}"
runs="${3:-20}"

work="$(mktemp -d "$build/parallel-runs.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/orrel_make_sample" sample >/dev/null

failed=0
for round in $(seq 1 "$rounds"); do
  pids=()
  for run in $(seq 1 "$runs"); do
    "$build/orrel" "Mira Sol" "out-$run.cap" -KV sample --json out.json --map out.svg --quiet \
      >"run-$run.out" 2>"run-$run.err" &
    pids+=($!)
  done
  for run in $(seq 1 "$runs"); do
    if ! wait "${pids[$((run - 1))]}"; then
      failed=$((failed + 1))
      echo "round $round, run $run failed: $(head -c 300 "run-$run.err")"
    fi
  done
  if ! python3 -c 'import json, sys; json.load(open("out.json"))' 2>/dev/null; then
    failed=$((failed + 1))
    echo "round $round: out.json is not a whole export"
  fi
  if [ "$(tail -c 7 out.svg)" != "</svg>" ]; then
    failed=$((failed + 1))
    echo "round $round: out.svg is not a whole map"
  fi
  left="$(find . -maxdepth 1 -name '.*' ! -name . | head -n 5)"
  if [ -n "$left" ]; then
    failed=$((failed + 1))
    echo "round $round: left beside the outputs:" $left
    rm -f ./.??*
  fi
done
echo "$rounds rounds of $runs runs at once: $failed faults"
[ "$failed" -eq 0 ]
