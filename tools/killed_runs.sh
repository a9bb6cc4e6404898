#!/usr/bin/env bash
# Runs ended from outside at random moments by a signal whose default action ends a process,
# chosen at random among INT, TERM, HUP, QUIT, ALRM, USR1, USR2, VTALRM, PROF, XCPU, PWR and the
# first and last real-time signals, while they write their export and map, on a slow disk's pace (each file a run creates exclusively, as a replacement
# is, makes it wait a few milliseconds: the build's create watch, preloaded). After every run no
# replacement may be left beside the outputs, the export and the map must each be whole, and
# the run must have ended by the signal sent or, when it had finished first, with status 0.
#   tools/killed_runs.sh BUILD_DIR [RUNS]     (default 200)
# Exits 77 (skipped) when the build has no create watch (a static, sanitized or emulated one).
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-200}"
watch="$build/liborrel_create_watch.so"
if [ ! -e "$watch" ]; then
  echo "skipped: $watch is missing (a build linked as usual, without sanitizers, has it)"
  exit 77
fi

work="$(mktemp -d "$build/killed-runs.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/orrel_make_sample" sample >/dev/null
"$build/orrel" "Mira Sol" out.cap -KV sample --json out.json --map out.svg --quiet

signals=(INT TERM HUP QUIT ALRM USR1 USR2 VTALRM PROF XCPU PWR RTMIN RTMAX)
failed=0
killed=0
for run in $(seq 1 "$runs"); do
  signal=${signals[$((RANDOM % ${#signals[@]}))]}
  # A job started in the background by a script has SIGINT (and SIGQUIT) ignored; the run gets
  # every signal as a terminal would give it. No core file is dumped by the ones that dump one.
  ulimit -c 0
  env --default-signal="$(IFS=,; echo "${signals[*]}")" ORREL_PAUSE_AT_CREATE_MS=$((RANDOM % 20 + 1)) \
    LD_PRELOAD="$watch" "$build/orrel" "Mira Sol" out.cap -KV sample --json out.json --map out.svg --quiet \
    >run.out 2>run.err &
  pid=$!
  sleep "0.0$((RANDOM % 40))"
  kill -s "$signal" "$pid" 2>/dev/null || true
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?  # the shell would name the signal
  expected=$((128 + $(kill -l "$signal")))
  if [ "$status" -eq "$expected" ]; then
    killed=$((killed + 1))
  elif [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    echo "run $run (SIG$signal): status $status: $(head -c 300 run.err)"
  fi
  left="$(find . -maxdepth 1 -name '.*' ! -name . | head -n 5)"
  if [ -n "$left" ]; then
    failed=$((failed + 1))
    echo "run $run (SIG$signal): left beside the outputs:" $left
    rm -f ./.??*
  fi
  if ! python3 -c 'import json; json.load(open("out.json"))' 2>/dev/null; then
    failed=$((failed + 1))
    echo "run $run (SIG$signal): out.json is not a whole export"
  fi
  if [ "$(tail -c 7 out.svg)" != "</svg>" ]; then
    failed=$((failed + 1))
    echo "run $run (SIG$signal): out.svg is not a whole map"
  fi
done
echo "$runs runs, $killed ended by their signal: $failed faults"
[ "$failed" -eq 0 ]
