#!/usr/bin/env bash
# Whole runs of a Linux cross build's program under its emulator (qemu-user) with a frozen
# clock, against the native program under the same clock and time zone: on the sample game and
# on the maximal game, the capture, the export, the console and the exit status must be the
# same, byte for byte. The game directories the cross build's sample tool writes must be the
# native tool's, byte for byte, too.
#   tools/emulated_whole_runs.sh CROSS_BUILD_DIR NATIVE_BUILD_DIR EMULATOR
# Exits 77 (skipped) when the native build or faketime is missing.
#
# The clock is frozen from outside the emulator: qemu-user answers the emulated program's clock
# calls with the build machine's C library, into which faketime loads itself, so a statically
# linked program of another processor sees the frozen clock as a native one does. Each run
# checks that its export shows the frozen clock, so a run the freeze did not reach fails
# plainly.
set -euo pipefail
cross_build="$(cd "$1" && pwd)"
native_build="$(cd "$2" && pwd)"
emulator="$3"

for needed in "$native_build/orrel" "$native_build/orrel_make_sample"; do
  if [ ! -x "$needed" ]; then
    echo "skipped: $needed is missing (build the gcc preset first)"
    exit 77
  fi
done
source "$(dirname "$0")/frozen_clock.sh"
if [ -z "$frozen_clock_library" ]; then
  echo "skipped: faketime is not installed"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
  failures=$((failures + 1))
  echo "FAILED: $*"
}

# The games, made at one instant by each build's own sample tool.
mkdir native cross
for game in sample maximal; do
  option=()
  [ "$game" = maximal ] && option=(--maximal)
  (cd native && frozen 1704467229 UTC0 "$native_build/orrel_make_sample" "${option[@]}" "$game") \
    >/dev/null
  (cd cross && frozen 1704467229 UTC0 "$emulator" "$cross_build/orrel_make_sample" \
    "${option[@]}" "$game") >/dev/null
  if diff -r "native/$game" "cross/$game" >/dev/null; then
    echo "same game files: $game"
  else
    fail "the $game game's files differ"
    diff -r "native/$game" "cross/$game" || true
  fi
done

# Each program runs in its own directory on the native tool's games, under the same names, so
# that even the console's paths agree. Winter and summer, half-hour and whole-hour zones both
# sides of UTC, a zone from the time zone database, and a clock past 2038.
for game in sample maximal; do
  for run in "1704467229 UTC0" "1704467229 IST-5:30" "1720000000 EST5EDT,M3.2.0,M11.1.0" \
             "1720000000 Europe/Berlin" "1704467229 Australia/Adelaide" "2200000000 UTC0"; do
    read -r seconds zone <<<"$run"
    what="$game game, clock $seconds, TZ=$zone"
    for side in native cross; do
      rm -f "$side/out.cap" "$side/out.json"
    done
    status_native=0
    status_cross=0
    (cd native && frozen "$seconds" "$zone" "$native_build/orrel" "Mira Sol" out.cap \
      -KV "../native/$game" --json out.json >out.txt 2>err.txt) || status_native=$?
    (cd cross && frozen "$seconds" "$zone" "$emulator" "$cross_build/orrel" "Mira Sol" out.cap \
      -KV "../native/$game" --json out.json >out.txt 2>err.txt) || status_cross=$?
    if [ "$status_native" -ne 0 ]; then
      fail "$what: the native program failed ($status_native)"
      cat native/err.txt
      continue
    fi
    if ! grep -Eq "\"clockSeconds\": *$seconds[,}]" cross/out.json 2>/dev/null; then
      fail "$what: the emulated program's export does not show the frozen clock (is $emulator" \
        "linked dynamically, so that faketime reaches it?)"
      continue
    fi
    same=1
    for file in out.cap out.json out.txt err.txt; do
      if ! cmp -s "native/$file" "cross/$file"; then
        same=0
        fail "$what: $file differs"
        cmp "native/$file" "cross/$file" || true
      fi
    done
    if [ "$status_native" -ne "$status_cross" ]; then
      same=0
      fail "$what: exit status $status_cross, natively $status_native"
    fi
    [ "$same" -eq 1 ] && echo "same capture, export and console: $what"
  done
done
[ "$failures" -eq 0 ]
