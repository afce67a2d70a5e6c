#!/usr/bin/python3
"""The web page in a real browser against the scripted run of the same keys.

Usage: web_test.py WEB_DIR QUILLOGRAPH [--screenshot PNG]

Serves WEB_DIR on 127.0.0.1, drives headless Chromium through chromedriver, and checks:
the canvas after typed keys equals the scripted run's @png of those keys; a drawing saved with
F10 S is downloaded byte for byte as the scripted run saves it, and is still there after a
reload; a save the browser's storage refuses shows the program's message and loses nothing; a
picture opened from the computer is kept and becomes the template as in the scripted run; a
key reaches the canvas before the browser's next animation frame. Exits 77 (skipped) when
the browser or its driver is missing.
"""
import base64
import functools
import gzip
import http.server
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    print("web_test: python3-selenium missing; skipped")
    sys.exit(77)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
MAX_PAGE_BYTES = 2 << 20  # the page's files together, compressed
START_TIMEOUT = 60  # seconds: the title picture and the sign-on take about 23 on the real clock
SETTLE_TIMEOUT = 10

# Each step as script tokens (for the scripted run) and as keys typed into the page.
# A curve, then the status and position boxes, so that text in the graphics mode is seen too.
DRAW = ("Ins Left*4 F1 Right*9 F1 Up*5 F2 Down*5 F3 w p",
        [Keys.INSERT] + [Keys.ARROW_LEFT] * 4 + [Keys.F1] + [Keys.ARROW_RIGHT] * 9 +
        [Keys.F1] + [Keys.ARROW_UP] * 5 + [Keys.F2] + [Keys.ARROW_DOWN] * 5 + [Keys.F3, "w", "p"])
MORE = ("Ins Left*4 F1 Up*4 F1 F3",
        [Keys.INSERT] + [Keys.ARROW_LEFT] * 4 + [Keys.F1] + [Keys.ARROW_UP] * 4 + [Keys.F1, Keys.F3])
SAVE = ('F10 s "pic.drw" Enter', [Keys.F10, "s", "pic.drw", Keys.ENTER])
# The page's save over the kept drawing, which its storage will refuse, and the scripted run's
# save that fails the same way (a device that takes no bytes; no question whether to replace it).
SAVE_OVER = (None, [Keys.F10, "s", "pic.drw", Keys.ENTER, "y"])
SAVE_FAILING = ('F10 s "/dev/full" Enter', None)
LOAD = ('F10 g "pic.drw" Enter', [Keys.F10, "g", "pic.drw", Keys.ENTER])
TEMPLATE = ('F10 t "pic.png" Enter', [Keys.F10, "t", "pic.png", Keys.ENTER])
SPACE = ("Space", [Keys.SPACE])


def scripted(quillograph, work, tokens, png):
    """Runs the scripted program in `work` on `tokens`, then writes the screen to `png`."""
    script = os.path.join(work, "keys.qgs")
    with open(script, "w") as f:
        f.write(tokens + f"\n@png {png}\n")
    subprocess.run([quillograph, "--script", script], cwd=work, check=True, timeout=60)
    rgb = subprocess.run(["convert", os.path.join(work, png), "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    width = int(subprocess.run(["identify", "-format", "%w", os.path.join(work, png)],
                               check=True, capture_output=True, text=True).stdout)
    return width, rgb


def references(quillograph, work):
    """The screens and file of the scripted run: what the page must show and save."""
    ref = {}
    ref["sign_on"] = scripted(quillograph, work, "", "sign_on.png")
    ref["drawn"] = scripted(quillograph, work, f"{SPACE[0]} {DRAW[0]}", "drawn.png")
    ref["saved"] = scripted(quillograph, work, f"{SPACE[0]} {DRAW[0]} {SAVE[0]}", "saved.png")
    with open(os.path.join(work, "pic.drw"), "rb") as f:
        ref["drw"] = f.read()
    ref["loaded"] = scripted(quillograph, work, f"{SPACE[0]} {LOAD[0]}", "loaded.png")
    ref["failed"] = scripted(quillograph, work,
                             f"{SPACE[0]} {LOAD[0]} {MORE[0]} {SAVE_FAILING[0]}", "failed.png")
    # A picture as the template: the drawn screen's own PNG, opened into the page.
    shutil.copy(os.path.join(work, "drawn.png"), os.path.join(work, "pic.png"))
    ref["template"] = scripted(
        quillograph, work,
        f"{SPACE[0]} {LOAD[0]} {MORE[0]} {SAVE_FAILING[0]} {SPACE[0]} {TEMPLATE[0]}",
        "template.png")
    return ref


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(Quiet, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                 f"--user-data-dir={profile}", "--window-size=820,700"]:
        options.add_argument(flag)
    # A second download from the page would otherwise wait for the user's permission.
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads, "download.prompt_for_download": False,
        "profile.default_content_setting_values.automatic_downloads": 1})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


FRAME_JS = """
const frame = Module.quillographPage.frame;
if (!frame.width) return null;
const d = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
let s = '';
for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
return [frame.width, btoa(s)];
"""


def frame(driver):
    got = driver.execute_script(FRAME_JS)
    return None if got is None else (got[0], base64.b64decode(got[1]))


def wait_for_screen(driver, want, timeout, what):
    """Waits until the canvas shows `want`; fails with the number of differing pixels."""
    end = time.monotonic() + timeout
    got = None
    while time.monotonic() < end:
        got = frame(driver)
        if got == want:
            return
        time.sleep(0.1)
    if got is None:
        sys.exit(f"web_test: {what}: the page showed nothing")
    wrong = sum(1 for i in range(0, min(len(got[1]), len(want[1])), 3)
                if got[1][i:i + 3] != want[1][i:i + 3])
    shown = "web_test_" + "_".join(what.split()) + ".png"
    subprocess.run(["convert", "-size", f"{got[0]}x{len(got[1]) // 3 // got[0]}", "-depth", "8",
                    "rgb:-", shown], input=got[1], check=False)
    sys.exit(f"web_test: {what}: the canvas ({got[0]} wide) differs from the scripted run's "
             f"@png ({want[0]} wide) in {wrong} pixels; the canvas is in {shown}")


def type_keys(driver, keys):
    ActionChains(driver).send_keys(*keys).perform()


def start(driver, url, ref):
    driver.get(url)
    driver.find_element(By.ID, "screen").click()
    wait_for_screen(driver, ref["sign_on"], START_TIMEOUT, "sign-on")
    type_keys(driver, SPACE[1])


# Times one key: from its keydown (seen before the page's own handler) to the frame the page
# draws for it, and the next animation frame after the keydown, which must not come first.
LATENCY_SETUP_JS = """
const page = Module.quillographPage;
const show = page.showFrame;
window.keyTimes = [];
page.showFrame = function (...args) {
  show.apply(this, args);
  const last = window.keyTimes[window.keyTimes.length - 1];
  if (last && last.shown === undefined) last.shown = performance.now();
};
window.addEventListener('keydown', () => {
  const t = { key: performance.now() };
  window.keyTimes.push(t);
  requestAnimationFrame(() => { t.frame = performance.now(); });
}, true);
"""


def check_latency(driver):
    driver.execute_script(LATENCY_SETUP_JS)
    for _ in range(5):
        type_keys(driver, [Keys.ARROW_RIGHT])
        time.sleep(0.1)
        type_keys(driver, [Keys.ARROW_LEFT])
        time.sleep(0.1)
    times = driver.execute_script("return window.keyTimes;")
    late = [t for t in times if "shown" not in t or "frame" not in t or t["shown"] > t["frame"]]
    if late:
        sys.exit(f"web_test: a key's frame came after the next animation frame: {late}")
    worst = max(t["shown"] - t["key"] for t in times)
    print(f"web_test: key to canvas at most {worst:.1f} ms, always before the next frame")


def download(driver, downloads, name):
    """Downloads `name` through the page's own Download button; returns its bytes."""
    driver.execute_script("document.getElementById('files').value = arguments[0];", name)
    driver.find_element(By.ID, "download").click()
    path = os.path.join(downloads, name)
    end = time.monotonic() + SETTLE_TIMEOUT
    while time.monotonic() < end:
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            with open(path, "rb") as f:
                data = f.read()
            os.remove(path)
            return data
        time.sleep(0.1)
    sys.exit(f"web_test: {name} was not downloaded (the folder holds {os.listdir(downloads)})")


def wait_for_file(driver, name):
    end = time.monotonic() + SETTLE_TIMEOUT
    while time.monotonic() < end:
        if name in driver.execute_script(
                "return [...document.getElementById('files').options].map(o => o.value);"):
            return
        time.sleep(0.1)
    sys.exit(f"web_test: {name} did not appear among the page's files")


# The stored bytes of a file, read from the browser's storage as the next visit will.
STORED_JS = """
const done = arguments[arguments.length - 1];
const open = indexedDB.open('quillograph');
open.onsuccess = () => {
  const get = open.result.transaction('files').objectStore('files').get(arguments[0]);
  get.onsuccess = () => {
    open.result.close();
    done(get.result ? btoa(String.fromCharCode(...get.result)) : null);
  };
};
"""


def check_size(web_dir):
    total = 0
    for name in sorted(os.listdir(web_dir)):
        with open(os.path.join(web_dir, name), "rb") as f:
            total += len(gzip.compress(f.read(), compresslevel=9))
    print(f"web_test: the page's files are {total} bytes compressed")
    if total >= MAX_PAGE_BYTES:
        sys.exit(f"web_test: the page's files are over {MAX_PAGE_BYTES} bytes compressed")


def main():
    # Ended from outside, the browser is still closed (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("web_test: ended from outside"))
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    web_dir, quillograph = sys.argv[1], os.path.abspath(sys.argv[2])
    screenshot = sys.argv[4] if len(sys.argv) == 5 else None
    if not (os.access(CHROMIUM, os.X_OK) and os.access(CHROMEDRIVER, os.X_OK)):
        print("web_test: chromium or chromedriver missing; skipped")
        sys.exit(77)
    began = time.monotonic()
    check_size(web_dir)
    with tempfile.TemporaryDirectory() as work:
        ref = references(quillograph, work)
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        server = serve(web_dir)
        driver = browser(os.path.join(work, "profile"), downloads)
        try:
            url = f"http://127.0.0.1:{server.server_address[1]}/"
            start(driver, url, ref)
            type_keys(driver, DRAW[1])
            wait_for_screen(driver, ref["drawn"], SETTLE_TIMEOUT, "keys typed")
            if screenshot:
                driver.save_screenshot(screenshot)
            check_latency(driver)
            wait_for_screen(driver, ref["drawn"], SETTLE_TIMEOUT, "keys typed and undone")
            type_keys(driver, SAVE[1])
            wait_for_screen(driver, ref["saved"], SETTLE_TIMEOUT, "saved")
            if download(driver, downloads, "pic.drw") != ref["drw"]:
                sys.exit("web_test: the downloaded drawing differs from the scripted run's save")

            driver.refresh()
            start(driver, url, ref)
            type_keys(driver, LOAD[1])
            wait_for_screen(driver, ref["loaded"], SETTLE_TIMEOUT, "loaded after a reload")

            # The storage refuses the next save: the program says so, and the saved drawing
            # stays as it was, in the storage and among the program's files.
            driver.execute_script(
                "window.realPut = IDBObjectStore.prototype.put;"
                "IDBObjectStore.prototype.put = () => { throw new DOMException('full', "
                "'QuotaExceededError'); };")
            type_keys(driver, MORE[1] + SAVE_OVER[1])
            wait_for_screen(driver, ref["failed"], SETTLE_TIMEOUT, "refused save")
            stored = driver.execute_async_script(STORED_JS, "/drawings/pic.drw")
            if stored is None or base64.b64decode(stored) != ref["drw"]:
                sys.exit("web_test: a refused save changed the stored drawing")
            if download(driver, downloads, "pic.drw") != ref["drw"]:
                sys.exit("web_test: a refused save changed the program's file")

            # With the storage back, a picture opened from the computer is kept and serves as
            # the template, decoded in the page as the program decodes it everywhere.
            driver.execute_script("IDBObjectStore.prototype.put = window.realPut;")
            driver.find_element(By.ID, "screen").click()
            type_keys(driver, SPACE[1])
            picture = os.path.join(work, "pic.png")
            driver.find_element(By.ID, "open").send_keys(picture)
            wait_for_file(driver, "pic.png")
            with open(picture, "rb") as f:
                stored = driver.execute_async_script(STORED_JS, "/drawings/pic.png")
                if stored is None or base64.b64decode(stored) != f.read():
                    sys.exit("web_test: an opened picture was not kept as it was")
            type_keys(driver, TEMPLATE[1])
            wait_for_screen(driver, ref["template"], SETTLE_TIMEOUT, "picture as template")

            # Nothing on the way went wrong unseen: no error in the page's console.
            errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
            if errors:
                sys.exit(f"web_test: the page reported errors: {errors}")
        finally:
            driver.quit()
            server.shutdown()
    print(f"web_test: passed in {time.monotonic() - began:.1f} s")


if __name__ == "__main__":
    main()
