"""Headless Chromium driven through WebDriver (Debian's chromium, chromium-driver and
python3-selenium), for the map page's tests and benchmark.

The browser is found on PATH (chromium, chromium-browser, google-chrome) or named by
ORREL_CHROMIUM, its driver likewise (chromedriver) or by ORREL_CHROMEDRIVER. Each browser starts
with a fresh profile of its own, removed when it is closed, and without the background
connections a browser makes on its own (updates, sync, safe browsing), so that a machine
without a network sees none. Its sandbox is turned off only when running as root, where
Chromium refuses to start with it.
"""

import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WINDOW = (1280, 800)


def find_program(setting, names):
    chosen = os.environ.get(setting)
    if chosen:
        return chosen
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit(
        f"{names[0]} was not found on PATH (set {setting} to name it; on Debian: "
        "apt-get install chromium chromium-driver python3-selenium)"
    )


class Browser:
    """One headless browser with a window of `size` CSS pixels (device scale 1)."""

    def __init__(self, size=WINDOW):
        self.profile = tempfile.mkdtemp(prefix="orrel-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = find_program(
            "ORREL_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"]
        )
        for flag in [
            "--headless=new",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--disable-dev-shm-usage",
            "--force-device-scale-factor=1",
            "--hide-scrollbars",
            f"--user-data-dir={self.profile}",
            f"--window-size={size[0]},{size[1]}",
        ]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(find_program("ORREL_CHROMEDRIVER", ["chromedriver"]))
        try:
            self.driver = webdriver.Chrome(service=service, options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.resize(size)

    def resize(self, size):
        """Makes the page's viewport exactly `size` (the window's frame differs by browser)."""
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False},
        )

    def watch_policy(self):
        """From the next page loaded on, every report of the page's Content Security Policy
        refusing something is kept in window.policyViolations (the watcher stands outside the
        page, so the policy cannot refuse it)."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.policyViolations = [];
            document.addEventListener('securitypolicyviolation', (event) => {
              window.policyViolations.push({directive: event.violatedDirective,
                                            blocked: event.blockedURI, sample: event.sample});
            });
        """})

    def policy_violations(self):
        """The policy's reports since the page was loaded (None when nothing watched them)."""
        return self.driver.execute_script("return window.policyViolations ?? null")

    def open(self, path):
        """Loads a file from the disk and waits until the page says it is ready."""
        self.driver.get("file://" + os.path.abspath(path))
        self.wait_ready()

    def wait_ready(self, seconds=30):
        self.wait_for("document.body.dataset.ready === 'true'", seconds)

    def wait_for(self, condition, seconds=10):
        """Waits until the JavaScript expression `condition` holds in the page."""
        from selenium.webdriver.support.ui import WebDriverWait

        WebDriverWait(self.driver, seconds).until(
            lambda d: d.execute_script(f"return Boolean({condition})")
        )

    def console_errors(self):
        """The console's errors and warnings since the last call."""
        return [
            entry
            for entry in self.driver.get_log("browser")
            if entry.get("level") in ("SEVERE", "WARNING")
        ]

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
