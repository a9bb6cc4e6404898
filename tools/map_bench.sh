#!/usr/bin/env bash
# The map's benchmark: builds the release preset, then measures a run with --map beside a run
# without it on the sample and the maximal game (paired medians) and lays the same graphs out
# with Graphviz's sfdp where it is installed (a reference only), counting crossings and warps
# under markers for both. Arguments go to orrel_map_bench: --quick, --pairs N.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target orrel orrel_map_bench >/dev/null
exec build/release/orrel_map_bench --work build/release/map-bench "$@" build/release/orrel
