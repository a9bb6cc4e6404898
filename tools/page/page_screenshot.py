#!/usr/bin/python3
"""Takes a screenshot of a map page in headless Chromium at 100%:

  page_screenshot.py PAGE PNG [--window WIDTH HEIGHT] [--course FROM TO] [--select SECTOR]

in a 1280 x 800 window unless given, fitted to the window, or with a course drawn (framed), or
with a sector selected (the view centred on it, its panel's facts in view)."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import WINDOW, Browser  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("picture")
    parser.add_argument("--window", type=int, nargs=2, default=list(WINDOW))
    parser.add_argument("--course", type=int, nargs=2)
    parser.add_argument("--select", type=int)
    args = parser.parse_args()
    with Browser(tuple(args.window)) as browser:
        browser.open(args.page)
        driver = browser.driver
        shown = True
        if args.course:
            shown = bool(driver.execute_script(
                "return orrel.plotCourse(arguments[0], arguments[1]).length", *args.course))
        if args.select:
            shown = driver.execute_script("return orrel.search(String(arguments[0]))",
                                          args.select)
        browser.wait_for("!document.body.dataset.moving && document.body.dataset.listed")
        errors = browser.console_errors()
        if errors or not shown:
            raise SystemExit(f"nothing to show, or console errors: {errors}")
        browser.screenshot(args.picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
