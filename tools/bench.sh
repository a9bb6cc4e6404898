#!/usr/bin/env bash
# The benchmark: builds the release preset, then compares ORREL with the I/O floors (a program
# that makes only ORREL's reads and writes, or the same writes with the reads in blocks) on the
# maximal, the sample and the empty game, capture to a file and to /dev/null. Prints the median
# wall-time ratios per round and their spread, the exact peak memories, and how both grow.
# Arguments go to orrel_bench: --quick (a few rounds, to see that it works), --rounds N. The
# quick run first says on one line whether the release link order is current
# (tools/bench/link_order.sh --check); a stale order is reported, never a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target orrel_bench >/dev/null
if [ "${1:-}" = --quick ]; then
  tools/bench/link_order.sh --check
fi
exec build/release/orrel_bench --work build/release/bench "$@" build/release/orrel \
  build/release/orrel_io_floor
