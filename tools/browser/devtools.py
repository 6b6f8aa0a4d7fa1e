"""A headless Chromium held as a phone, driven over the DevTools protocol through a pipe.

Chromium reads commands on its fd 3 and writes replies and events on its fd 4, one JSON object each, ended by a NUL.
Only the standard library is used. The page is touched, never clicked: no mouse event is ever sent.
"""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

# A common tall phone: 412 x 915 CSS pixels at a pixel ratio of 2.625.
PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}

# The flags that keep a headless Chromium quiet on a machine with no network of its own.
QUIET_FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--mute-audio",
    # A page in the background must go on as a phone's page in front would.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
]


class DevToolsError(RuntimeError):
    """A command that the browser refused, or a browser that went away."""


def find_chromium():
    """The browser named by TAPMOOR_CHROMIUM, or the first chromium on PATH."""
    named = os.environ.get("TAPMOOR_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise DevToolsError("no chromium on PATH (set TAPMOOR_CHROMIUM to its full path)")


class Browser:
    """One Chromium process with its own new profile; close() ends it and removes the profile."""

    def __init__(self, executable=None, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="tapmoor-chromium-")
        flags = QUIET_FLAGS + [f"--user-data-dir={self.profile}", "--remote-debugging-pipe"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to start as root otherwise
        flags += list(extra_flags)

        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def give_pipes():
            # The child sees the read end of commands as fd 3 and the write end of replies as fd 4. Both are
            # first copied out of the way, since either may already sit on 3 or 4.
            commands, replies = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(commands, 3)
            os.dup2(replies, 4)

        self._stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [executable or find_chromium(), *flags, "about:blank"],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=self._stderr,
            preexec_fn=give_pipes,
            close_fds=False,
        )
        os.close(to_browser_read)
        os.close(from_browser_write)

        self._lock = threading.Lock()
        self._next_id = 0
        self._waiting = {}  # id -> [event, reply]
        self._listeners = []  # callables given every event
        self._closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    # The wire.

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            buffer += chunk
            *messages, buffer = buffer.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        slot = self._waiting.pop(message["id"], None)
                    if slot:
                        slot[1] = message
                        slot[0].set()
                else:
                    for listener in list(self._listeners):
                        listener(message)
        self._closed = True
        with self._lock:
            for slot in self._waiting.values():
                slot[0].set()
            self._waiting.clear()

    def send(self, method, params=None, session=None, timeout=30):
        """Sends a command and waits for its result; a refusal raises DevToolsError."""
        if self._closed:
            raise DevToolsError(f"{method}: the browser has gone")
        slot = [threading.Event(), None]
        with self._lock:
            self._next_id += 1
            command_id = self._next_id
            self._waiting[command_id] = slot
        message = {"id": command_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        try:
            while data:
                data = data[os.write(self._to_browser, data):]
        except OSError as error:
            raise DevToolsError(f"{method}: the browser has gone ({error})") from error
        if not slot[0].wait(timeout):
            raise DevToolsError(f"{method}: no answer in {timeout} s")
        reply = slot[1]
        if reply is None:
            raise DevToolsError(f"{method}: the browser has gone")
        if "error" in reply:
            raise DevToolsError(f"{method}: {reply['error'].get('message')} {reply['error'].get('data', '')}".strip())
        return reply.get("result", {})

    def listen(self, listener):
        self._listeners.append(listener)

    # Pages.

    def new_page(self, emulate_phone=True):
        """A new tab, attached and set up as a phone."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        return Page(self, target, emulate_phone)

    def stderr(self):
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except DevToolsError:
                pass
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self._stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    """One tab held as a phone: touches, typed text, console, screenshots."""

    def __init__(self, browser, target, emulate_phone=True):
        self.browser = browser
        self.target = target
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.console = []  # {"level", "text"}: console calls, log entries and uncaught exceptions
        self._events = []
        self._event_lock = threading.Condition()
        self._next_touch = 0
        browser.listen(self._on_event)
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        self.send("Page.setLifecycleEventsEnabled", {"enabled": True})
        # A headless tab is never the focused window; without this no text field takes focus.
        self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.send("Page.bringToFront")
        if emulate_phone:
            self.send("Emulation.setDeviceMetricsOverride", PHONE)
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def _on_event(self, message):
        if message.get("sessionId") != self.session:
            return
        method, params = message["method"], message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_text(arg) for arg in params.get("args", []))
            self.console.append({"level": params.get("type", "log"), "text": text})
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console.append({"level": "exception", "text": text})
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append({"level": entry.get("level", "info"), "text": entry.get("text", ""),
                                 "url": entry.get("url", "")})
        with self._event_lock:
            self._events.append(message)
            self._event_lock.notify_all()

    def wait_event(self, method, timeout=30, where=lambda params: True):
        """Waits for an event (also one already received since the last wait) and returns its parameters."""
        deadline = time.monotonic() + timeout
        with self._event_lock:
            while True:
                for index, message in enumerate(self._events):
                    if message["method"] == method and where(message.get("params", {})):
                        del self._events[: index + 1]
                        return message.get("params", {})
                left = deadline - time.monotonic()
                if left <= 0:
                    raise DevToolsError(f"no {method} in {timeout} s")
                self._event_lock.wait(left)

    def errors(self):
        """Console errors, failed loads and uncaught exceptions seen so far."""
        return [entry for entry in self.console if entry["level"] in ("error", "exception", "assert")]

    # Navigation.

    def goto(self, url, timeout=30):
        with self._event_lock:
            self._events.clear()
        reply = self.send("Page.navigate", {"url": url})
        if reply.get("errorText"):
            raise DevToolsError(f"{url}: {reply['errorText']}")
        self.wait_event("Page.loadEventFired", timeout)

    def reload(self, timeout=30):
        with self._event_lock:
            self._events.clear()
        self.send("Page.reload", {"ignoreCache": False})
        self.wait_event("Page.loadEventFired", timeout)

    def close(self):
        """Closes the tab as a player closing it would: the page gets its pagehide and unload."""
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def evaluate(self, expression, await_promise=True, timeout=30):
        """The value of a JavaScript expression; one that throws raises DevToolsError."""
        reply = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, timeout)
        if "exceptionDetails" in reply:
            details = reply["exceptionDetails"]
            raise DevToolsError(details.get("exception", {}).get("description") or details.get("text"))
        return reply.get("result", {}).get("value")

    def wait_for(self, expression, timeout=30, interval=0.05):
        """Waits until an expression is true, and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise DevToolsError(f"not true in {timeout} s: {expression}")
            time.sleep(interval)

    # Touch. Points are CSS pixels of the page, from its top left.

    def _touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def _point(self, x, y, finger):
        return {"x": x, "y": y, "id": finger, "radiusX": 6, "radiusY": 6, "force": 1}

    def touch_paths(self, paths, step=1 / 60):
        """Several fingers at once, each following its own path of points; all go down together, move
        together a point a step, and lift together after their last point."""
        fingers = []
        for _ in paths:
            fingers.append(self._next_touch)
            self._next_touch += 1
        down = [self._point(*path[0], finger) for path, finger in zip(paths, fingers)]
        self._touch("touchStart", down)
        for index in range(1, max(len(path) for path in paths)):
            time.sleep(step)
            moved = [self._point(*path[min(index, len(path) - 1)], finger) for path, finger in zip(paths, fingers)]
            self._touch("touchMove", moved)
        time.sleep(step)
        self._touch("touchEnd", [])

    def tap(self, x, y, hold=0.05):
        self._touch("touchStart", [self._point(x, y, self._next_touch)])
        self._next_touch += 1
        time.sleep(hold)
        self._touch("touchEnd", [])

    def drag(self, start, end, steps=20, step=1 / 60):
        """One finger from start to end in a straight line."""
        path = [(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
                for i in range(steps + 1)]
        self.touch_paths([path], step)

    # Keys.

    def insert_text(self, text):
        """Text as a phone's on-screen keyboard delivers it."""
        self.send("Input.insertText", {"text": text})

    def type_text(self, text):
        """Text a key at a time, each as its character's own key press."""
        for character in text:
            self.send("Input.dispatchKeyEvent", {"type": "keyDown", "text": character, "key": character,
                                                  "unmodifiedText": character})
            self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": character})

    KEYS = {"Backspace": 8, "Enter": 13, "Tab": 9, "Escape": 27}

    def press_key(self, key):
        """A named key: Backspace, Enter, Tab or Escape."""
        code = self.KEYS[key]
        down = {"type": "rawKeyDown", "key": key, "code": key, "windowsVirtualKeyCode": code,
                "nativeVirtualKeyCode": code}
        if key == "Enter":
            down.update(type="keyDown", text="\r", unmodifiedText="\r")
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": key,
                                              "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code})

    # Looking.

    def screenshot(self, path, clip=None):
        """Writes the page as a PNG at the device's pixel ratio, or a clip of it (CSS pixels, with a scale)."""
        data = self.send("Page.captureScreenshot", {"format": "png", **({"clip": clip} if clip else {})})["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def metrics(self):
        """Performance.getMetrics as a dict (JSHeapUsedSize, TaskDuration, ...)."""
        self.send("Performance.enable", {"timeDomain": "threadTicks"})
        return {m["name"]: m["value"] for m in self.send("Performance.getMetrics")["metrics"]}


def _remote_text(argument):
    if "value" in argument:
        return str(argument["value"])
    return argument.get("description") or argument.get("type", "")
