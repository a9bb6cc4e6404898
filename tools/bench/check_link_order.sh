#!/usr/bin/env bash
# Checks the release link order (cmake/release_link_order.txt) against what the linked program
# runs, in a second or two, so that the list cannot go stale unnoticed: the release build runs
# it after each link of the program (where valgrind is installed) and the benchmark prints its
# line. It runs a plain run of the sample game and one of the maximal game under callgrind, which
# names every function a run executes, and compares: each of the program's own or the C++
# library's functions that a run executes must be in the list, and each name in the list must
# still be in the program. (The C library's start-up and string functions are left out of the
# comparison: under valgrind the C library picks other variants for the processor valgrind
# shows it than for the real one, which tools/bench/link_order.sh traces natively.)
#
#   tools/bench/check_link_order.sh PROGRAM MAKE_SAMPLE ORDER_FILE WORK_DIRECTORY
#
# Prints one line, "link order: current (...)" or "link order: NOT current (...)", and writes it to
# WORK_DIRECTORY.txt too. It never fails on what it finds: a stale list costs memory, never
# correctness.
set -euo pipefail
program=$1
make_sample=$2
order=$3
work=$4
say() {
  echo "$1" | tee "$work.txt"
}
if ! command -v valgrind >/dev/null 2>&1; then
  say "link order: not checked (valgrind is not installed)"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work"
"$make_sample" "$work/sample" >/dev/null
"$make_sample" --maximal "$work/maximal" >/dev/null
trace() {
  local name=$1
  shift
  env -i valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --callgrind-out-file="$work/$name.callgrind" "$program" "$@" >/dev/null 2>"$work/$name.log" ||
    true
}
trace sample "Mira Sol" "$work/sample.cap" -KV "$work/sample"
trace maximal "Mira Sol" /dev/null -KV "$work/maximal"
nm --defined-only "$program" >"$work/symbols"
say "$(python3 - "$work" "$order" <<'PY'
import os, re, sys
work, order_path = sys.argv[1], sys.argv[2]
order_file = os.path.join(os.path.basename(os.path.dirname(order_path)), os.path.basename(order_path))
listed = [line.strip() for line in open(order_path) if line.strip()]
defined = {line.split()[-1] for line in open(f"{work}/symbols") if len(line.split()) >= 3}
executed = set()
for name in ("sample", "maximal"):
    try:
        for line in open(f"{work}/{name}.callgrind"):
            if line.startswith("fn="):
                executed.add(re.sub(r"'\d+$", "", line[3:].strip()))
    except OSError:
        print(f"link order: not checked (valgrind could not run the program; see {work}/{name}.log)")
        sys.exit(0)
# The program's own functions and the C++ library's: the names C++ mangles.
ours = {f for f in executed if f.startswith("_Z") and f in defined}
missing = sorted(ours - set(listed))
gone = [n for n in listed if n not in defined]
if not missing and not gone:
    print(f"link order: current ({len(ours)} C++ functions of the two runs, all in {order_file})")
else:
    parts = []
    if missing:
        parts.append(f"{len(missing)} of the functions a run executes are not in it, such as "
                     f"{missing[0]}")
    if gone:
        parts.append(f"{len(gone)} of its names are no longer in the program, such as {gone[0]}")
    print(f"link order: NOT current ({'; '.join(parts)}): tools/bench/link_order.sh writes "
          f"{order_file} anew")
PY
)"
