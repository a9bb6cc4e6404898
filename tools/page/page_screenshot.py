#!/usr/bin/python3
"""Takes a screenshot of a map page in headless Chromium at 100% (a 1280 x 800 window), with a
course drawn: page_screenshot.py PAGE FROM TO PNG."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    page, start, end, picture = sys.argv[1:]
    with Browser() as browser:
        browser.open(page)
        way = browser.driver.execute_script(
            "return orrel.plotCourse(Number(arguments[0]), Number(arguments[1]))", start, end
        )
        browser.driver.execute_script("orrel.showPanel(Number(arguments[0]))", end)
        errors = browser.console_errors()
        if errors or not way:
            raise SystemExit(f"no course from {start} to {end}, or console errors: {errors}")
        browser.screenshot(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
