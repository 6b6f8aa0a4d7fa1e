#!/usr/bin/env python3
"""How smoothly the browser version plays on a phone-class processor: headless Chromium held as a phone (412 x 915 at
a pixel ratio of 2.625), its page's processor slowed by the DevTools protocol's CPU throttling, beside the bare SDL2
page at the same resolution in the same run.

    benchmarks/web/throttled.py --drive build/bin/tapmoor-drive --services build/bin/tapmoor-services \\
        --site build-web/site --bare build-web/bare [--rates 4 6] [--seconds 10] [--rounds 3] [--cores 12-14]

For each slowing and each case (idle on the start screen, tapping the box 10 times a second, a duel), the game's page
on each drawing path (?draw=software, ?draw=gpu) and the bare page, each alone in a fresh browser, in turns round by
round: the frames a second that the page's animation frames came at, and its worst frames, those that took over 33 ms
and over 50 ms from the one before, and the longest. The bare page does nothing but present, so it shows what the
slowed browser itself can give. The measured stretch starts a while after the last press, so that a screen's first
frame, which rasterises its drawings, is not in it. Beside them, the share of the screen's resolution that the page's
canvas had at the end: the software path draws at less while its frames run long. `--site` may be given more than once (`--site name=folder`), so
that two builds are measured in turns in the same run. The browser runs on the cores given, as it would on a phone
with that many.
"""

import argparse
import os
import pathlib
import statistics
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import speed  # noqa: E402
from speed import phone  # noqa: E402
from speed import Shadow  # noqa: E402

# The animation frames' times, from the page's first script on, which a loop of its own takes, as the browser gives
# them: an animation frame that the page's work holds up, or a touch that it handles at length, makes a long one.
FRAME_TIMES = """
(() => {
  window.frameTimes = [];
  const watch = (time) => { window.frameTimes.push(time); requestAnimationFrame(watch); };
  requestAnimationFrame(watch);
})();
"""

# What share of the screen's resolution the canvas has at the end, across: the software path lowers it while its
# frames run long.
SHARE = """
(() => {
  const canvas = document.getElementById('canvas');
  return canvas.width / Math.round(canvas.getBoundingClientRect().width * devicePixelRatio);
})()
"""

# A duel against the middle robot, as the desktop's benchmark plays it.
DUEL = ["CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked", "clickBox.selectMarvix",
        "CanvasManager.clickMiddleBoss"]
BETWEEN_PRESSES = 1.5
# After the last press, before the measured stretch: the new screen's first frames come within it.
LEAD = 1.5
TAPS_A_SECOND = 10


class Frames:
    def __init__(self, times, share):
        self.share = share
        gaps = [later - earlier for earlier, later in zip(times, times[1:])]
        span = times[-1] - times[0] if len(times) > 1 else 0
        self.rate = len(gaps) / span * 1000 if span > 0 else 0
        self.over33 = sum(gap > 33.4 for gap in gaps)
        self.over50 = sum(gap > 50 for gap in gaps)
        self.longest = max(gaps, default=0)
        self.count = len(gaps)

    def __str__(self):
        return (f"{self.rate:5.1f} fps, {self.over33:3d} over 33 ms, {self.over50:3d} over 50 ms of {self.count}, "
                f"longest {self.longest:4.0f} ms, drawn at {self.share * 100:.0f}% of the screen's resolution")


class Throttled:
    def __init__(self, bench, options):
        self.bench, self.options = bench, options

    def measure(self, url, case, rate, game):
        """The frames of one page, in a browser of its own, in one case at that slowing."""
        bench = self.bench
        with bench.fresh_browser(seeded=game) as browser:
            page = browser.new_page()
            phone.watch_first_frame(page)
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_TIMES})
            page.goto(url, timeout=60)
            page.wait_for("window.firstFrameAt", timeout=60)
            time.sleep(2)
            viewport = tuple(page.evaluate("[innerWidth, innerHeight]"))
            if case == "duel" and game:
                shadow = Shadow(self.options.drive, bench.scratch / f"shadow{time.monotonic_ns()}")
                shadow.op("prefs", **speed.RICH_SAVE)
                shadow.op("start")
                shadow.frames(2)
                for index, handler in enumerate(DUEL):
                    point = shadow.touch_point(handler, patience=10)
                    if index == len(DUEL) - 1:
                        # Slowed from before the duel's screen comes, as a phone is throughout.
                        page.send("Emulation.setCPUThrottlingRate", {"rate": rate})
                    page.tap(*phone.canvas_to_page(point, viewport))
                    shadow.op("touch", path=[list(point)])
                    shadow.frames(BETWEEN_PRESSES)
                    time.sleep(BETWEEN_PRESSES if index < len(DUEL) - 1 else LEAD)
                shadow.close()
            else:
                page.send("Emulation.setCPUThrottlingRate", {"rate": rate})
                time.sleep(LEAD)
            stop = threading.Event()
            tapper = None
            if case == "tapping":
                # The box is in the middle of the screen.
                middle = (viewport[0] / 2, viewport[1] / 2)

                def tap():
                    due = time.monotonic()
                    while not stop.is_set():
                        page.tap(*middle, hold=0.04)
                        due += 1 / TAPS_A_SECOND
                        time.sleep(max(0.0, due - time.monotonic()))

                tapper = threading.Thread(target=tap)
                tapper.start()
                time.sleep(0.5)
            start = page.evaluate("window.frameTimes.length")
            time.sleep(self.options.seconds)
            times = page.evaluate(f"window.frameTimes.slice({start})")
            share = page.evaluate(SHARE)
            stop.set()
            if tapper:
                tapper.join()
            errors = page.errors()
            if errors:
                print(f"    console errors: {errors[:3]}", flush=True)
            return Frames(times, share)


def load():
    return os.getloadavg()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--drive", required=True)
    parser.add_argument("--services", required=True)
    parser.add_argument("--site", required=True, action="append", help="folder, or name=folder; more than once")
    parser.add_argument("--bare", required=True, help="the folder holding the bare SDL2 page, bare.html")
    parser.add_argument("--rates", type=float, nargs="+", default=[4, 6])
    parser.add_argument("--cases", nargs="+", default=["idle", "tapping", "duel"])
    parser.add_argument("--paths", nargs="+", default=["software", "gpu"])
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--cores", help="the cores that the browser runs on, as taskset names them, e.g. 12-14")
    options = parser.parse_args()

    if options.cores:
        cores = set()
        for part in options.cores.split(","):
            first, _, last = part.partition("-")
            cores.update(range(int(first), int(last or first) + 1))
        os.sched_setaffinity(0, cores)
    sites = []
    for named in options.site:
        name, _, folder = named.rpartition("=")
        sites.append((name or "game", folder))
    options.site = sites[0][1]
    bench = speed.Bench(options)
    others = [phone.StaticSite(folder, bench.services.settings_file) for _, folder in sites[1:]]
    origins = [bench.game.origin] + [site.origin for site in others]
    pages = [(f"{name} {path}", f"{origin}/index.html?draw={path}", True)
             for (name, _), origin in zip(sites, origins) for path in options.paths]
    pages.append(("bare SDL2 page", f"{bench.bare.origin}/bare.html?software", False))
    throttled = Throttled(bench, options)
    print(f"{time.strftime('%H:%M')}, load average {load():.1f}, cores {options.cores or 'all'}; "
          f"{options.rounds} rounds of {options.seconds:.0f} s", flush=True)
    results = {}
    try:
        for round_ in range(options.rounds):
            for rate in options.rates:
                for case in options.cases:
                    for name, url, game in pages:
                        frames = throttled.measure(url, case, rate, game)
                        results.setdefault((rate, case, name), []).append(frames)
                        print(f"  round {round_ + 1}, {rate:g}x, {case:7}, {name:24}: {frames} "
                              f"(load {load():.1f})", flush=True)
        print(f"{time.strftime('%H:%M')}, load average {load():.1f}. Medians over the rounds:")
        for rate in options.rates:
            for case in options.cases:
                bare = results.get((rate, case, "bare SDL2 page"))
                for name, _, _ in pages:
                    rounds = results[(rate, case, name)]
                    fps = statistics.median(frames.rate for frames in rounds)
                    ratio = f", {fps / statistics.median(b.rate for b in bare):.2f} of the bare page's" if bare else ""
                    print(f"  {rate:g}x {case:7} {name:24}: {fps:5.1f} fps{ratio}; over 33 ms "
                          f"{'/'.join(str(f.over33) for f in rounds)}, over 50 ms "
                          f"{'/'.join(str(f.over50) for f in rounds)}, longest "
                          f"{'/'.join(f'{f.longest:.0f}' for f in rounds)} ms; resolution "
                          f"{'/'.join(f'{f.share * 100:.0f}' for f in rounds)}%")
    finally:
        for site in others:
            site.close()
        bench.close()


if __name__ == "__main__":
    main()
