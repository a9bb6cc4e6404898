#!/usr/bin/env bash
# The map's benchmark: builds the release preset, then measures a run with --map beside a run
# without it on the sample and the maximal game (paired medians) and lays the same graphs out
# with Graphviz's sfdp where it is installed (a reference only), counting crossings and warps
# under markers for both; then the map page (tools/page/page_bench.py): its size beside the
# drawing's and the export's, and in headless Chromium the time to its first interactive frame
# and of a course query, where Chromium and its driver are installed. Arguments go to both:
# --quick; --pairs N to orrel_map_bench alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target orrel orrel_make_sample orrel_map_bench >/dev/null
build/release/orrel_map_bench --work build/release/map-bench "$@" build/release/orrel
echo
quick=()
for argument in "$@"; do
  [ "$argument" = --quick ] && quick=(--quick)
done
# Debian's selenium is installed for Debian's own interpreter.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if command -v chromium >/dev/null && command -v chromedriver >/dev/null &&
  "$python" -c 'import selenium' 2>/dev/null; then
  "$python" tools/page/page_bench.py --orrel build/release/orrel \
    --make-sample build/release/orrel_make_sample --work build/release/page-bench "${quick[@]}"
else
  echo "The map page's timings need chromium, chromedriver and python3-selenium (tools/install_packages.sh test)."
fi
