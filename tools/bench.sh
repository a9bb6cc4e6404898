#!/usr/bin/env bash
# The benchmark: builds the release preset, then compares ORREL with the I/O floors (a program
# that makes only ORREL's reads and writes, or the same writes with the reads in blocks) on the
# maximal, the sample and the empty game, capture to a file and to /dev/null. Prints the median
# wall-time ratios per round and their spread, the exact peak memories, and how both grow.
# Arguments go to orrel_bench: --quick (a few rounds, to see that it works), --rounds N. It
# first says on one line whether the release link order is current (the release build checks
# it after each link: tools/bench/check_link_order.sh); a stale order is reported, never a
# failure. Last come the maximal game's figures against the goals, a line each.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
cmake --build --preset release --target orrel_bench >/dev/null
if [ -f build/release/link-order-check.txt ]; then
  cat build/release/link-order-check.txt
else
  echo "link order: not checked (the release build links without an order)"
fi
exec build/release/orrel_bench --work build/release/bench "$@" build/release/orrel \
  build/release/orrel_io_floor
