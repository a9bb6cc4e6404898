#!/usr/bin/env bash
# Whole runs of the Windows program under wine in the DOS code pages 437 and 850 (wine takes the
# code page from the locale it is started in, made here from the system's locale sources so
# that the arguments arrive as UTF-8 in both), its console sent to files: every console line is
# in that code page, "?" standing for a character it lacks, while the files keep every character
# of their names. The game is the sample with its trader renamed "Mïra Sol" (ï is 0x8B in both
# code pages); the directory is "køb-café" (ø is 0x9B in 850 and missing from 437, é is 0x82 in
# both), the capture "out-ø.cap".
#   tools/windows_code_page_runs.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# Exits 77 (skipped) when the Linux build, which makes the sample game, or localedef is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
windows_build="$(cd "$1" && pwd)"
linux_build="$2"

if [ ! -x "$linux_build/orrel_make_sample" ]; then
  echo "skipped: $linux_build/orrel_make_sample is missing (build the gcc preset first)"
  exit 77
fi
linux_build="$(cd "$linux_build" && pwd)"
if ! command -v localedef >/dev/null || [ ! -d /usr/share/i18n/locales ]; then
  echo "skipped: localedef or the locale sources are missing"
  exit 77
fi

# The version the banner shows, as the build wrote it from the project's version.
version=$(sed -n 's/.*kVersionText = "\(.*\)";.*/\1/p' "$windows_build/generated/run/version.h")
if [ -z "$version" ]; then
  echo "FAILED: no version in $windows_build/generated/run/version.h"
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir locales
for locale in en_US de_DE; do
  localedef -i "$locale" -f UTF-8 "locales/$locale.UTF-8"
done
export LOCPATH="$work/locales"
"$linux_build/orrel_make_sample" sample >/dev/null
directory="k$(printf '\xc3\xb8')b-caf$(printf '\xc3\xa9')"
mv sample "$directory"
# The trader's name, a length byte and eight letters, with its i made the code page's ï.
offset=$(grep -obUa "Mira Sol" "$directory/KVDATA.DAT" | head -n 1 | cut -d: -f1)
printf '\x8b' | dd of="$directory/KVDATA.DAT" bs=1 seek=$((offset + 1)) conv=notrunc status=none

"$root/tools/wine.sh" --start-server 60 || true

# The console bytes a run must give, from printf formats: %s is the directory as shown.
expected_done() {  # expected_done SHOWN_DIRECTORY SHOWN_CAPTURE
  printf '\r\n\n                Welcome to\r\n          ORREL\r\n               Version %s\r\n\r\n' "$version"
  printf 'Searching for user "M\x8bra Sol" ...\r\n'
  for name in KVDATA.DAT SHIPFILE.DAT ALIENS.DAT KVCORP.DAT AVOIDS.DAT TRAVELS.DAT; do
    printf 'Reading %s\\%s\r\n' "$1" "$name"
  done
  printf 'Player #7, corp #2\r\nWriting %s\r\nDone.\r\n' "$2"
}

failures=0
check() {  # check LABEL EXPECTED_FILE ACTUAL_FILE
  if cmp -s "$2" "$3"; then
    echo "same bytes: $1"
  else
    failures=$((failures + 1))
    echo "FAILED: $1"
    diff <(od -c "$2") <(od -c "$3") || true
  fi
}

# locale, the code page's name, the directory and the capture as the console shows them
for run in "en_US.UTF-8 437 K?B-CAF$(printf '\x82') out-?.cap" \
           "de_DE.UTF-8 850 K$(printf '\x9b')B-CAF$(printf '\x82') out-$(printf '\x9b').cap"; do
  read -r locale page shown_directory shown_capture <<<"$run"
  capture="out-$(printf '\xc3\xb8').cap"
  rm -f -- "$capture"
  LC_ALL="$locale" NO_COLOR= timeout 60 "$root/tools/wine.sh" "$windows_build/orrel.exe" \
    "M$(printf '\xc3\xaf')ra Sol" "$capture" /kv "$directory" >found.out 2>found.err </dev/null || true
  expected_done "$shown_directory" "$shown_capture" >expected.out
  check "code page $page, the trader found" expected.out found.out
  check "code page $page, nothing on standard error" /dev/null found.err
  if [ -s "$capture" ]; then
    echo "the capture keeps its name: code page $page"
  else
    failures=$((failures + 1))
    echo "FAILED: no capture named $capture in code page $page"
  fi

  # A name with a character missing from the code page (Cyrillic), and one that 437 lacks and
  # 850 has: each finds no trader, and standard error shows it in the code page.
  for typed in "$(printf '\xd0\x9c\xd0\xb8\xd1\x80\xd0\xb0') Sol" "S$(printf '\xc3\xb8')ren Sol"; do
    LC_ALL="$locale" NO_COLOR= timeout 60 "$root/tools/wine.sh" "$windows_build/orrel.exe" \
      "$typed" none.cap /kv "$directory" >none.out 2>none.err </dev/null || true
    case "$typed:$page" in
      S*:850) shown="S$(printf '\x9b')ren Sol" ;;
      S*) shown="S?ren Sol" ;;
      *) shown="???? Sol" ;;
    esac
    printf '** ERROR ** Did not find match for user name "%s".\r\n' "$shown" >expected.err
    message_size=$(wc -c <expected.err)
    head -c "$message_size" none.err >none.message
    check "code page $page, no trader for \"$typed\"" expected.err none.message
    # Then one hint line, the stored names nearest first ("Mïra Sol", in the code page too).
    tail -c +$((message_size + 1)) none.err >none.hint
    if [ "$(wc -l <none.hint)" -eq 1 ] && LC_ALL=C grep -q "^\*\* HINT \*\* The nearest names in \
the game: \"M$(printf '\x8b')ra Sol\", .*; --traders lists them all\.$(printf '\r')\$" none.hint; then
      echo "the hint names the nearest trader: code page $page, \"$typed\""
    else
      failures=$((failures + 1))
      echo "FAILED: the hint for \"$typed\" in code page $page"
      od -c none.hint
    fi
  done
done
# The export and the map name the trader as the console and the search do: a name stored with
# 850's ø (0x9B, the cent sign in 437), found in code page 850, is "Møra Sol" in both, and the
# export's typedName is the name as typed.
cp -r "$directory" oslo
printf '\x9b' | dd of=oslo/KVDATA.DAT bs=1 seek=$((offset + 1)) conv=notrunc status=none
named="M$(printf '\xc3\xb8')ra Sol"
rm -f named.json named.svg
LC_ALL=de_DE.UTF-8 NO_COLOR= timeout 60 "$root/tools/wine.sh" "$windows_build/orrel.exe" \
  "$named" named.cap /kv oslo --json named.json --map named.svg >named.out 2>named.err </dev/null || true
if python3 -c 'import json, sys; t = json.load(open("named.json", encoding="utf-8"))["trader"]
sys.exit(0 if t["typedName"] == t["storedName"] == sys.argv[1] else 1)' "$named" &&
   grep -qF "$named</text>" named.svg; then
  echo "the export and the map name the trader as the console does: code page 850"
else
  failures=$((failures + 1))
  echo "FAILED: the export or the map names the trader otherwise in code page 850"
  cat named.out named.err
  grep -a -o '"trader": {[^}]*}' named.json || true
  grep -a -o '<text[^>]*>[^<]*ra Sol</text>' named.svg || true
fi
[ "$failures" -eq 0 ]
