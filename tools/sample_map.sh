#!/usr/bin/env bash
# Draws the picture of the sample game's map that the README shows (doc/sample-map.png): the
# package build's sample tool and program (linked as usual, so that faketime can stop their
# clock: the release build is static) under a frozen clock (15:07:09 UTC on 5 January 2024), so
# the picture is the same every time, rendered by rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset package >/dev/null
cmake --build --preset package >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source tools/frozen_clock.sh
frozen 1704467229 UTC0 build/package/orrel_make_sample "$work/sample" >/dev/null
frozen 1704467229 UTC0 build/package/orrel "Mira Sol" "$work/sample.cap" -KV "$work/sample" --map "$work/map.svg" \
  >/dev/null
rsvg-convert -o doc/sample-map.png "$work/map.svg"
echo "doc/sample-map.png: $(wc -c <doc/sample-map.png) bytes"
