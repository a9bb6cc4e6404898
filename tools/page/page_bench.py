#!/usr/bin/python3
"""The map page's benchmark: for the sample and the maximal game, the page's size beside the
drawing's and the export's, and in headless Chromium (a 1280 x 800 window) the time from
navigation to the page's first interactive frame (its script run, the view fitted, the tools
shown and a frame drawn), the time of one zoom step and one pan step (from the step to its frame
drawn, at the fitted view and zoomed in where the labels show), the time of one course query
(orrel.course over pairs drawn at random with a fixed seed), and the time from a change of "you
are here" to its three lists made. Medians over several loads; prints a table.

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


# The time of zoom or pan steps in milliseconds, six zooming in by a quarter and six back out, or
# six panning 40 pixels one way and six back, over and over, from the fitted view zoomed by
# `zoom`: for each step, from its start in a
# frame's callback to the task after that frame's rendering on the page's thread (its script,
# style, layout and paint), with time between steps for the frame to be drawn; and, the steps
# taken one a frame, the time from one frame to the next (what the browser's drawing of each
# frame adds: headless Chromium draws in software).
TIME_STEPS = """
const [kind, zoom, count, done] = arguments;
orrel.fit();
orrel.zoomBy(zoom);
const work = [];
const frames = [];
const channel = new MessageChannel();
let start = 0;
let last = 0;
const move = (k) => {
  const back = Math.floor(k / 6) % 2 === 1;
  const steps = {
    zoom: () => orrel.zoomBy(back ? 0.8 : 1.25),
    pan: () => orrel.panBy(back ? -40 : 40, 0),
    wheel: () => orrel.wheel(back ? 0.8 : 1.25),
    drag: () => orrel.drag(back ? -40 : 40, 0),
  };
  steps[kind]();
};
channel.port1.onmessage = () => {
  work.push(performance.now() - start);
  if (work.length < count) setTimeout(() => requestAnimationFrame(step), 100);
  else requestAnimationFrame(everyFrame);
};
function step() {
  start = performance.now();
  move(work.length);
  channel.port2.postMessage(0);
}
function everyFrame(now) {
  if (last) frames.push(now - last);
  last = now;
  if (frames.length < count) { move(frames.length); requestAnimationFrame(everyFrame); }
  else done({work, frames});
}
requestAnimationFrame(() => requestAnimationFrame(step));
"""


def time_steps(browser, loads):
    """For each kind of step, the median and slowest of its work, and the median and slowest
    time between frames taken one step a frame, at the fitted view and zoomed in 6 times (where
    the sector numbers show on both games)."""
    browser.driver.set_script_timeout(300)
    found = {}
    for kind in ("zoom", "pan", "wheel", "drag"):
        work, frames = [], []
        for zoom in (1, 6):
            for _ in range(max(loads // 3, 1)):
                timed = browser.driver.execute_async_script(TIME_STEPS, kind, zoom, 30)
                work += timed["work"][2:]
                frames += timed["frames"][2:]
        found[kind] = (statistics.median(work), max(work), statistics.median(frames), max(frames))
    browser.driver.execute_script("orrel.fit()")
    return found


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
                steps = time_steps(browser, loads)
                stands = [rng.choice(known) for _ in range(pair_count // 5)]
                here = browser.driver.execute_script(TIME_HERE, stands)
                errors = browser.console_errors()
                if errors:
                    raise SystemExit(f"console errors on the {name} page: {errors}")
                rows.append((name, sizes, statistics.median(ready), max(ready), timed, here,
                             steps))
    print("Map page in headless Chromium, 1280 x 800 "
          f"({loads} loads, {pair_count} course pairs x {rounds} rounds):")
    print(f"{'game':8} {'page':>10} {'svg':>10} {'export':>10} {'page/(svg+export)':>18} "
          f"{'ready ms':>9} {'(max)':>7} {'course ms':>10} {'(slowest)':>10} {'hops':>5} "
          f"{'here ms':>8} {'(slowest)':>10} {'listed':>7}")
    for name, sizes, ready, slowest_ready, timed, here, _ in rows:
        ratio = sizes["html"] / (sizes["svg"] + sizes["json"])
        print(f"{name:8} {sizes['html']:>10,} {sizes['svg']:>10,} {sizes['json']:>10,} "
              f"{ratio:>18.3f} {ready:>9.0f} {slowest_ready:>7.0f} {timed['mean']:>10.4f} "
              f"{timed['slowest']:>10.4f} {timed['hops']:>5} {here['mean']:>8.2f} "
              f"{here['slowest']:>10.2f} {here['entries']:>7}")
    print("Zoom and pan steps, ms: each step's work on the page's thread (median, slowest), and "
          "the time from frame to frame stepping every frame (median, slowest). A key, a button, "
          "the wheel or a drag moves the picture drawn at once and draws the view anew as the "
          "steps pause; 'drawn' is that drawing anew, at each step:")
    kinds = (("wheel", "zoom"), ("drag", "pan"), ("zoom", "drawn zoom"), ("pan", "drawn pan"))
    print(f"{'game':8} " + " ".join(f"{label + ' ' + part:>16}" for _, label in kinds
                                    for part in ("step", "frame")))
    for name, *_, steps in rows:
        print(f"{name:8} " + " ".join(f"{steps[k][i]:>8.1f} ({steps[k][i + 1]:>5.1f})"
                                      for k, _ in kinds for i in (0, 2)))
    print("Goals: the maximal page ready within 500 ms, a zoom or pan step within 16 ms, a course "
          "within 20 ms, the three lists near \"you are here\" within 20 ms of its change, the page "
          "at most 1.5 times the drawing and the export.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
