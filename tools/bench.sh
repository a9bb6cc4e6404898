#!/usr/bin/env bash
# The benchmark: builds the release preset, then compares ORREL with the I/O floor (a program
# that makes only ORREL's reads and writes) on the maximal and the sample game, capture to a
# file and to /dev/null. Prints the median wall-time ratio per pair, its spread and both peak
# memories. Arguments go to orrel_bench: --quick (a few pairs, to see that it works), --pairs N.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target orrel_bench >/dev/null
exec build/release/orrel_bench --work build/release/bench "$@" build/release/orrel \
  build/release/orrel_io_floor
