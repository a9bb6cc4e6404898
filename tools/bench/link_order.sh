#!/usr/bin/env bash
# Writes cmake/release_link_order.txt, the functions a run of the release program executes, in
# the order the release link places them: first those of plain runs, then those only a run
# with an export adds, then the other variants of the C library's string functions (it picks
# one for the processor it runs on). The kernel maps a program's text in 64 KiB windows
# around every page a run touches, so code that runs together, linked together, keeps most of
# the program's pages out of memory; the read-only data a plain run reads is listed first, for
# the same reason. Run this after a change that adds, renames or removes
# functions on a run's path; a stale list costs memory, never correctness.
#
#   tools/bench/link_order.sh     (a few minutes: every instruction of four runs is stepped)
#   tools/bench/link_order.sh --check
#
# --check changes nothing and prints one line: whether the list is current, that is, whether
# every function it names is still in the program and every function of the program's own and
# the C++ library's that a run on the sample or the maximal game executes is in it. The release
# build makes that check after each link (tools/bench/check_link_order.sh, in a second or two
# under valgrind), and the benchmark prints its line.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=false
if [ "${1:-}" = --check ]; then
  check=true
fi
cmake --preset release >/dev/null
cmake --build --preset release --target orrel orrel_code_tracer orrel_make_sample >/dev/null
build=build/release
work=$build/link-order
trace() {
  "$build/orrel_code_tracer" "$build/orrel" "$@"
}
if $check; then
  cmake --build --preset release --target orrel_link_order_check >/dev/null
  cat "$build/link-order-check.txt"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work"
"$build/orrel_make_sample" "$work/sample" >/dev/null
"$build/orrel_make_sample" --maximal "$work/maximal" >/dev/null
# The maximal game's run first: it executes nearly every function of a plain run, so the few
# that only a capture on disk adds come after them instead of splitting them across a window.
trace "Mira Sol" /dev/null -KV "$work/maximal" >"$work/plain.addresses"
trace "Mira Sol" "$work/sample.cap" -KV "$work/sample" >>"$work/plain.addresses"
trace "Mira Sol" "$work/sample.cap" -KV "$work/sample" --json "$work/sample.json" \
  >"$work/export.addresses"
nm -n -S --defined-only "$build/orrel" >"$work/symbols"
# The read-only data a plain run reads, from valgrind's record of every load (where valgrind is
# installed): listed first, so that the sections holding it are linked side by side at the start
# of the read-only data and the run maps fewer of its 64 KiB windows.
readelf -SW "$build/orrel" | sed -n 's/^ *\[ *[0-9]*\] \.rodata  *PROGBITS  *\([0-9a-f]*\) [0-9a-f]* \([0-9a-f]*\) .*/\1 \2/p' \
  >"$work/rodata"
: >"$work/data.trace"
if command -v valgrind >/dev/null 2>&1; then
  env -i valgrind --tool=lackey --trace-mem=yes --log-file="$work/data.trace" "$build/orrel" \
    "Mira Sol" /dev/null -KV "$work/maximal" >/dev/null 2>&1 || : >"$work/data.trace"
fi
python3 - "$work" >cmake/release_link_order.txt <<'PY'
import bisect, re, sys
work = sys.argv[1]
rodata = open(f"{work}/rodata").read().split()
low, high = (int(rodata[0], 16), int(rodata[0], 16) + int(rodata[1], 16)) if rodata else (0, 0)
data_starts, data_names = [], []
for line in open(f"{work}/symbols"):
    fields = line.split()
    if len(fields) == 4 and fields[2] in "rRvV" and low <= int(fields[0], 16) < high:
        data_starts.append(int(fields[0], 16))
        data_names.append((fields[3], int(fields[1], 16)))
data = []
for line in open(f"{work}/data.trace"):
    if line[:3] in (" L ", " M ", " S "):
        address = int(line[3:].split(",")[0], 16)
        k = bisect.bisect_right(data_starts, address) - 1
        if low <= address < high and k >= 0 and address < data_starts[k] + data_names[k][1]:
            if data_names[k][0] not in data:
                data.append(data_names[k][0])
starts, names = [], {}
for line in open(f"{work}/symbols"):
    fields = line.split()
    if len(fields) >= 3 and fields[-2] in "tTwWiI":
        address = int(fields[0], 16)
        if address not in names:
            starts.append(address)
            names[address] = []
        names[address].append(fields[-1])
def functions(path):
    found = []
    for line in open(path):
        k = bisect.bisect_right(starts, int(line, 16)) - 1
        if k >= 0 and starts[k] not in found:
            found.append(starts[k])
    return found
plain = functions(f"{work}/plain.addresses")
export = [f for f in functions(f"{work}/export.addresses") if f not in set(plain)]
listed = [n for f in plain + export for n in names[f]]
families = {m.group(1) for n in listed
            for m in [re.match(r"^(__[a-z0-9]+?_)(avx|evex|sse|ssse3|erms)", n)] if m}
seen = set(listed)
variants = [n for f in starts for n in names[f]
            if n not in seen and any(n.startswith(p) for p in families)]
print("\n".join(sorted(data, key=lambda n: data_starts[[m for m, _ in data_names].index(n)])
                + listed + variants))
PY
echo "cmake/release_link_order.txt: $(wc -l <cmake/release_link_order.txt) symbols"
