#!/usr/bin/env bash
# Whole runs of the Windows program under wine with a frozen clock, against the Linux program
# under the same clock and time zone: the sample game's capture and map (the drawing, and the
# page) must be the same, byte for byte, and the console the same but for the directory, which
# Windows shows in capitals with "\".
#   tools/windows_whole_runs.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# Exits 77 (skipped) when the Linux build or faketime is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
windows_build="$1"
linux_build="$2"

for needed in "$linux_build/orrel" "$linux_build/orrel_make_sample"; do
  if [ ! -x "$needed" ]; then
    echo "skipped: $needed is missing (build the gcc preset first)"
    exit 77
  fi
done
source "$root/tools/frozen_clock.sh"
if [ -z "$frozen_clock_library" ]; then
  echo "skipped: faketime is not installed"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The wine server starts here with the real clock, unless one runs already for the prefix: a
# server started under the frozen clock would never see its own time-outs pass.
"$root/tools/wine.sh" --start-server 60 || true

frozen 1704467229 UTC0 "$linux_build/orrel_make_sample" sample >/dev/null

failures=0
# Winter and summer, half-hour and whole-hour zones both sides of UTC, and a clock past 2038.
for run in "1704467229 UTC0" "1704467229 IST-5:30" "1704467229 EST5EDT" "1720000000 EST5EDT" \
           "1720000000 PST8PDT" "1720000000 CET-1CEST" "2200000000 UTC0"; do
  read -r seconds zone <<<"$run"
  # Each run draws a new map: what is compared is the drawing, not the replacing of a file.
  rm -f linux.svg windows.svg
  frozen "$seconds" "$zone" "$linux_build/orrel" "Mira Sol" linux.cap -KV sample \
    --map linux.svg >linux.out 2>linux.err
  frozen "$seconds" "$zone" timeout 60 "$root/tools/wine.sh" "$windows_build/orrel.exe" \
    "Mira Sol" windows.cap /kv sample --map windows.svg >windows.out 2>windows.err || true
  sed -e 's#^Reading sample/#Reading SAMPLE\\#' -e 's#^Writing linux.cap#Writing windows.cap#' \
    -e 's#^Writing linux.svg#Writing windows.svg#' linux.out >expected.out
  if cmp -s linux.cap windows.cap && cmp -s linux.svg windows.svg && cmp -s expected.out windows.out &&
    [ ! -s windows.err ]; then
    echo "same capture, map and console: clock $seconds, TZ=$zone"
  else
    failures=$((failures + 1))
    echo "FAILED: clock $seconds, TZ=$zone"
    cmp linux.cap windows.cap || true
    cmp linux.svg windows.svg || true
    diff expected.out windows.out || true
    cat windows.err
  fi
done
# The largest map a game can give, where the layout runs longest, as the page (which holds the
# drawing and the export): the same bytes too, and the sample's page in a zone east of UTC.
frozen 1704467229 UTC0 "$linux_build/orrel_make_sample" --maximal maximal >/dev/null
for run in "maximal 1704467229 UTC0" "sample 1720000000 CET-1CEST"; do
  read -r game seconds zone <<<"$run"
  rm -f linux.html windows.html
  frozen "$seconds" "$zone" "$linux_build/orrel" "Mira Sol" linux.cap -KV "$game" \
    --map linux.html >/dev/null 2>&1
  frozen "$seconds" "$zone" timeout 120 "$root/tools/wine.sh" "$windows_build/orrel.exe" \
    "Mira Sol" windows.cap /kv "$game" --map windows.html >/dev/null 2>&1 || true
  if cmp linux.html windows.html; then
    echo "same map page of the $game game: clock $seconds, TZ=$zone"
  else
    failures=$((failures + 1))
    echo "FAILED: the $game game's map page"
  fi
done
[ "$failures" -eq 0 ]
