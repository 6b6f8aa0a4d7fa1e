"""The browser version on a phone: the served site, the local services, a phone's tab and the shadow beside it."""

import functools
import http.server
import importlib.machinery
import importlib.util
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "browser"))

import devtools  # noqa: E402
import pictures  # noqa: E402
from shadow import CANVAS, Shadow  # noqa: E402


def _load_serve():
    """tools/web/serve, whose handler serves the site as ./play web does: compressed, with the types it needs."""
    loader = importlib.machinery.SourceFileLoader("serve", str(ROOT / "tools" / "web" / "serve"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("serve", loader))
    loader.exec_module(module)
    return module


serve = _load_serve()

# Set from the command line by main().
OPTIONS = {"drive": None, "services": None, "site": None, "shots": None}

# Where the game keeps its save in the page's persistent file system, which lives in IndexedDB: a database named
# after the folder where the storage is mounted, holding a record for each folder and file under its full path.
STORAGE = "/data"
SAVE_FILE = STORAGE + "/tapmoor/preferences.json"
FILE_MODE = 0o100644
FOLDER_MODE = 0o40755

# The largest difference of two thumbnails that show the same screen.
SAME_SCREEN = 12

# A game's log line that is an error, as spdlog writes it.
LOG_ERRORS = ("[error]", "[critical]")


class QuietHandler(serve.Handler):
    """Serves the site as tools/web/serve does. /blank is an empty page of the same origin, for reaching the
    origin's storage while the game is not running; settings.json, which the page reads beside it, is the local
    services' own. The files named in `refused` are answered with 503, as a host that fails."""

    settings = None
    refused = set()

    def do_GET(self):
        if self.path.split("?")[0].lstrip("/") in self.refused:
            self.send_error(503)
            return
        if self.path == "/blank" or (self.path == "/settings.json" and self.settings):
            body = b"<!doctype html><title>blank</title>"
            if self.path == "/settings.json":
                body = pathlib.Path(self.settings).read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", "application/json" if self.path.endswith(".json") else "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

class StaticSite:
    """The site folder served on a free loopback port, as any static host would serve it. It can be stopped and
    started again on the same port, with the same folder or another (a new version of the site)."""

    def __init__(self, folder, settings=None):
        self.settings = settings
        self.refused = set()
        self.server = None
        self.port = 0
        self.start(folder)
        self.origin = f"http://127.0.0.1:{self.port}"

    def start(self, folder):
        handler = type("Handler", (QuietHandler,), {"settings": self.settings, "refused": self.refused})
        handler = functools.partial(handler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class LocalServices:
    """tapmoor-services in a folder of its own, as ./play web starts it: only the page of that origin may call it."""

    def __init__(self, folder, page_origin):
        self.process = subprocess.Popen([OPTIONS["services"], "--data", str(folder), "--promo", "WELCOME",
                                         "--country", "PL", "--allow-origin", page_origin, "--stop-with-parent"],
                                        stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline()
        if not ready:
            raise RuntimeError("the local services did not start")
        self.settings_file = folder / "settings.json"
        self.settings = json.loads(self.settings_file.read_text())

    def get(self, url):
        with urllib.request.urlopen(url, timeout=10) as reply:
            return reply.read().decode()

    def board(self, letter):
        return self.get(f"{self.settings['webURL']}{self.settings['boards'][letter]['publicCode']}/pipe/")

    def add_score(self, letter, name, score):
        self.get(f"{self.settings['webURL']}{self.settings['boards'][letter]['privateCode']}/add/{name}/{score}")

    def close(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()


def seed_browser(browser, origin, folder, values):
    """Writes a save into the origin's storage from a page of the origin on which the game is not running. The
    headless player writes the file, so that it is in the game's own format."""
    drive = Shadow(OPTIONS["drive"], folder)
    drive.op("prefs", **values)
    drive.close()
    contents = list((pathlib.Path(folder) / "preferences.json").read_bytes())
    page = browser.new_page()
    page.goto(origin + "/blank")
    page.evaluate(_IDB_HELPERS + f"writeFile({json.dumps(STORAGE)}, {json.dumps(SAVE_FILE)}, "
                                 f"{json.dumps(contents)}, {FILE_MODE}, {FOLDER_MODE})")
    page.close()


def read_save(page):
    """The save that the page's origin holds, or None."""
    contents = page.evaluate(_IDB_HELPERS + f"readFile({json.dumps(STORAGE)}, {json.dumps(SAVE_FILE)})")
    return json.loads(bytes(contents).decode()) if contents is not None else None


def watch_first_frame(page):
    """Makes the page note when it first draws on a canvas (firstDrawAt) and when the frame after that began
    (firstFrameAt), in milliseconds from the start of its navigation. The watch removes itself once it has seen it."""
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": _FIRST_FRAME_WATCH})


_FIRST_FRAME_WATCH = """
(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  const draws = ['clear', 'drawArrays', 'drawElements', 'putImageData', 'drawImage'];
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (!context || context.watchedForFirstFrame) return context;
    context.watchedForFirstFrame = true;
    for (const name of draws) {
      if (typeof context[name] !== 'function') continue;
      context[name] = function (...drawArgs) {
        if (window.firstDrawAt === undefined) {
          window.firstDrawAt = performance.now();
          requestAnimationFrame(() => { window.firstFrameAt = performance.now(); });
        }
        for (const other of draws) delete context[other];
        return Object.getPrototypeOf(context)[name].apply(this, drawArgs);
      };
    }
    return context;
  };
})();
"""


def canvas_to_page(point, viewport):
    """The canvas fitted and centred in the page, as the game lays it out."""
    width, height = viewport
    scale = min(width / CANVAS[0], height / CANVAS[1])
    return ((width - CANVAS[0] * scale) / 2 + point[0] * scale, (height - CANVAS[1] * scale) / 2 + point[1] * scale)


class PhoneTest(unittest.TestCase):
    """A phone's tab on the served game, with the local services, and the shadow kept in step.

    The browser's console and the game's log must hold no error when a test ends."""

    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="tapmoor-phone-"))
        self.addCleanup(shutil.rmtree, self.scratch, True)
        # The site reads the services' settings.json only when the page asks for it.
        self.site = StaticSite(OPTIONS["site"], self._folder("services") / "settings.json")
        self.addCleanup(self.site.close)
        self.services = LocalServices(self._folder("services"), self.site.origin)
        self.addCleanup(self.services.close)
        self.browser = devtools.Browser()
        self.addCleanup(self.browser.close)
        self.page = None
        self.pages = []
        self.shadow = None
        self.seed_values = {}

    def tearDown(self):
        for page in self.pages:
            errors = [entry for entry in page.console
                      if entry["level"] in ("error", "exception", "assert")
                      or any(mark in entry["text"] for mark in LOG_ERRORS)]
            self.assertEqual(errors, [], "the browser's console or the game's log has errors")
        if self.shadow:
            self.shadow.close()

    def _folder(self, name):
        folder = self.scratch / name
        folder.mkdir(parents=True, exist_ok=True)
        return folder

    # The save.

    def seed(self, ints=None, floats=None, strings=None):
        """Puts a save into the browser's storage before the game first starts, as a player's browser holds it."""
        self.seed_values = {"int": ints or {}, "float": floats or {}, "string": strings or {}}
        seed_browser(self.browser, self.site.origin, self._folder("seed"), self.seed_values)

    def saved(self, page=None, required=True):
        """The save as the browser holds it in its storage: {"int": ..., "float": ..., "string": ...}."""
        save = read_save(page or self.page)
        self.assertTrue(save is not None or not required, "the browser holds no save")
        return save

    def saved_value(self, kind, key, page=None):
        return self.saved(page).get(kind, {}).get(key)

    def wait_saved(self, kind, key, check, timeout=10, page=None):
        """Waits until the stored save's value passes the check, and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.saved_value(kind, key, page)
            if check(value):
                return value
            if time.monotonic() > deadline:
                self.fail(f"the stored {key} is still {value!r}")
            time.sleep(0.1)

    # The game.

    def open_game(self, with_shadow=True):
        """A new phone's tab on the game, and the shadow started from the same save. Waits for the first frame."""
        self.page = self.browser.new_page()
        self.pages.append(self.page)
        watch_first_frame(self.page)
        self.page.goto(self.game_url())
        self.wait_first_frame()
        if with_shadow:
            self.start_shadow()
        return self.page

    def game_url(self):
        return f"{self.site.origin}/index.html"

    def wait_first_frame(self, timeout=60):
        self.page.wait_for("window.firstFrameAt !== undefined", timeout)

    def start_shadow(self):
        """Starts the shadow from the save that the browser holds now, or from the seed if it holds none yet."""
        if self.shadow:
            self.shadow.close()
        save = self.saved(required=False) or self.seed_values
        self.shadow = Shadow(OPTIONS["drive"], self._folder(f"shadow{time.monotonic_ns()}"))
        self.shadow.op("prefs", **{kind: save.get(kind, {}) for kind in ("int", "float", "string")})
        self.shadow.op("start")
        self.shadow.frames(1)

    def viewport(self):
        return tuple(self.page.evaluate("[innerWidth, innerHeight]"))

    def on_page(self, canvas_point):
        return canvas_to_page(canvas_point, self.viewport())

    def tap(self, handler, settle=0.6):
        """Touches the button bound to the handler where the shadow says it is, on the phone and in the shadow."""
        point = self.shadow.touch_point(handler)
        self.page.tap(*self.on_page(point))
        self.shadow.op("touch", path=[list(point)])
        self.pause(settle)

    def pause(self, seconds):
        """Lets both games run for a while."""
        self.shadow.frames(seconds)
        time.sleep(seconds)

    def drag(self, source, target, steps=24):
        """A finger drags one scene object onto another."""
        start, end = self.shadow.canvas_point(object=source), self.shadow.canvas_point(object=target)
        path = [(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
                for i in range(steps + 1)]
        self.page.touch_paths([[self.on_page(point) for point in path]])
        self.shadow.op("touch", path=[list(point) for point in path])
        self.pause(0.5)

    def difference_from_desktop(self):
        """How far the phone's screen is from the shadow's, from 0 (the same) to 255: both are shrunk to a coarse
        grid of mean colours over the canvas, so that fonts, smoothing and particles hardly count."""
        folder = self.scratch / "compare"
        folder.mkdir(exist_ok=True)
        width, height = self.viewport()
        left, top = canvas_to_page((0, 0), (width, height))
        right, bottom = canvas_to_page(CANVAS, (width, height))
        scale = 90 / (right - left) / devtools.PHONE["deviceScaleFactor"]
        self.page.screenshot(str(folder / "phone.png"),
                             clip={"x": left, "y": top, "width": right - left, "height": bottom - top, "scale": scale})
        self.shadow.op("shot", file=str(folder / "desktop.png"), width=90)
        phone, desktop = pictures.read_png(folder / "phone.png"), pictures.read_png(folder / "desktop.png")
        return pictures.difference(pictures.thumbnail(phone, (0, 0, phone[0], phone[1])),
                                   pictures.thumbnail(desktop, (0, 0, desktop[0], desktop[1])))

    def wait_same_screen(self, timeout=20, most=None):
        """Waits until the phone shows what the shadow shows now."""
        most = most or SAME_SCREEN
        deadline = time.monotonic() + timeout
        while (difference := self.difference_from_desktop()) >= most:
            if time.monotonic() > deadline:
                self.fail(f"the phone's screen is still {difference:.1f} from the desktop's")
            time.sleep(0.25)

    def shot(self, name):
        """Writes the phone's screen, and the desktop's beside it, to the shots folder."""
        folder = pathlib.Path(OPTIONS["shots"])
        folder.mkdir(parents=True, exist_ok=True)
        self.page.screenshot(str(folder / f"{name}-phone.png"))
        self.shadow.op("shot", file=str(folder / f"{name}-desktop.png"), width=540)


# IndexedDB as the page's persistent file system keeps it: one database named after the folder, one store of
# records keyed on the file's path, indexed by time.
_IDB_HELPERS = """
(() => {
  const open = (name) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name, 21);
    request.onupgradeneeded = () => {
      const store = request.result.objectStoreNames.contains('FILE_DATA')
          ? request.transaction.objectStore('FILE_DATA') : request.result.createObjectStore('FILE_DATA');
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  // The folders between the storage's own and the file get records of their own, as the file system keeps them.
  window.writeFile = async (storage, path, bytes, mode, folderMode) => {
    const db = await open(storage);
    const transaction = db.transaction(['FILE_DATA'], 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    const now = new Date();
    const parts = path.slice(storage.length + 1).split('/');
    for (let depth = 1; depth < parts.length; ++depth) {
      store.put({timestamp: now, mode: folderMode}, storage + '/' + parts.slice(0, depth).join('/'));
    }
    store.put({timestamp: now, mode: mode, contents: new Uint8Array(bytes)}, path);
    await new Promise((resolve, reject) => { transaction.oncomplete = resolve; transaction.onerror = reject; });
    db.close();
    return true;
  };
  window.readFile = async (storage, path) => {
    const db = await open(storage);
    const entry = await done(db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path));
    db.close();
    if (!entry || !entry.contents) return null;
    const contents = entry.contents;  // typed, but not always as unsigned bytes
    return Array.from(new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength));
  };
})();
"""


def main():
    import argparse

    parser = argparse.ArgumentParser()
    for name in OPTIONS:
        parser.add_argument(f"--{name}", required=True)
    options, rest = parser.parse_known_args()
    OPTIONS.update(vars(options))
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)
