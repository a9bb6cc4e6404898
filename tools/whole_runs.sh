#!/usr/bin/env bash
# Whole runs of another build's programs under their runner, with a frozen clock, against the
# native programs under the same clock and time zone: the Windows build under wine, a Linux
# cross build under its emulator (qemu-user). On the sample game and on the maximal game, in
# every zone of one table, the capture, the export, the drawing, the page, the console and the
# exit status must be the same, byte for byte, and the sample tool of each build must write the
# same game files. The one difference allowed is Windows's: its console shows the game's
# directory in capitals, with "\" before each file's name.
#   tools/whole_runs.sh RUNNER BUILD_DIR NATIVE_BUILD_DIR
# RUNNER is "wine" (tools/wine.sh runs BUILD_DIR's .exe programs in the project's prefix) or an
# emulator's command (qemu-aarch64, qemu-s390x). Exits 77 (skipped) when the native build or
# faketime is missing.
#
# The clock is frozen from outside the runner. qemu-user answers the emulated program's clock
# calls with the build machine's C library, into which faketime loads itself, so a statically
# linked program of another processor sees the frozen clock as a native one does; wine's own
# loader is frozen the same way. Each run checks that its export shows the frozen clock, so a
# run the freeze did not reach fails plainly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runner="$1"
build="$(cd "$2" && pwd)"
native_build="$3"

for needed in "$native_build/orrel" "$native_build/orrel_make_sample"; do
  if [ ! -x "$needed" ]; then
    echo "skipped: $needed is missing (build the gcc preset first)"
    exit 77
  fi
done
native_build="$(cd "$native_build" && pwd)"
source "$root/tools/frozen_clock.sh"
if [ -z "$frozen_clock_library" ]; then
  echo "skipped: faketime is not installed"
  exit 77
fi

if [ "$runner" = wine ]; then
  suffix=.exe
  run_other=(timeout 300 "$root/tools/wine.sh")
  # Windows shows the game's directory in capitals, with "\" before the file's name.
  shown_console() { sed -E 's#^(Reading )(.*)/([^/]*)$#\1\U\2\E\\\3#'; }
  # The wine server starts here with the real clock, unless one runs already for the prefix: a
  # server started under the frozen clock would never see its own time-outs pass.
  "$root/tools/wine.sh" --start-server 60 || true
else
  suffix=
  run_other=(timeout 300 "$runner")
  shown_console() { cat; }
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
mkdir native other games
for game in sample maximal; do
  option=()
  [ "$game" = maximal ] && option=(--maximal)
  (cd games && frozen 1704467229 UTC0 "$native_build/orrel_make_sample" "${option[@]}" "$game") \
    >/dev/null
  (cd other && frozen 1704467229 UTC0 "${run_other[@]}" "$build/orrel_make_sample$suffix" \
    "${option[@]}" "$game") >/dev/null
  if diff -r "games/$game" "other/$game" >/dev/null; then
    echo "same game files: $game"
  else
    fail "the $game game's files differ"
    diff -r "games/$game" "other/$game" || true
  fi
  rm -rf "other/$game"
done

# The zones: winter and summer, half-hour and whole-hour zones both sides of UTC, daylight
# saving's rules spelt out, a clock past 2038, and zones from the time zone database, which the
# Windows C runtime does not read (it takes TZ only in the form "EST5EDT"): those rows say
# "posix".
zones=(
  "1704467229 UTC0"
  "1704467229 IST-5:30"
  "1704467229 EST5EDT"
  "1720000000 EST5EDT"
  "1720000000 EST5EDT,M3.2.0,M11.1.0"
  "1720000000 PST8PDT"
  "1720000000 CET-1CEST"
  "2200000000 UTC0"
  "1720000000 Europe/Berlin posix"
  "1704467229 Australia/Adelaide posix"
)

# Each program runs in its own directory on the native tool's games, under the same names, so
# that even the console's paths agree; one run writes the drawing, one the page, both with the
# capture and the export.
for game in sample maximal; do
  for row in "${zones[@]}"; do
    read -r seconds zone only <<<"$row"
    [ "${only:-}" = posix ] && [ "$runner" = wine ] && continue
    for map in out.svg out.html; do
      what="$game game, $map, clock $seconds, TZ=$zone"
      for side in native other; do
        rm -f "$side/out.cap" "$side/out.json" "$side/$map"
      done
      arguments=("Mira Sol" out.cap -KV "../games/$game" --json out.json --map "$map")
      status_native=0
      status_other=0
      (cd native && frozen "$seconds" "$zone" "$native_build/orrel" "${arguments[@]}" \
        >out.txt 2>err.txt) || status_native=$?
      (cd other && frozen "$seconds" "$zone" "${run_other[@]}" "$build/orrel$suffix" "${arguments[@]}" \
        >out.txt 2>err.txt) || status_other=$?
      if [ "$status_native" -ne 0 ]; then
        fail "$what: the native program failed ($status_native)"
        cat native/err.txt
        continue
      fi
      if ! grep -Eq "\"clockSeconds\": *$seconds[,}]" other/out.json 2>/dev/null; then
        fail "$what: the export does not show the frozen clock (is $runner linked" \
          "dynamically, so that faketime reaches it?)"
        continue
      fi
      shown_console <native/out.txt >native/shown.txt
      same=1
      for file in out.cap out.json "$map" err.txt; do
        if ! cmp -s "native/$file" "other/$file"; then
          same=0
          fail "$what: $file differs"
          cmp "native/$file" "other/$file" || true
        fi
      done
      if ! cmp -s native/shown.txt other/out.txt; then
        same=0
        fail "$what: the console differs"
        diff native/shown.txt other/out.txt || true
      fi
      if [ "$status_native" -ne "$status_other" ]; then
        same=0
        fail "$what: exit status $status_other, natively $status_native"
      fi
      [ "$same" -eq 1 ] && echo "same capture, export, map and console: $what"
    done
  done
done
[ "$failures" -eq 0 ]
