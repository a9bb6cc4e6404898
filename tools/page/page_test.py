#!/usr/bin/python3
"""The map page in a real browser: headless Chromium driven through WebDriver.

For the sample game and the maximal game (made by orrel_make_sample), the program writes the
page, the typed export and the static drawing; then, in a 1280 x 800 window, with the page
loaded from the disk:
  - no console error or warning, from loading to the last check;
  - the whole drawing inside the window once loaded, and again after zooming, panning and
    fitting with the keys and the buttons; without script, the whole static drawing shown;
  - the export the page reads is the one --json writes;
  - the search centres and rings a sector on the map and refuses one that is not;
  - for pairs of sectors drawn at random with a fixed seed (with pairs that have no course and
    pairs from a sector to itself), the course the page draws and lists, and the one
    orrel.course returns, are the one `orrel --course` prints; a few are asked through the
    fields and by a click and a shift-click;
  - a clicked sector's panel shows what the export holds of it;
  - the trade pairs are listed in the export's ranked order, and choosing one frames it;
  - the frontier switch highlights the export's frontier;
  - from sectors drawn at random with a fixed seed (as many as the pairs, and some travelled,
    avoided, never travelled or unknown), "you are here" lists the nearest ports (of a product
    and trade drawn too), frontier sectors and trade pairs that `orrel --ports-near`,
    `--frontier-near` and `--pairs-near` print, and an empty list says what the program's
    lines say; an entry's button plots the course from here to it, and the note under a course
    is the program's;
  - "you are here" is remembered for the game's page alone, starts the course, and is
    forgotten on request;
  - a page made with --changes, after the sample's files were edited, lists the lines the
    console prints in the tools column, rings the sectors they concern, and each entry goes to
    its sector; a page made without lists none.
Screenshots go to --screenshots when it is given. Prints one line a check and a closing
"N passed, N failed" line; exits 1 when a check failed.

  page_test.py --orrel build/gcc/orrel --make-sample build/gcc/orrel_make_sample [--pairs N]
               [--work DIR] [--screenshots DIR]
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import WINDOW, Browser  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

TRADER = "Mira Sol"
STATE_WORDS = {"bothWays": "both ways", "oneWay": "one way", "returnUnknown": "return unknown"}
MODE_WORDS = {"defensive": "Defensive", "toll": "Charge Toll", "offensive": "Offensive"}


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"ok      {what}")
        else:
            self.failed += 1
            print(f"FAILED  {what}" + (f": {detail}" if detail else ""))
        sys.stdout.flush()
        return ok

    def equal(self, got, expected, what):
        return self.check(got == expected, what, f"got {got!r}, expected {expected!r}")


def run(command):
    return subprocess.run(command, capture_output=True, text=True, check=False)


def make_game(args, work, maximal):
    name = "maximal" if maximal else "sample"
    directory = os.path.join(work, name)
    made = run([args.make_sample] + (["--maximal"] if maximal else []) + [directory])
    if made.returncode != 0:
        raise SystemExit(f"orrel_make_sample failed: {made.stderr}")
    outputs = {kind: os.path.join(work, f"{name}.{kind}") for kind in ("html", "json", "svg")}
    for extra in (["--map", outputs["html"], "--json", outputs["json"]], ["--map", outputs["svg"]]):
        done = run(
            [args.orrel, TRADER, os.path.join(work, f"{name}.cap"), "-KV", directory, "--quiet"]
            + extra
        )
        if done.returncode != 0:
            raise SystemExit(f"orrel failed on the {name} game: {done.stderr}")
    return name, directory, outputs


def program_course(args, directory, start, end):
    """The course `orrel --course` prints (--quiet: the sector numbers alone), [] for none."""
    done = run([args.orrel, TRADER, "--course", str(start), str(end), "-KV", directory, "--quiet"])
    if done.returncode == 1:
        return []
    if done.returncode != 0:
        raise RuntimeError(f"orrel --course {start} {end}: status {done.returncode}: {done.stderr}")
    return [int(word) for word in done.stdout.split()]


# Everything drawn inside the window: every sector's marker, and the drawing's frame too where the
# whole drawing shows (without script; the page's view leaves out the drawing's legend, which the
# tools column replaces).
DRAWING_INSIDE = """
const svg = document.querySelector('#map svg');
const width = window.innerWidth, height = window.innerHeight;
const boxes = [svg.querySelector(arguments[0] ? 'rect' : '#sectors').getBoundingClientRect()];
for (const g of svg.querySelectorAll('#sectors > g')) boxes.push(g.getBoundingClientRect());
const outside = boxes.filter((b) => b.left < -0.5 || b.top < -0.5 ||
                                    b.right > width + 0.5 || b.bottom > height + 0.5);
return {count: boxes.length, outside: outside.length, width, height,
        frame: boxes[0].toJSON()};
"""


def check_inside(checks, browser, what, window=WINDOW, whole=False):
    found = browser.driver.execute_script(DRAWING_INSIDE, whole)
    checks.check(
        found["outside"] == 0
        and found["count"] > 1
        and (found["width"], found["height"]) == window,
        f"{what}: the whole drawing ({found['count'] - 1} sectors) inside the "
        f"{window[0]} x {window[1]} window",
        json.dumps(found),
    )


def check_console(checks, browser, what):
    errors = browser.console_errors()
    checks.check(not errors, f"{what}: no console error", json.dumps(errors)[:2000])


# The view drawn has the map area's shape (once a resize has reached the page's script).
VIEW_FITS_AREA = """(() => {
  const box = document.querySelector('#map svg').viewBox.baseVal;
  const area = document.getElementById('map');
  return Math.abs(box.width / box.height - area.clientWidth / area.clientHeight) < 1e-6;
})()"""


def settle(browser):
    """Waits until the steps that move the picture have paused and it is drawn anew."""
    browser.wait_for("!document.body.dataset.moving")


def view_box(browser):
    """The view drawn, once the steps that move the picture have paused and it is drawn anew."""
    settle(browser)
    return browser.driver.execute_script(
        "return document.querySelector('#map svg').getAttribute('viewBox')"
    )


def check_view_controls(checks, browser, name):
    body = browser.driver.find_element(By.TAG_NAME, "body")
    fitted = view_box(browser)
    width = lambda: float(view_box(browser).split()[2])  # noqa: E731
    body.send_keys("+")
    checks.check(width() < float(fitted.split()[2]), f"{name}: '+' zooms in")
    body.send_keys(Keys.ARROW_RIGHT)
    after_pan = view_box(browser)
    body.send_keys(Keys.ARROW_LEFT)
    checks.check(after_pan != view_box(browser), f"{name}: the arrow keys pan")
    zoomed = width()
    body.send_keys("-")
    checks.check(width() > zoomed, f"{name}: '-' zooms out")
    area = browser.driver.find_element(By.ID, "map")
    before = view_box(browser)
    ActionChains(browser.driver).move_to_element(area).click_and_hold().move_by_offset(
        120, 60
    ).release().perform()
    checks.check(view_box(browser) != before, f"{name}: dragging pans")
    before = width()
    origin = ScrollOrigin.from_element(area)
    ActionChains(browser.driver).scroll_from_origin(origin, 0, -300).perform()
    checks.check(width() < before, f"{name}: the wheel zooms in")
    # A pinch of two fingers spreading from 100 to 300 pixels apart, and a touchpad's pinch (a
    # wheel with the control key).
    driver = browser.driver
    driver.execute_cdp_cmd(
        "Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2}
    )
    before = width()
    for kind, spread in [("touchStart", 50)] + [("touchMove", 50 + 20 * k) for k in range(1, 6)]:
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": 400 - spread, "y": 400, "id": 0}, {"x": 400 + spread, "y": 400, "id": 1}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    checks.check(2.9 < before / width() < 3.1, f"{name}: a pinch zooms", f"{before} to {width()}")
    before = width()
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": "mouseWheel", "x": 400, "y": 400, "deltaX": 0, "deltaY": -50, "modifiers": 2})
    checks.check(width() < before, f"{name}: a touchpad's pinch zooms")
    body.send_keys("f")
    checks.equal(view_box(browser), fitted, f"{name}: 'f' fits the map again")
    body.send_keys("+")
    browser.driver.find_element(By.ID, "fit").click()
    checks.equal(view_box(browser), fitted, f"{name}: the Fit button fits the map again")
    check_inside(checks, browser, f"{name}, fitted again")


# Every control of the tools named for a screen reader: a field by its label, a button by its
# text or its own label.
UNNAMED_CONTROLS = """
return [...document.querySelectorAll('#tools input, #tools button')].filter((control) =>
    !(control.getAttribute('aria-label') ||
      (control.tagName === 'BUTTON' ? control.textContent.trim()
                                    : [...control.labels].some((l) => l.textContent.trim()))))
    .map((control) => control.outerHTML);
"""


def check_search(checks, browser, name, data):
    driver = browser.driver
    checks.equal(driver.execute_script(UNNAMED_CONTROLS), [], f"{name}: every control is named")
    driver.find_element(By.TAG_NAME, "body").send_keys("/")
    checks.equal(driver.switch_to.active_element.get_attribute("id"), "search-sector",
                 f"{name}: '/' goes to the search box")
    markers = set(driver.execute_script(
        "return [...document.querySelectorAll('#sectors > g')].map((g) => Number(g.id.slice(1)))"
    ))
    present = sorted(markers)[len(markers) // 2]
    field = driver.find_element(By.ID, "search-sector")
    field.clear()
    field.send_keys(str(present), Keys.ENTER)
    answer = driver.find_element(By.ID, "search-answer").text
    placed = driver.execute_script(
        """
        const n = arguments[0];
        const dot = document.querySelector(`#s${n} circle.dot`).getBoundingClientRect();
        const area = document.getElementById('map').getBoundingClientRect();
        const ring = document.querySelector('#ring-layer .selected');
        return {dx: (dot.left + dot.right) / 2 - (area.left + area.right) / 2,
                dy: (dot.top + dot.bottom) / 2 - (area.top + area.bottom) / 2,
                ring: ring ? Number(ring.getAttribute('cx')) : null,
                cx: Number(document.querySelector(`#s${n} circle.dot`).getAttribute('cx')),
                panel: document.getElementById('panel').dataset.sector};
        """,
        present,
    )
    checks.check(
        answer == f"Sector {present}." and abs(placed["dx"]) < 1 and abs(placed["dy"]) < 1
        and placed["ring"] == placed["cx"] and placed["panel"] == str(present),
        f"{name}: searching for {present} centres it, selects it and opens its panel",
        json.dumps([answer, placed]),
    )
    absent = next((n for n in range(1, 1001) if n not in markers), None)
    for typed, expected in (
        [(str(absent), f"Sector {absent} is not on the map: the trader knows nothing of it.")]
        if absent is not None else []
    ) + [("1001", "Type a sector number, 1 to 1000."), ("12a", "Type a sector number, 1 to 1000.")]:
        before = view_box(browser)
        field.clear()
        field.send_keys(typed, Keys.ENTER)
        checks.check(
            driver.find_element(By.ID, "search-answer").text == expected
            and view_box(browser) == before,
            f"{name}: searching for {typed!r} says so and moves nothing",
            driver.find_element(By.ID, "search-answer").text,
        )
    return markers


def pairs_to_ask(data, markers, count, seed):
    """Pairs at random with a fixed seed: most between sectors on the map, some from sectors
    without known warps or into sectors the trader has never heard of, and a few from a sector to
    itself."""
    rng = random.Random(seed)
    on_map = sorted(markers)
    travelled = [entry["sector"] for entry in data["travelledSectors"]]
    untravelled = sorted(markers - set(travelled)) or on_map
    pairs = [(rng.choice(on_map), rng.choice(on_map)) for _ in range(count)]
    pairs += [(rng.choice(travelled), rng.choice(travelled)) for _ in range(count // 4)]
    pairs += [(rng.choice(untravelled), rng.choice(on_map)) for _ in range(10)]
    pairs += [(rng.choice(on_map), rng.randint(1, 1000)) for _ in range(10)]
    pairs += [(s, s) for s in rng.sample(on_map, 3)]
    # One warp on, and two: courses even where avoided sectors stop longer ones.
    warps = {e["sector"]: [w for w in e["warps"] if w in markers] for e in data["travelledSectors"]}
    starts = [s for s in travelled if warps[s]]
    for _ in range(20):
        start = rng.choice(starts)
        middle = rng.choice(warps[start])
        pairs.append((start, middle))
        if warps.get(middle):
            pairs.append((start, rng.choice(warps[middle])))
    avoided = data["avoidedSectors"]
    if avoided:
        pairs += [(rng.choice(avoided), rng.choice(on_map)) for _ in range(5)]
        pairs += [(rng.choice(on_map), rng.choice(avoided)) for _ in range(5)]
    return pairs


# Each pair asked through the course fields and the form's submission, then read back from what
# the page drew and listed, beside what orrel.course returns.
ASK_COURSES = """
const answers = [];
const form = document.getElementById('course');
for (const [from, to] of arguments[0]) {
  document.getElementById('course-from').value = String(from);
  document.getElementById('course-to').value = String(to);
  form.requestSubmit();
  const line = document.getElementById('course-line');
  answers.push({
    drawn: line ? line.dataset.sectors.split(' ').map(Number) : [],
    listed: [...document.querySelectorAll('#course-list li')].map(
        (li) => Number(li.dataset.sector)),
    text: document.getElementById('course-answer').textContent,
    returned: orrel.course(from, to),
  });
}
return answers;
"""


def course_text(way, start, end):
    if not way:
        return f"No known course from {start} to {end}."
    hops = len(way) - 1
    return f"{' > '.join(map(str, way))} ({hops} {'hop' if hops == 1 else 'hops'})"


def check_courses(checks, browser, args, name, directory, data, markers):
    pairs = pairs_to_ask(data, markers, args.pairs, seed=28)
    expected = [program_course(args, directory, a, b) for a, b in pairs]
    answers = browser.driver.execute_script(ASK_COURSES, pairs)
    wrong = []
    for (start, end), want, got in zip(pairs, expected, answers):
        if (
            got["returned"] != want
            or got["listed"] != want
            or (want and got["drawn"] != want)
            or got["text"] != course_text(want, start, end)
        ):
            wrong.append({"pair": [start, end], "program": want, "page": got})
    none = sum(1 for way in expected if not way)
    checks.check(
        not wrong,
        f"{name}: {len(pairs)} courses drawn, listed and returned by orrel.course as "
        f"`orrel --course` gives them ({len(pairs) - none} courses, up to "
        f"{max(len(w) - 1 for w in expected)} warps; {none} without a course)",
        json.dumps(wrong[:3]),
    )
    checks.check(none > 0 and none < len(pairs), f"{name}: the pairs include some without a course")

    # Through the fields, typed.
    driver = browser.driver
    start, end = next((p for p, way in zip(pairs, expected) if len(way) > 2), pairs[0])
    for field, value in (("course-from", start), ("course-to", end)):
        element = driver.find_element(By.ID, field)
        element.clear()
        element.send_keys(str(value))
    driver.find_element(By.CSS_SELECTOR, "#course button[type=submit]").click()
    want = program_course(args, directory, start, end)
    checks.equal(
        driver.find_element(By.ID, "course-answer").text,
        course_text(want, start, end),
        f"{name}: the course {start} to {end} typed into the fields",
    )
    # By a click on one sector and a shift-click on another.
    for sector, shift in ((end, False), (start, True)):
        driver.execute_script("orrel.focusSector(arguments[0])", sector)
        marker = driver.find_element(By.CSS_SELECTOR, f"#s{sector} circle.dot")
        actions = ActionChains(driver)
        if shift:
            actions.key_down(Keys.SHIFT).click(marker).key_up(Keys.SHIFT)
        else:
            actions.click(marker)
        actions.perform()
    want = program_course(args, directory, end, start)
    checks.equal(
        driver.find_element(By.ID, "course-answer").text,
        course_text(want, end, start),
        f"{name}: the course {end} to {start} by a click and a shift-click",
    )
    return (end, start)


def grouped(number):
    return f"{number:,}" if isinstance(number, int) else str(number)


def expected_panel(data, sector):
    travelled = {entry["sector"]: entry for entry in data["travelledSectors"]}
    facts = {"travelled": "yes" if sector in travelled else "no"}
    if sector in data["avoidedSectors"]:
        facts["avoided"] = "yes"
    if data["settings"].get("stardockSector") == sector:
        facts["stardock"] = "yes"
    for deployed in data["fighterScan"]["sectors"]:
        if deployed["sector"] == sector:
            text = f"{grouped(deployed['count'])} {deployed['owner']}"
            if "mode" in deployed:
                text += f", {MODE_WORDS[deployed['mode']]}"
            if "tolls" in deployed:
                text += f", tolls {grouped(deployed['tolls'])}"
            facts["fighters"] = text
    for laid in data["mineScan"]["sectors"]:
        if laid["sector"] == sector:
            facts["mines"] = f"{grouped(laid['count'])} {laid['owner']}"
    port = next((p for p in data["ports"] if p["sector"] == sector), None)
    rows = []
    if port:
        for k, product in enumerate(port["products"]):
            rows.append([str(k + 1), "buys" if product["trade"] == "buying" else "sells",
                         str(product["stock"]), f"{product['percentFull']}%"])
    out = None
    if sector in travelled:
        entry = travelled[sector]
        out = [[w, entry["warpStates"][k]] for k, w in enumerate(entry["warps"])]
    warps_in = {}
    for entry in data["travelledSectors"]:
        for k, warp in enumerate(entry["warps"]):
            if warp == sector and entry["sector"] not in warps_in:
                warps_in[entry["sector"]] = entry["warpStates"][k]
    return {"facts": facts, "port": rows, "out": out,
            "in": [[s, warps_in[s]] for s in sorted(warps_in)]}


READ_PANEL = """
const panel = document.getElementById('panel');
const facts = {};
for (const dd of panel.querySelectorAll('dd[data-field]')) facts[dd.dataset.field] = dd.textContent;
const rows = [...panel.querySelectorAll('table.port tr[data-product]')].map(
    (tr) => [...tr.children].map((cell) => cell.textContent));
const list = (field) => {
  const ul = panel.querySelector(`ul[data-field=${field}]`);
  return ul ? [...ul.querySelectorAll('li[data-sector]')].map(
      (li) => [Number(li.dataset.sector), li.dataset.state]) : null;
};
const words = [...panel.querySelectorAll('ul.warps li[data-sector]')].every(
    (li) => li.textContent.endsWith(arguments[0][li.dataset.state] || ''));
return {sector: panel.dataset.sector, title: panel.querySelector('h2').textContent,
        facts, port: rows, out: list('warpsOut'), in: list('warpsIn'), words};
"""


def check_panels(checks, browser, name, data, markers):
    chosen = set()
    for key in ("fighterScan", "mineScan"):
        chosen.update(d["sector"] for d in data[key]["sectors"][:3])
    chosen.update(p["sector"] for p in data["ports"][:4])
    chosen.update(data["avoidedSectors"][:2])
    if "stardockSector" in data["settings"]:
        chosen.add(data["settings"]["stardockSector"])
    chosen.update(sorted(markers - {e["sector"] for e in data["travelledSectors"]})[:2])
    chosen = sorted(s for s in chosen if s in markers)
    driver = browser.driver
    wrong = []
    for sector in chosen:
        driver.execute_script("orrel.focusSector(arguments[0])", sector)
        ActionChains(driver).click(
            driver.find_element(By.CSS_SELECTOR, f"#s{sector} circle.dot")
        ).perform()
        got = driver.execute_script(READ_PANEL, STATE_WORDS)
        want = expected_panel(data, sector)
        seen = {k: got[k] for k in ("facts", "port", "out", "in")}
        if got["sector"] != str(sector) or got["title"] != f"Sector {sector}" or seen != want \
                or not got["words"]:
            wrong.append({"sector": sector, "page": got, "export": want})
    checks.check(
        not wrong and len(chosen) >= 5,
        f"{name}: the panels of {len(chosen)} clicked sectors (ports, fighters, mines, avoided, "
        "StarDock, untravelled) show the export's figures",
        json.dumps(wrong[:2]),
    )


def pair_goods(data, pair):
    """What goes each way between a pair's ports, worked out from the export's stocks: for each
    product one sells and the other buys, the smaller of the two stocks (none below 0)."""
    stocks = {p["sector"]: [product["stock"] for product in p["products"]] for p in data["ports"]}
    first, second = pair["sectors"]

    def way(seller, buyer, sold):
        goods = [f"product {k + 1}, {grouped(max(0, min(stocks[seller][k], stocks[buyer][k])))}"
                 " units" for k in sold]
        return f"{seller} \u2192 {buyer}: {'; '.join(goods)}"

    return [way(first, second, pair["firstSells"]), way(second, first, pair["secondSells"])]


def neighbours(data, sectors):
    """The sectors and every sector a known warp joins them to, either way."""
    near = set(sectors)
    for entry in data["travelledSectors"]:
        if entry["sector"] in sectors:
            near.update(w for w in entry["warps"] if 1 <= w <= 1000)
        if any(w in sectors for w in entry["warps"]):
            near.add(entry["sector"])
    return near


# Which of the given sectors' markers stand wholly inside the map area.
INSIDE_MAP = """
const a = document.getElementById('map').getBoundingClientRect();
return arguments[0].filter((n) => {
  const g = document.getElementById(`s${n}`);
  if (!g) return true;
  const b = g.querySelector('circle.dot').getBoundingClientRect();
  return b.left >= a.left && b.right <= a.right && b.top >= a.top && b.bottom <= a.bottom;
});
"""


def check_pairs(checks, browser, name, data):
    driver = browser.driver
    listed = driver.execute_script(
        """return [...document.querySelectorAll('#pairs > li')].map((li) => [li.dataset.sectors,
               [...li.querySelectorAll('.goods li')].map((way) => way.textContent),
               li.querySelector('.volume').textContent])"""
    )
    ranked = sorted(data["tradePairs"], key=lambda p: p["rank"])
    checks.equal(
        listed,
        [[f"{p['sectors'][0]} {p['sectors'][1]}", pair_goods(data, p),
          f" volume {grouped(p['volume'])} units"] for p in ranked],
        f"{name}: the {len(ranked)} trade pairs listed in the export's ranked order, with the "
        "goods and units each way and the volume",
    )
    checks.equal(
        [p["rank"] for p in ranked], list(range(1, len(ranked) + 1)), f"{name}: ranks 1 to N"
    )
    if ranked:
        first, second = ranked[0]["sectors"]
        driver.find_element(By.CSS_SELECTOR, "#pairs > li button").click()
        near = sorted(neighbours(data, {first, second}))
        seen = driver.execute_script(
            "return [document.querySelectorAll('#map .chosen-pair').length, "
            "document.querySelectorAll('#ring-layer .pair-end').length, "
            "document.querySelector('#pairs > li button').getAttribute('aria-pressed')]"
        )
        outside = [n for n in near if n not in driver.execute_script(INSIDE_MAP, near)]
        checks.check(
            seen == [1, 2, "true"] and not outside,
            f"{name}: choosing the first pair marks it and frames both ends with their "
            f"{len(near) - 2} neighbours",
            json.dumps([seen, outside]),
        )


def check_exploration(checks, browser, name, data):
    driver = browser.driver
    exploration = data["exploration"]
    checks.equal(
        [
            driver.find_element(By.ID, "explored-travelled").text,
            driver.find_element(By.ID, "explored-ends").text,
            driver.find_element(By.ID, "frontier-count").text,
        ],
        [grouped(exploration["travelled"]), grouped(exploration["knownOnlyAsWarpEnd"]),
         grouped(len(exploration["frontier"]))],
        f"{name}: the exploration counts",
    )
    driver.find_element(By.ID, "frontier-switch").click()
    lit = driver.execute_script(
        """
        if (!document.querySelector('#map svg').classList.contains('show-frontier')) return null;
        return [...document.querySelectorAll('#sectors > g.frontier')].map(
            (g) => Number(g.id.slice(1)));
        """
    )
    checks.equal(lit, exploration["frontier"], f"{name}: the switch highlights the frontier")
    driver.find_element(By.ID, "frontier-switch").click()


# The marks of the drawing, each with what draws it, and the page's own marks with what shows
# them while they are there: the legend names each one drawn.
DRAWING_MARKS = {
    "travelled": "#sectors > g.travelled", "far": "#sectors > g.far",
    "known": "#sectors > g.known", "port": "#sectors > g.port", "dock": "#sectors > g.dock",
    "avoided": "#sectors .avoid", "fighters-personal": "#sectors .fig.fp",
    "fighters-corp": "#sectors .fig.fc", "mines-personal": "#sectors .mine.mp",
    "mines-corp": "#sectors .mine.mc",
    "warp": "#warps line.warp:not(.oneway):not(.unknown):not(.pair)",
    "oneway": "#warps line.oneway", "unknown": "#warps line.unknown", "pair": "#warps line.pair",
}
PAGE_MARKS = {
    "selected": "#ring-layer .selected", "course": "#course-line",
    "course-from": "#ring-layer .from", "course-to": "#ring-layer .to",
    "chosen-pair": "#warps .chosen-pair", "frontier": "svg.show-frontier .frontier",
    "overview": "#overview:not([hidden])",
}
MARKS_SHOWN = """
const svg = document.querySelector('#map svg');
return Object.entries(arguments[0]).filter(([mark, selector]) =>
    document.querySelector(`#map ${selector}`) || document.querySelector(selector)).map(([m]) => m);
"""

# What the page marks now: the selected sectors, the rings, the course, the chosen pairs, the
# panel's sector and the course's fields.
SELECTION = """
const panel = document.getElementById('panel');
const line = document.getElementById('course-line');
return {selected: [...document.querySelectorAll('#sectors > g.chosen')].map((g) => Number(g.id.slice(1))),
        rings: [...document.querySelectorAll('#ring-layer circle')].map((c) => c.getAttribute('class')).sort(),
        course: line ? line.dataset.sectors : null,
        pairs: document.querySelectorAll('#map .chosen-pair').length,
        panel: panel.hidden ? null : Number(panel.dataset.sector),
        from: document.getElementById('course-from').value,
        to: document.getElementById('course-to').value};
"""

# Each label of the drawing shown exactly when it stands LEGIBLE px high or more on the screen,
# and the smallest marker and badge on the screen.
DETAIL = """
const legible = arguments[0];
const wrong = [];
let shown = 0;
for (const text of document.querySelectorAll('#map svg text.num, #map svg text.trade, #map svg text.title, #map svg text.stamp')) {
  const size = text.getScreenCTM().a * parseFloat(getComputedStyle(text).fontSize);
  const drawn = getComputedStyle(text).display !== 'none';
  shown += drawn ? 1 : 0;
  if (drawn !== (size >= legible)) wrong.push([text.textContent, size, drawn]);
}
const radius = (selector) => Math.min(...[...document.querySelectorAll(selector)].map(
    (e) => e.getBoundingClientRect().width / 2));
return {wrong: wrong.slice(0, 5), wrongCount: wrong.length, shown, scale: orrel.view().scale,
        marker: radius('#sectors circle.dot'), badge: radius('#sectors .fig, #sectors .mine')};
"""

# Each legend picture's look as the map draws it: its first shape's fill and outline, in grey.
LEGEND_LOOKS = """
const grey = (colour) => {
  const m = colour.match(/[0-9.]+/g);
  if (!m || colour.startsWith('url')) return colour.startsWith('url') ? 'pattern' : 'none';
  return Math.round((0.299 * m[0] + 0.587 * m[1] + 0.114 * m[2]) / 32);
};
const looks = {};
for (const item of document.querySelectorAll('#legend-marks li[data-mark]')) {
  const shape = item.querySelector('.dot, path, line, polyline, .ring, .avoid');
  const box = item.querySelector('.mark').getBoundingClientRect();
  const style = shape ? getComputedStyle(shape) : null;
  looks[item.dataset.mark] = {
    words: item.textContent.trim(), width: box.width, height: box.height,
    fontSize: parseFloat(getComputedStyle(item).fontSize),
    rgb: style ? [style.fill, style.stroke] : [],
    grey: style ? [grey(style.fill), grey(style.stroke), style.strokeWidth, style.strokeDasharray] : [],
  };
}
const ring = getComputedStyle(document.querySelector('#legend-marks [data-mark=selected] .ring'));
const dot = getComputedStyle(document.querySelector('#legend-marks [data-mark=selected] .dot'));
looks.selectedColours = [ring.stroke, dot.fill];
return looks;
"""


def rgb(colour):
    return [float(v) for v in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3]]


def check_detail_and_legend(checks, browser, name, data):
    driver = browser.driver
    driver.execute_script("orrel.fit()")
    levels = []
    for zoom in (1, 1.9, 2.3, 2.8, 100):
        driver.execute_script("orrel.fit(); orrel.zoomBy(arguments[0])", zoom)
        levels.append(driver.execute_script(DETAIL, 9))
    checks.check(
        all(level["wrongCount"] == 0 for level in levels)
        and levels[0]["shown"] == 0 and levels[-1]["shown"] > 0,
        f"{name}: labels drawn exactly where they stand 9 px high or more (none at fit; "
        f"{', '.join(str(level['shown']) for level in levels)} shown as the view zooms in)",
        json.dumps(levels),
    )
    fitted = levels[0]
    checks.check(
        fitted["marker"] >= 3.4 and fitted["badge"] >= 3.4,
        f"{name}: at fit every marker and badge stays in sight (radius {fitted['marker']:.1f} "
        f"px, badge {fitted['badge']:.1f} px)",
    )
    drawn = driver.execute_script(MARKS_SHOWN, DRAWING_MARKS)
    looks = driver.execute_script(LEGEND_LOOKS)
    listed = set(looks) - {"selectedColours"}
    checks.check(
        set(drawn) <= listed and not (set(DRAWING_MARKS) - set(drawn)) & listed
        and all(looks[m]["width"] > 10 and looks[m]["words"] and looks[m]["fontSize"] >= 11
                for m in listed),
        f"{name}: the legend names each of the {len(drawn)} kinds of mark drawn, and no other, "
        "each with its picture, in words at 11 px or more",
        json.dumps([drawn, sorted(listed)]),
    )
    kinds = [m for m in ("travelled", "far", "known", "port", "dock") if m in listed]
    badges = [m for m in ("fighters-personal", "fighters-corp") if m in listed]
    mines_ = [m for m in ("mines-personal", "mines-corp") if m in listed]
    seen = [tuple(map(str, looks[m]["grey"])) for m in kinds]
    checks.check(
        len(set(seen)) == len(seen)
        and len({tuple(map(str, looks[m]["grey"])) for m in badges}) == len(badges)
        and len({tuple(map(str, looks[m]["grey"])) for m in mines_}) == len(mines_),
        f"{name}: the kinds of sector ({', '.join(kinds)}) and of deployment told apart in grey",
        json.dumps({m: looks[m]["grey"] for m in kinds + badges + mines_}),
    )
    others = [c for m in listed if m not in ("selected", "overview") for c in looks[m]["rgb"]
              if c.startswith("rgb")]
    nearest = min(
        (sum((a - b) ** 2 for a, b in zip(rgb(mine), rgb(other))) ** 0.5
         for mine in looks["selectedColours"] for other in others), default=999)
    checks.check(
        nearest >= 80,
        f"{name}: the selection's colours stand apart from the StarDock's and every other mark's "
        f"(nearest {nearest:.0f} apart in RGB)",
        json.dumps([looks["selectedColours"], looks.get("dock")]),
    )
    driver.execute_script("orrel.fit()")
    return set(drawn)


def selection(browser):
    return browser.driver.execute_script(SELECTION)


def check_selection(checks, browser, name, data, markers):
    driver = browser.driver
    body = driver.find_element(By.TAG_NAME, "body")
    driver.execute_script("orrel.fit(); orrel.clearSelection()")
    travelled = {e["sector"]: e for e in data["travelledSectors"]}
    first = next(s for s in sorted(travelled) if s in markers
                 and any(w in markers and w != s for w in travelled[s]["warps"]))
    second = next(w for w in travelled[first]["warps"] if w in markers and w != first)
    field = driver.find_element(By.ID, "search-sector")
    field.clear()
    field.send_keys(str(first), Keys.ENTER)
    after_search = selection(browser)
    ActionChains(driver).click(
        driver.find_element(By.CSS_SELECTOR, f"#s{second} circle.dot")).perform()
    after_click = selection(browser)
    checks.check(
        after_search["selected"] == [first] and after_search["rings"] == ["ring selected"]
        and after_search["panel"] == first
        and after_click["selected"] == [second] and after_click["rings"] == ["ring selected"]
        and after_click["panel"] == second and after_click["from"] == str(second),
        f"{name}: a click on {second} replaces the search's selection of {first}",
        json.dumps([after_search, after_click]),
    )
    driver.execute_script("orrel.plotCourse(arguments[0], arguments[1])", first, second)
    plotted = selection(browser)
    checks.check(
        plotted["selected"] == [] and plotted["course"] == f"{first} {second}"
        and plotted["rings"] == ["ring from", "ring to"] and plotted["panel"] is None,
        f"{name}: a course replaces the selected sector", json.dumps(plotted),
    )
    marks = {"selected", "course", "course-from", "course-to"}
    if data["tradePairs"]:
        driver.find_element(By.CSS_SELECTOR, "#pairs > li button").click()
        chosen = selection(browser)
        checks.check(
            chosen["course"] is None and chosen["pairs"] == 1
            and chosen["rings"] == ["ring pair-end", "ring pair-end"],
            f"{name}: a trade pair replaces the course", json.dumps(chosen),
        )
        marks.add("chosen-pair")
        driver.execute_script("orrel.plotCourse(arguments[0], arguments[1])", first, second)
        checks.equal(selection(browser)["pairs"], 0, f"{name}: a course replaces the trade pair")
    driver.execute_script("orrel.search(String(arguments[0]))", first)
    body.send_keys(Keys.ESCAPE)
    cleared = selection(browser)
    checks.check(
        cleared["selected"] == [] and cleared["rings"] == [] and cleared["course"] is None
        and cleared["pairs"] == 0 and cleared["panel"] is None
        and driver.find_element(By.ID, "search-answer").text == "",
        f"{name}: Esc clears the selection, the course and the pair", json.dumps(cleared),
    )
    driver.execute_script("orrel.plotCourse(arguments[0], arguments[1])", first, second)
    driver.find_element(By.ID, "course-clear").click()
    emptied = selection(browser)
    checks.check(
        emptied["course"] is None and emptied["rings"] == [] and emptied["from"] == ""
        and emptied["to"] == "" and driver.find_element(By.ID, "course-list").text == "",
        f"{name}: Clear removes the course and empties its fields", json.dumps(emptied),
    )
    return marks


def drawing_x(driver):
    return driver.execute_script("return orrel.view().drawing.x")


def drawing_y(driver):
    return driver.execute_script("return orrel.view().drawing.y")


def check_zoom_and_overview(checks, browser, name):
    driver = browser.driver
    body = driver.find_element(By.TAG_NAME, "body")
    driver.execute_script("orrel.fit(); orrel.clearSelection()")
    fitted = driver.execute_script("return orrel.view()")
    hidden_at_fit = driver.execute_script("return document.getElementById('overview').hidden")
    for _ in range(40):
        body.send_keys("+")
    settle(browser)
    largest = driver.execute_script(
        "const t = document.querySelector('#map svg text.num');"
        "return [orrel.view().scale, t.getScreenCTM().a * parseFloat(getComputedStyle(t).fontSize)]")
    body.send_keys("+")
    settle(browser)
    checks.check(
        36 <= largest[1] <= 41 and driver.execute_script("return orrel.view().scale") == largest[0],
        f"{name}: zooming in stops where a sector number stands {largest[1]:.1f} px high",
    )
    overview = driver.find_element(By.ID, "overview")
    shown = overview.is_displayed()
    box = driver.execute_script(
        "const c = document.getElementById('overview-map').getBoundingClientRect();"
        "const v = document.getElementById('overview-view').getBoundingClientRect();"
        "const m = document.getElementById('map').getBoundingClientRect();"
        "return {c: c.toJSON(), v: v.toJSON(), m: m.toJSON()}")
    # The view's mark centred on the view's centre, in proportion to the map area where it is
    # large enough to be drawn so; a press on the overview moves the view to the point pressed.
    scale = box["c"]["width"] / (2 * (fitted["x"] - drawing_x(driver)))  # pixels per unit
    mark_centre = ((box["v"]["left"] + box["v"]["right"]) / 2 - box["c"]["left"],
                   (box["v"]["top"] + box["v"]["bottom"]) / 2 - box["c"]["top"])
    at = driver.execute_script("return orrel.view()")
    centred = (abs(mark_centre[0] / scale - at["x"]) < 2 / scale
               and abs(mark_centre[1] / scale - at["y"] + drawing_y(driver)) < 2 / scale)
    aspect = (box["v"]["width"] / box["v"]["height"]) / (box["m"]["width"] / box["m"]["height"])
    proportioned = box["v"]["width"] < 30 or 0.95 < aspect < 1.05
    canvas = driver.find_element(By.ID, "overview-map")
    ActionChains(driver).move_to_element_with_offset(canvas, -box["c"]["width"] / 4,
                                                     box["c"]["height"] / 4).click().perform()
    moved = driver.execute_script("return orrel.view()")
    want = (drawing_x(driver) + box["c"]["width"] / 4 / scale,
            drawing_y(driver) + 3 * box["c"]["height"] / 4 / scale)
    checks.check(
        hidden_at_fit and shown and centred and proportioned
        and abs(moved["x"] - want[0]) < 2 / scale and abs(moved["y"] - want[1]) < 2 / scale
        and selection(browser)["selected"] == [],
        f"{name}: zoomed in, the overview marks the view, and a click on it moves the view there",
        json.dumps([hidden_at_fit, shown, centred, aspect, moved, want]),
    )
    for _ in range(40):
        body.send_keys("-")
    settle(browser)
    smallest = driver.execute_script("return orrel.view()")
    checks.check(
        abs(smallest["scale"] - fitted["scale"] / 2) < 1e-9 and
        not overview.is_displayed(),
        f"{name}: zooming out stops at half the fitted view, the overview hidden",
        json.dumps([smallest, fitted]),
    )
    driver.execute_script("orrel.fit()")


def check_deployments(checks, browser, name, data, window):
    driver = browser.driver
    browser.wait_for("document.body.dataset.listed === 'true'")
    rows = driver.execute_script(
        "return ['fighter-deployments', 'mine-deployments'].map((id) => [...document"
        ".querySelectorAll(`#${id} tbody tr`)].map((tr) => [...tr.children].map((td) => td.textContent)))")
    fighters = [[str(f["sector"]), grouped(f["count"]), f["owner"],
                 MODE_WORDS[f["mode"]] if "mode" in f else ""] for f in data["fighterScan"]["sectors"]]
    mines = [[str(m["sector"]), grouped(m["count"]), m["owner"]]
             for m in data["mineScan"]["sectors"]]
    checks.equal(rows, [fighters, mines],
                 f"{name}: the deployments listed: {len(fighters)} of fighters, {len(mines)} of "
                 "mines, with their counts, owners and modes")
    if not fighters:
        return
    driver.execute_script("orrel.fit(); orrel.clearSelection()")
    sector = int(fighters[-1][0])
    link = driver.find_element(By.CSS_SELECTOR, f"#fighter-deployments tbody tr:last-child button")
    driver.execute_script("arguments[0].scrollIntoView({block: 'nearest'})", link)
    link.click()
    seen = driver.execute_script(
        """
        const tools = document.getElementById('tools').getBoundingClientRect();
        const inside = (e) => { const b = e.getBoundingClientRect();
          return b.top >= Math.max(tools.top, 0) - 1 && b.bottom <= Math.min(tools.bottom, innerHeight) + 1
              && b.height > 0; };
        const panel = document.getElementById('panel');
        return [Number(panel.dataset.sector), inside(panel.querySelector('h2')),
                inside(panel.querySelector('dl'))];
        """)
    centred = driver.execute_script(INSIDE_MAP, [sector])
    checks.check(
        seen == [sector, True, True] and centred == [sector]
        and selection(browser)["selected"] == [sector],
        f"{name}: following a deployment's link selects {sector}, shows it on the map, and its "
        "panel's heading and facts come into view",
        json.dumps(seen),
    )


# ---- From where the trader stands ------------------------------------------------------------

PRODUCT_CHOICES = [("any", None)] + [(str(p), t) for p in (1, 2, 3) for t in ("buys", "sells")]


def program_near(args, directory, question):
    """A near question's list as `orrel` prints it with --quiet: each line's numbers (hops and
    sectors), [] with the line that says nothing was found, and the hint line's text."""
    done = run([args.orrel, TRADER, "-KV", directory, "--quiet"] + question)
    if done.returncode != 0:
        raise RuntimeError(f"orrel {' '.join(question)}: status {done.returncode}: {done.stderr}")
    hint = done.stderr.removeprefix("** HINT ** ").rstrip("\r\n")
    lines = done.stdout.splitlines()
    if len(lines) == 1 and lines[0].startswith("No "):
        return [], lines[0], hint
    return lines, "", hint


def near_ports_expected(lines):
    return [[int(line[0:3]), int(line[4:8]), line[9:12]] for line in lines]


def near_frontier_expected(lines):
    return [[int(line[0:3]), int(line[4:8]), int(line[9:13])] for line in lines]


def near_pairs_expected(lines):
    return [[int(line[0:3]), int(line[4:8]), int(line[9:13]), int(line[21:25])] for line in lines]


# Chooses the product and the trade (none: either) of the ports near "you are here", as a
# player does with the two fields; both scripts below begin with it.
CHOOSE_PRODUCT = """
const chooseProduct = (product, trade) => {
  const productField = document.getElementById('near-product');
  productField.value = product;
  productField.dispatchEvent(new Event('change'));
  if (trade) {
    const tradeField = document.getElementById('near-trade');
    tradeField.value = trade;
    tradeField.dispatchEvent(new Event('change'));
  }
};
"""

# Sets "you are here" through the field and its form, chooses the ports' product and trade, and
# reads the three lists back from what the page shows.
ASK_NEAR = CHOOSE_PRODUCT + """
const answers = [];
const form = document.getElementById('here');
const read = (kind, fields) => {
  const none = document.getElementById(`near-${kind}-none`);
  return {
    entries: [...document.querySelectorAll(`#near-${kind} > li`)].map((li) => fields(li)),
    nothing: none.hidden ? '' : none.querySelector('.nothing').textContent,
    why: none.hidden ? '' : none.querySelector('.why').textContent,
  };
};
for (const [sector, product, trade] of arguments[0]) {
  document.getElementById('here-sector').value = String(sector);
  form.requestSubmit();
  chooseProduct(product, trade);
  answers.push({
    ports: read('ports', (li) => [Number(li.dataset.hops), Number(li.dataset.sector),
                                  li.dataset.trade]),
    frontier: read('frontier', (li) => [Number(li.dataset.hops), Number(li.dataset.sector),
                                        Number(li.dataset.from)]),
    pairs: read('pairs', (li) => [Number(li.dataset.hops)].concat(
        li.dataset.sectors.split(' ').map(Number), [Number(li.dataset.rank)])),
  });
}
return answers;
"""


def sectors_to_stand_in(data, markers, count, seed):
    """Sectors at random with a fixed seed: most on the map, some travelled, avoided or never
    travelled, some the trader knows nothing of."""
    rng = random.Random(seed)
    on_map = sorted(markers)
    travelled = [entry["sector"] for entry in data["travelledSectors"]]
    untravelled = sorted(markers - set(travelled)) or on_map
    chosen = [rng.choice(on_map) for _ in range(count)]
    chosen += [rng.choice(travelled) for _ in range(count // 4)]
    chosen += [rng.choice(untravelled) for _ in range(5)]
    chosen += [rng.randint(1, 1000) for _ in range(5)]
    if data["avoidedSectors"]:
        chosen += [rng.choice(data["avoidedSectors"]) for _ in range(5)]
    return [(sector,) + rng.choice(PRODUCT_CHOICES) for sector in chosen]


def check_near(checks, browser, args, name, directory, data, markers):
    asked = sectors_to_stand_in(data, markers, args.pairs, seed=35)
    expected = []
    for sector, product, trade in asked:
        narrowing = [] if trade is None else [f"--{trade}", product]
        ports = program_near(args, directory, ["--ports-near", str(sector)] + narrowing)
        frontier = program_near(args, directory, ["--frontier-near", str(sector)])
        pairs = program_near(args, directory, ["--pairs-near", str(sector)])
        expected.append({
            "ports": {"entries": near_ports_expected(ports[0]), "nothing": ports[1],
                      "why": ports[2]},
            "frontier": {"entries": near_frontier_expected(frontier[0]), "nothing": frontier[1],
                         "why": frontier[2]},
            "pairs": {"entries": near_pairs_expected(pairs[0]), "nothing": pairs[1],
                      "why": pairs[2]},
        })
    answers = browser.driver.execute_script(
        ASK_NEAR, [[s, p, t] for s, p, t in asked])
    wrong = [{"asked": a, "program": want, "page": got}
             for a, want, got in zip(asked, expected, answers) if want != got]
    found = {kind: sum(1 for want in expected if want[kind]["entries"])
             for kind in ("ports", "frontier", "pairs")}
    checks.check(
        not wrong,
        f"{name}: from {len(asked)} sectors, the nearest ports (of a product and trade chosen at "
        f"random), frontier sectors and trade pairs the page lists, and why a list is empty, "
        f"are those `orrel --ports-near`, `--frontier-near` and `--pairs-near` print (lists "
        f"found: {found['ports']} ports, {found['frontier']} frontiers, {found['pairs']} pairs)",
        json.dumps(wrong[:2]),
    )
    return asked, expected


def program_course_words(args, directory, start, end):
    """What `orrel --course` says beyond the course, without --quiet: the note after a course
    that goes round avoided sectors, or the hint of why there is none ("" for neither)."""
    done = run([args.orrel, TRADER, "-KV", directory, "--course", str(start), str(end)])
    if done.returncode == 1:
        return done.stderr.split("** HINT ** ", 1)[1].rstrip("\r\n")
    last = done.stdout.splitlines()[-1]
    return last if last.startswith("the shortest known way") else ""


# Each entry's course button, and the course the page then draws, from the first entries.
PLOT_FROM_LISTS = CHOOSE_PRODUCT + """
const [sector, product, trade] = arguments[0];
orrel.setHere(sector);
chooseProduct(product, trade);
const plotted = [];
for (const kind of ['ports', 'frontier', 'pairs']) {
  const button = document.querySelector(`#near-${kind} > li button.plot`);
  if (button) {
    button.click();
    const line = document.getElementById('course-line');
    plotted.push([kind, line ? line.dataset.sectors.split(' ').map(Number) : []]);
  }
}
return plotted;
"""


def check_near_courses(checks, browser, args, name, directory, asked, expected, pairs):
    """Each list's first entry plots the course from here to it; the course's note and why
    there is none are the command line's."""
    driver = browser.driver
    wrong = []
    for (sector, product, trade), want in list(zip(asked, expected))[:10]:
        for kind, way in driver.execute_script(PLOT_FROM_LISTS, [sector, product, trade]):
            if not want[kind]["entries"]:
                wrong.append({"here": sector, "kind": kind, "page": way, "program": "none"})
                continue
            entry = want[kind]["entries"][0]
            end = entry[1]
            if kind == "pairs" and len(program_course(args, directory, sector, end)) != entry[0] + 1:
                end = entry[2]  # the pair's nearer end is its second
            if way != program_course(args, directory, sector, end):
                wrong.append({"here": sector, "kind": kind, "page": way, "end": end})
    checks.check(not wrong, f"{name}: an entry's course button plots the course from here to it",
                 json.dumps(wrong[:3]))
    notes = driver.execute_script("""
        return arguments[0].map(([from, to]) => {
          orrel.plotCourse(from, to);
          return document.getElementById('course-note').textContent;
        });""", pairs)
    want = [program_course_words(args, directory, a, b) for a, b in pairs]
    wrong = [{"pair": p, "page": got, "program": w} for p, got, w in zip(pairs, notes, want)
             if got != w]
    checks.check(
        not wrong,
        f"{name}: for {len(pairs)} courses, the note under the course ({sum(1 for w in want if w)}"
        " notes: detours and why there is none) says what `orrel --course` says",
        json.dumps(wrong[:3]),
    )


def check_here_remembered(checks, outputs):
    """"You are here" outlives a reload, belongs to its game alone, and is forgotten on
    request; it starts the course."""
    read = ("return [document.getElementById('here-sector').value, "
            "document.getElementById('course-from').value, orrel.here(), "
            "document.getElementById('here-lists').hidden]")
    with Browser() as browser:
        driver = browser.driver
        browser.open(outputs["sample"]["html"])
        checks.equal(driver.execute_script(read), ["", "", None, True],
                     "here: a page opened the first time knows no \"you are here\"")
        field = driver.find_element(By.ID, "here-sector")
        field.send_keys("12", Keys.ENTER)
        checks.equal(driver.execute_script(read), ["12", "12", 12, False],
                     "here: typed, it starts the course and shows the lists")
        driver.find_element(By.ID, "course-clear").click()
        to = driver.find_element(By.ID, "course-to")
        to.send_keys("14", Keys.ENTER)
        checks.check(driver.find_element(By.ID, "course-answer").text.startswith("12 > 11 > "),
                     "here: an empty \"from\" plots the course from here",
                     driver.find_element(By.ID, "course-answer").text)
        browser.open(outputs["sample"]["html"])
        checks.equal(driver.execute_script(read), ["12", "12", 12, False],
                     "here: remembered when the page is opened again")
        browser.open(outputs["maximal"]["html"])
        checks.equal(driver.execute_script(read), ["", "", None, True],
                     "here: another game's page does not share it")
        driver.execute_script("orrel.setHere(7)")
        browser.open(outputs["sample"]["html"])
        checks.equal(driver.execute_script(read)[2], 12, "here: each game keeps its own")
        driver.find_element(By.ID, "here-forget").click()
        checks.equal(driver.execute_script(read), ["", "", None, True], "here: forgotten")
        browser.open(outputs["sample"]["html"])
        checks.equal(driver.execute_script(read)[2], None,
                     "here: forgotten when the page is opened again")
        browser.open(outputs["maximal"]["html"])
        checks.equal(driver.execute_script(read)[2], 7, "here: the other game's still there")
        check_console(checks, browser, "here")


def check_behaviours(checks, browser, name, data, markers, window):
    """The reading checks, in one window size."""
    drawn = guarded(checks, f"{name}: detail", lambda: check_detail_and_legend(
        checks, browser, name, data)) or set()
    marks = guarded(checks, f"{name}: selection", lambda: check_selection(
        checks, browser, name, data, markers)) or set()
    guarded(checks, f"{name}: zoom", lambda: check_zoom_and_overview(checks, browser, name))
    guarded(checks, f"{name}: pairs", lambda: check_pairs(checks, browser, name, data))
    guarded(checks, f"{name}: deployments",
            lambda: check_deployments(checks, browser, name, data, window))
    marks |= {"overview"}
    if data["exploration"]["frontier"]:
        marks.add("frontier")
    listed = set(browser.driver.execute_script(
        "return [...document.querySelectorAll('#legend-marks li')].map((li) => li.dataset.mark)"))
    checks.check(marks <= listed, f"{name}: the legend names the page's own marks shown "
                 f"({', '.join(sorted(marks))})", json.dumps(sorted(marks - listed)))
    return drawn


def check_policy(checks, browser, name):
    driver = browser.driver
    policy = driver.execute_script(
        "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
    directives = dict(part.strip().split(" ", 1) for part in policy.split(";"))
    hashes_only = all(all(word.startswith("'sha256-") for word in directives[d].split())
                      for d in ("script-src", "style-src"))
    checks.check(
        directives.get("default-src") == "'none'" and hashes_only
        and directives.get("base-uri") == "'none'" and directives.get("form-action") == "'none'",
        f"{name}: the page's policy fetches nothing and runs only its own script and styles",
        policy,
    )
    violations = browser.policy_violations()
    checks.equal(violations, [], f"{name}: no report of the policy refusing anything, from "
                 "loading to the last check")
    # The policy in force: a script put into the page does not run, and is reported.
    ran = driver.execute_script(
        "const s = document.createElement('script'); s.textContent = 'window.injected = 1';"
        "document.body.appendChild(s); return window.injected === 1")
    browser.wait_for("window.policyViolations.length > 0", 5)
    reported = browser.policy_violations()
    checks.check(not ran and [v["directive"] for v in reported] == ["script-src-elem"],
                 f"{name}: a script put into the page is refused and reported", json.dumps(reported))
    browser.console_errors()  # that refusal's own console line


def check_without_script(checks, args, outputs, name):
    with Browser() as browser:
        browser.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        browser.driver.get("file://" + os.path.abspath(outputs["html"]))
        # The checks' own scripts, once the page has loaded without its own.
        browser.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        checks.check(
            browser.driver.execute_script("return window.orrel === undefined")
            and not browser.driver.find_element(By.ID, "tools").is_displayed(),
            f"{name}, without script: the page's script did not run and the tools stay hidden",
        )
        check_inside(checks, browser, f"{name}, without script", whole=True)
        if args.screenshots:
            browser.screenshot(os.path.join(args.screenshots, f"{name}-without-script.png"))


def put_word(path, offset, value):
    """Writes one little-endian 16-bit word of a game file."""
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write((value & 0xFFFF).to_bytes(2, "little"))


# KVDATA.DAT: sector s is the stream's record 151 + s, of 126 bytes; its fighters' word at 104.
def sector_word_offset(sector, field):
    return (151 + sector) * 126 + field


def check_changes(checks, args, work):
    directory = os.path.join(work, "changes-game")
    made = run([args.make_sample, directory])
    if made.returncode != 0:
        raise SystemExit(f"orrel_make_sample failed: {made.stderr}")
    earlier = os.path.join(work, "earlier.json")
    page = os.path.join(work, "changes.html")
    base = [args.orrel, TRADER, os.path.join(work, "changes.cap"), "-KV", directory, "--quiet"]
    checks.equal(run(base + ["--json", earlier]).returncode, 0, "changes: the earlier export")
    # Sector 3's fighters cut to 1000, sector 97's gone.
    data_file = os.path.join(directory, "KVDATA.DAT")
    put_word(data_file, sector_word_offset(3, 104), 1000)
    put_word(data_file, sector_word_offset(97, 104), 0)
    done = run(base + ["--map", page, "--changes", earlier])
    checks.equal(done.returncode, 0, "changes: the run with --map and --changes")
    printed = done.stdout.splitlines()
    with Browser() as browser:
        browser.open(page)
        driver = browser.driver
        check_console(checks, browser, "changes: loading")
        shown = driver.execute_script(
            """const list = document.getElementById('changes');
            return [list.hidden, [...document.querySelectorAll('#change-list > li')].map((li) => {
              const link = li.querySelector('button[data-link]');
              return [li.textContent, link ? Number(link.dataset.link) : 0]; })]""")
        checks.equal(shown, [False, [[line, int(line.split()[1]) if line.split()[1].isdigit()
                                      else 0] for line in printed]],
                     "changes: the tools list the lines the console printed, each with a "
                     "link to its sector")
        rings = driver.execute_script(
            """return [...document.querySelectorAll('#ring-layer circle.changed')].map((c) =>
              [...document.querySelectorAll('#sectors > g')].find((g) => {
                const d = g.querySelector('circle.dot');
                return d && d.getAttribute('cx') === c.getAttribute('cx')
                    && d.getAttribute('cy') === c.getAttribute('cy'); }).id).sort()""")
        checks.equal(rings, ["s3", "s97"], "changes: the sectors of the changes are ringed")
        legend = driver.execute_script(
            "return [...document.querySelectorAll('#legend-marks li')].map((li) => li.dataset.mark)")
        checks.check("changed" in legend, "changes: the legend names the changed sectors' ring")
        driver.execute_script("orrel.fit(); document.getElementById('changes').scrollIntoView()")
        if args.screenshots:
            browser.screenshot(os.path.join(args.screenshots, "sample-changes-listed.png"))
        link = driver.find_element(By.CSS_SELECTOR, "#change-list li:nth-child(2) button")
        driver.execute_script("arguments[0].scrollIntoView({block: 'nearest'})", link)
        link.click()
        checks.check(selection(browser)["selected"] == [97]
                     and driver.execute_script(INSIDE_MAP, [97]) == [97],
                     "changes: following an entry selects its sector and shows it on the map",
                     json.dumps(selection(browser)))
        if args.screenshots:
            browser.screenshot(os.path.join(args.screenshots, "sample-changes-followed.png"))
        check_console(checks, browser, "changes: using")


def guarded(checks, what, action):
    """Runs one group of checks; one that cannot run at all fails, and the others still run."""
    try:
        return action()
    except Exception:
        checks.check(False, f"{what}: the checks ran", traceback.format_exc())
        return None


NARROW = (700, 900)


def check_game(checks, args, work, maximal):
    name, directory, outputs = make_game(args, work, maximal)
    with open(outputs["json"], encoding="utf-8") as f:
        data = json.load(f)
    shot = (lambda browser, label: browser.screenshot(  # noqa: E731
        os.path.join(args.screenshots, f"{name}-{label}.png"))) if args.screenshots else (
        lambda browser, label: None)
    with Browser() as browser:
        browser.watch_policy()
        browser.open(outputs["html"])
        check_console(checks, browser, f"{name}: loading")
        check_inside(checks, browser, f"{name}, loaded")
        checks.check(
            browser.driver.execute_script("return orrel.export") == data,
            f"{name}: the page reads the export --json writes",
        )
        shot(browser, "fitted")
        # A window of another shape (the tools go below the map): the map fits it again.
        browser.resize(NARROW)
        guarded(checks, f"{name}: resized", lambda: browser.wait_for(
            "document.querySelector('#sectors').getBoundingClientRect().right <= 700"))
        check_inside(checks, browser, f"{name}, in a narrow window", NARROW)
        browser.resize(WINDOW)
        guarded(checks, f"{name}: resized back", lambda: browser.wait_for(VIEW_FITS_AREA))
        guarded(checks, f"{name}: view", lambda: check_view_controls(checks, browser, name))
        markers = guarded(checks, f"{name}: search",
                          lambda: check_search(checks, browser, name, data))
        shot(browser, "found")
        if markers:
            last = guarded(checks, f"{name}: courses", lambda: check_courses(
                checks, browser, args, name, directory, data, markers))
            if last:
                browser.driver.execute_script("orrel.plotCourse(arguments[0], arguments[1])", *last)
                shot(browser, "course")
            guarded(checks, f"{name}: panels",
                    lambda: check_panels(checks, browser, name, data, markers))
            near = guarded(checks, f"{name}: near", lambda: check_near(
                checks, browser, args, name, directory, data, markers))
            if near:
                guarded(checks, f"{name}: near courses", lambda: check_near_courses(
                    checks, browser, args, name, directory, *near,
                    pairs_to_ask(data, markers, 40, seed=35)))
                shot(browser, "near")
                browser.driver.execute_script("orrel.setHere(null); orrel.clearSelection()")
            for window in (WINDOW, NARROW):
                browser.resize(window)
                browser.wait_for(f"document.getElementById('map').clientWidth <= {window[0]}")
                check_behaviours(checks, browser, f"{name} at {window[0]} x {window[1]}", data,
                                 markers, window)
            if args.screenshots:
                browser.driver.execute_script("orrel.fit(); orrel.search('%d')" % sorted(markers)[0])
                shot(browser, "narrow")
            browser.resize(WINDOW)
        guarded(checks, f"{name}: exploration",
                lambda: check_exploration(checks, browser, name, data))
        checks.check(browser.driver.execute_script(
            "return document.getElementById('changes').hidden"),
            f"{name}: a page made without --changes lists no changes")
        check_console(checks, browser, f"{name}: using")
        guarded(checks, f"{name}: policy", lambda: check_policy(checks, browser, name))
    guarded(checks, f"{name}: without script",
            lambda: check_without_script(checks, args, outputs, name))
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--orrel", required=True)
    parser.add_argument("--make-sample", required=True)
    parser.add_argument("--pairs", type=int, default=100)
    parser.add_argument("--work")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="orrel-page-") as temporary:
        work = args.work or temporary
        os.makedirs(work, exist_ok=True)
        if args.screenshots:
            os.makedirs(args.screenshots, exist_ok=True)
        outputs = {}
        for maximal in (False, True):
            try:
                outputs["maximal" if maximal else "sample"] = check_game(
                    checks, args, work, maximal)
            except Exception:  # a check that could not run at all fails
                checks.check(False, f"{'maximal' if maximal else 'sample'}: the checks ran",
                             traceback.format_exc())
        if len(outputs) == 2:
            guarded(checks, "here", lambda: check_here_remembered(checks, outputs))
        guarded(checks, "changes", lambda: check_changes(checks, args, work))
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
