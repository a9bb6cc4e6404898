#!/usr/bin/env bash
# Draws the pictures of the sample game's map that the documents show: the drawing
# (doc/sample-map.png, rendered by rsvg-convert from librsvg2-bin) and the page at 100% in
# headless Chromium with a course drawn (doc/sample-page.png). Both come from the package build's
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
# The page, at 100% in headless Chromium, with a course drawn (tools/page/page_screenshot.py).
frozen "$shown_moment" UTC0 build/package/orrel "Mira Sol" "$work/sample.cap" -KV "$work/sample" \
  --map "$work/map.html" >/dev/null
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" tools/page/page_screenshot.py "$work/map.html" 467 31 doc/sample-page.png
echo "doc/sample-page.png: $(wc -c <doc/sample-page.png) bytes"
