#!/usr/bin/env bash
# Runs a Windows program under wine in the project's own wine prefix (build/wine-prefix unless
# WINEPREFIX names another), making the prefix first when it does not exist yet, with wine's
# diagnostics off so that only the program's own output reaches its streams.
#   tools/wine.sh program.exe [arguments...]
#   tools/wine.sh --start-server [SECONDS] | --stop-server
# The server, once started, stays for SECONDS after its last program ends (without SECONDS,
# until --stop-server); it ends only this prefix's programs.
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
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
fi

case "${1:-}" in
  --start-server) exec wineserver "-p${2:-}" ;;
  --stop-server) exec wineserver -k ;;
esac
exec wine "$@"
