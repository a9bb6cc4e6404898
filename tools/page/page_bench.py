#!/usr/bin/python3
"""The map page's benchmark: for the sample and the maximal game, the page's size beside the
drawing's and the export's, and in headless Chromium (a 1280 x 800 window) the time from
navigation to the page's first interactive frame (its script run, the view fitted, the tools
shown and a frame drawn), the time of one course query (orrel.course over pairs drawn at
random with a fixed seed), and the time from a change of "you are here" to its three lists made.
Medians over several loads; prints a table.

  page_bench.py --orrel build/release/orrel --make-sample build/release/orrel_make_sample
                [--quick] [--work DIR]
"""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

TRADER = "Mira Sol"

# The time of one course query in milliseconds (the browser's clock is coarse, so queries are
# timed in runs): the mean over every pair asked `rounds` times, and the slowest pair's, each pair
# asked `rounds` times in a row.
TIME_COURSES = """
const [pairs, rounds] = arguments;
let hops = 0;
let slowest = 0;
for (const [from, to] of pairs) {
  const start = performance.now();
  for (let r = 0; r < rounds; ++r) {
    hops = Math.max(hops, orrel.course(from, to).length - 1);
  }
  slowest = Math.max(slowest, (performance.now() - start) / rounds);
}
const start = performance.now();
for (let r = 0; r < rounds; ++r) {
  for (const [from, to] of pairs) {
    orrel.course(from, to);
  }
}
return {mean: (performance.now() - start) / (rounds * pairs.length), slowest, hops};
"""


# The time from a change of "you are here" to its three lists made (the nearest ports, frontier
# sectors and trade pairs, in the page and laid out), in milliseconds: the mean and the slowest
# over the sectors given, each set once.
TIME_HERE = """
const sectors = arguments[0];
let total = 0;
let slowest = 0;
let entries = 0;
for (const sector of sectors) {
  const start = performance.now();
  orrel.setHere(sector);
  entries = Math.max(entries, document.querySelectorAll('ol.near > li').length);
  void document.getElementById('here-lists').offsetHeight;
  const took = performance.now() - start;
  total += took;
  slowest = Math.max(slowest, took);
}
orrel.setHere(null);
return {mean: total / sectors.length, slowest, entries};
"""


def make_page(args, work, maximal):
    name = "maximal" if maximal else "sample"
    directory = os.path.join(work, name)
    subprocess.run(
        [args.make_sample] + (["--maximal"] if maximal else []) + [directory],
        check=True, capture_output=True,
    )
    files = {kind: os.path.join(work, f"{name}.{kind}") for kind in ("html", "svg", "json")}
    for extra in (["--map", files["html"]], ["--map", files["svg"], "--json", files["json"]]):
        subprocess.run(
            [args.orrel, TRADER, os.path.join(work, f"{name}.cap"), "-KV", directory, "--quiet"]
            + extra,
            check=True, capture_output=True,
        )
    return name, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--orrel", required=True)
    parser.add_argument("--make-sample", required=True)
    parser.add_argument("--quick", action="store_true", help="two loads and few pairs")
    parser.add_argument("--work")
    args = parser.parse_args()
    loads = 2 if args.quick else 9
    pair_count, rounds = (50, 20) if args.quick else (1000, 200)
    rows = []
    with tempfile.TemporaryDirectory(prefix="orrel-page-bench-") as temporary:
        work = args.work or temporary
        os.makedirs(work, exist_ok=True)
        with Browser() as browser:
            for maximal in (False, True):
                name, files = make_page(args, work, maximal)
                sizes = {kind: os.path.getsize(path) for kind, path in files.items()}
                ready = []
                for _ in range(loads):
                    browser.open(files["html"])
                    ready.append(browser.driver.execute_script("return orrel.readyAt"))
                data = json.load(open(files["json"], encoding="utf-8"))
                known = sorted({e["sector"] for e in data["travelledSectors"]}
                               | {w for e in data["travelledSectors"] for w in e["warps"]
                                  if 1 <= w <= 1000})
                rng = random.Random(28)
                pairs = [(rng.choice(known), rng.choice(known)) for _ in range(pair_count)]
                timed = browser.driver.execute_script(TIME_COURSES, pairs, rounds)
                stands = [rng.choice(known) for _ in range(pair_count // 5)]
                here = browser.driver.execute_script(TIME_HERE, stands)
                errors = browser.console_errors()
                if errors:
                    raise SystemExit(f"console errors on the {name} page: {errors}")
                rows.append((name, sizes, statistics.median(ready), max(ready), timed, here))
    print("Map page in headless Chromium, 1280 x 800 "
          f"({loads} loads, {pair_count} course pairs x {rounds} rounds):")
    print(f"{'game':8} {'page':>10} {'svg':>10} {'export':>10} {'page/(svg+export)':>18} "
          f"{'ready ms':>9} {'(max)':>7} {'course ms':>10} {'(slowest)':>10} {'hops':>5} "
          f"{'here ms':>8} {'(slowest)':>10} {'listed':>7}")
    for name, sizes, ready, slowest_ready, timed, here in rows:
        ratio = sizes["html"] / (sizes["svg"] + sizes["json"])
        print(f"{name:8} {sizes['html']:>10,} {sizes['svg']:>10,} {sizes['json']:>10,} "
              f"{ratio:>18.3f} {ready:>9.0f} {slowest_ready:>7.0f} {timed['mean']:>10.4f} "
              f"{timed['slowest']:>10.4f} {timed['hops']:>5} {here['mean']:>8.2f} "
              f"{here['slowest']:>10.2f} {here['entries']:>7}")
    print("Goals: the maximal page ready within 1000 ms, a course within 20 ms, the three lists "
          "near \"you are here\" within 20 ms of its change, the page at most 1.5 times the "
          "drawing and the export.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
