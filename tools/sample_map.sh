#!/usr/bin/env bash
# Draws the pictures of the map that the documents show: the sample's drawing
# (doc/sample-map.png, rendered by rsvg-convert from librsvg2-bin) and the page at 100% in
# headless Chromium: the sample's with a course drawn (doc/sample-page.png), fitted
# (doc/sample-page-fitted.png) and in a narrow window (doc/sample-page-narrow.png), and the
# maximal game's fitted (doc/maximal-page-fitted.png). All come from the package build's
# sample tool and program (linked as usual, so that faketime can stop their clock: the release
# build is static) under the frozen clock of the documents (shown_moment), so the pictures are
# the same every time.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset package >/dev/null
cmake --build --preset package >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source tools/frozen_clock.sh
frozen "$shown_moment" UTC0 build/package/orrel_make_sample "$work/sample" >/dev/null
frozen "$shown_moment" UTC0 build/package/orrel "Mira Sol" "$work/sample.cap" -KV "$work/sample" --map "$work/map.svg" \
  >/dev/null
rsvg-convert -o doc/sample-map.png "$work/map.svg"
echo "doc/sample-map.png: $(wc -c <doc/sample-map.png) bytes"
# The page at 100% in headless Chromium (tools/page/page_screenshot.py): the sample's fitted to
# a 1280 x 800 window, with a course drawn, and in a narrow window with a sector selected; the
# maximal game's fitted.
frozen "$shown_moment" UTC0 build/package/orrel "Mira Sol" "$work/sample.cap" -KV "$work/sample" \
  --map "$work/map.html" >/dev/null
frozen "$shown_moment" UTC0 build/package/orrel_make_sample --maximal "$work/maximal" >/dev/null
frozen "$shown_moment" UTC0 build/package/orrel "Mira Sol" "$work/maximal.cap" -KV "$work/maximal" \
  --map "$work/maximal.html" >/dev/null
python=/usr/bin/python3
[ -x "$python" ] || python=python3
shoot() {
  "$python" tools/page/page_screenshot.py "$@"
  echo "$2: $(wc -c <"$2") bytes"
}
shoot "$work/map.html" doc/sample-page.png --course 467 31
shoot "$work/map.html" doc/sample-page-fitted.png
shoot "$work/map.html" doc/sample-page-narrow.png --window 700 900 --select 467
shoot "$work/maximal.html" doc/maximal-page-fitted.png
