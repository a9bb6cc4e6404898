#!/usr/bin/env bash
# Writes cmake/release_link_order.txt, the functions a run of the release program executes, in
# the order the release link places them: first those of plain runs, then those only a run
# with an export adds, then the other variants of the C library's string functions (it picks
# one for the processor it runs on). The kernel maps a program's text in 64 KiB windows
# around every page a run touches, so code that runs together, linked together, keeps most of
# the program's pages out of memory. Run this after a change that adds, renames or removes
# functions on a run's path; a stale list costs memory, never correctness.
#
#   tools/bench/link_order.sh     (a few minutes: every instruction of four runs is stepped)
#   tools/bench/link_order.sh --check
#
# --check changes nothing and prints one line: whether the list is current, that is, whether
# every function it names is still in the program and every function a run on the sample game
# executes is in it (the benchmark's quick step prints that line). It fails only when it cannot
# tell.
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
  work=$build/link-order-check
  rm -rf "$work"
  mkdir -p "$work"
  "$build/orrel_make_sample" "$work/sample" >/dev/null
  trace "Mira Sol" "$work/sample.cap" -KV "$work/sample" >"$work/plain.addresses"
  nm -n -S --defined-only "$build/orrel" >"$work/symbols"
  python3 - "$work" cmake/release_link_order.txt <<'PY'
import bisect, sys
work, listing = sys.argv[1], sys.argv[2]
starts, names, every, count, local = [], {}, set(), {}, set()
for line in open(f"{work}/symbols"):
    fields = line.split()
    if len(fields) >= 3:
        every.add(fields[-1])
        count[fields[-1]] = count.get(fields[-1], 0) + 1
        if fields[-2] == "t" and not fields[-1].startswith("_Z"):
            local.add(fields[-1])
    if len(fields) >= 3 and fields[-2] in "tTwWiI":
        address = int(fields[0], 16)
        if address not in names:
            starts.append(address)
            names[address] = []
        names[address].append(fields[-1])
listed = [n for n in open(listing).read().split() if n]
gone = [n for n in listed if n not in every]
known = set(listed)
run = set()
for line in open(f"{work}/plain.addresses"):
    k = bisect.bisect_right(starts, int(line, 16)) - 1
    if k >= 0:
        run.add(starts[k])
# A C library's file-local helper is left out: its name may stand more than once, so the list
# cannot place it, and whether a run reaches it can depend on the build it was traced in.
unlisted = [f for f in run if not any(n in known for n in names[f])
            and any(count[n] == 1 and n not in local for n in names[f])]
if not gone and not unlisted:
    print(f"link order: current ({len(listed)} functions listed, every one a sample run "
          f"executes among them)")
else:
    print(f"link order: NOT current ({len(gone)} of {len(listed)} listed functions are gone, "
          f"{len(unlisted)} that a sample run executes are unlisted); "
          f"tools/bench/link_order.sh writes it anew")
PY
  exit 0
fi
rm -rf "$work"
mkdir -p "$work"
"$build/orrel_make_sample" "$work/sample" >/dev/null
"$build/orrel_make_sample" --maximal "$work/maximal" >/dev/null
trace "Mira Sol" "$work/sample.cap" -KV "$work/sample" >"$work/plain.addresses"
trace "Mira Sol" /dev/null -KV "$work/maximal" >>"$work/plain.addresses"
trace "Mira Sol" "$work/sample.cap" -KV "$work/sample" --json "$work/sample.json" \
  >"$work/export.addresses"
nm -n -S --defined-only "$build/orrel" >"$work/symbols"
python3 - "$work" >cmake/release_link_order.txt <<'PY'
import bisect, re, sys
work = sys.argv[1]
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
print("\n".join(listed + variants))
PY
echo "cmake/release_link_order.txt: $(wc -l <cmake/release_link_order.txt) symbols"
