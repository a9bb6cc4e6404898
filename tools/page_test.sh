#!/usr/bin/env bash
# The map page in a real browser: tools/page/page_test.py drives headless Chromium through
# WebDriver (Debian's chromium, chromium-driver and python3-selenium, which tools/packages.txt
# lists) over the pages the programs of a build tree write (build/gcc unless given first; it
# builds nothing). Later arguments go to page_test.py: --pairs N, --screenshots DIR, --work DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/gcc
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  build=$1
  shift
fi
# Debian's selenium is installed for Debian's own interpreter, which may not be the first
# python3 on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" tools/page/page_test.py --orrel "$build/orrel" --make-sample "$build/orrel_make_sample" "$@"
