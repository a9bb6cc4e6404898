#!/usr/bin/env bash
# Runs a Windows program under wine in the project's own wine prefix (build/wine-prefix unless
# WINEPREFIX names another), with wine's diagnostics off so that only the program's own output
# reaches its streams.
#   tools/wine.sh program.exe [arguments...]
#   tools/wine.sh --start-server [SECONDS]    the server stays SECONDS after its last program
#                                             ends; without SECONDS, until --stop-server
#   tools/wine.sh --stop-server               ends the server and this prefix's programs only
# The prefix is made on first use. A new server's background programs (services, devices) are
# started here with their streams on /dev/null: started by a test's program they would keep the
# test's output pipe open, and the test runner would wait for them forever.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/wine-prefix}"
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer prompt on the prefix's first start.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
      wineserver -w 9>&-
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Starts a server that stays the given time ("" = for good) unless one runs for the prefix
# already (wineserver then exits with 2), and brings up its background programs, before any
# program of a test can be the server's first. One caller at a time.
start_server() {
  (
    flock 9
    # The lock is not handed on: the server and its programs outlive this call.
    if wineserver "-p$1" </dev/null >/dev/null 2>&1 9>&-; then
      wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$WINEPREFIX.lock"
}

case "${1:-}" in
  --start-server)
    start_server "${2:-}"
    exit 0
    ;;
  --stop-server) exec wineserver -k ;;
esac
start_server 60
exec wine "$@"
