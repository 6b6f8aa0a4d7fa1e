#!/usr/bin/env python3
"""What the browser version costs a phone's player, measured in headless Chromium held as a phone.

    benchmarks/web/speed.py --drive build/bin/tapmoor-drive --services build/bin/tapmoor-services \\
        --site build-web/site --bare build-web/bare [--seconds 10] [--rounds 3]

- the download: the site's files, as they are and compressed with gzip;
- page load to the first frame, from the navigation to the first frame that draws on the canvas, over fresh tabs;
- the idle cost: CPU time of the whole browser (every process) while the page sits on the start screen, against a
  bare SDL2 page that presents a frame 60 times a second, built the same way, each alone in the browser, taken in
  turns. The bare page draws in both of the game's ways: on SDL's window surface, which SDL puts on a 2D canvas, and
  through SDL's WebGL renderer; the ratio is against the one that draws as the game's page did (in headless Chromium,
  whose WebGL is imitated on the processor, the software one). Beside the CPU time: the frames a second, and the time
  spent in each of the page's animation frames, the page's own work;
- memory: the page's renderer process after a finger has visited every screen, with the game's memory (the
  WebAssembly heap, which never shrinks: its size, and how much of it the game has touched and so is resident), and
  by kind: private, shared with the browser's other processes (the frames on their way to the screen), and the
  browser's code. A page that several of the browser's processes map counts for its share in each; the browser's
  code is shared with nothing beyond them, as on a phone, whatever else runs on the machine. The bare page's renderer
  beside it.
"""

import argparse
import array
import collections
import gzip
import os
import pathlib
import statistics
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))

import phone  # noqa: E402
from phone import devtools  # noqa: E402
from shadow import DriveError, Shadow  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PAGE_SIZE = os.sysconf("SC_PAGE_SIZE")

# Past the first run, owning everything, with nothing left to pop up on the way.
RICH_SAVE = {
    "int": {"checkLanguage": 1, "news22": 1, "gems": 12345, "tickets2": 4, "caseLegendary": 9, "caseChromatic": 5,
            "level": 12, "amount": 13, "all": 312345, "offline": 3, "levelfirst": 14, "levelsecond": 5,
            "levelthird": 5, "skirmersamount": 12, "buyeasy": 5, "buymedium": 3, "buyhard": 2, "beatEX": 2,
            "adWatched": 77, "ad": 0, "10k": 1, "50k": 1, "1MLN": 1, "2": 1, "4": 1, "7": 1, "insta": 1,
            "checkLVL9": 1, "checkChromatic": 1,
            **{fighter: 1 for fighter in ("marvix", "quibi", "dunro", "haggor", "bokra", "yuva", "ravik", "jexi",
                                          "korrin", "wistra", "Vandrel", "fennick", "Omira")}},
    "float": {"coins2": 8.7654e13, "maxValue": 14400, "exp": 9000},
    "string": {"input": "Wilhelmina", "input2": "Wilhelmina"},
}

SETTLE_SECONDS = 3.5

# Every screen that the start screen leads to, as the buttons that a finger presses in turn. A bare name is
# CanvasManager's.
TOUR = [
    "upgradesClicked", "shardsClicked", "vandrelShardClicked", "vandrelShardBack", "fennickShardClicked",
    "fennickShardBack", "omiraShardClicked", "omiraShardBack", "shardsBack", "upgradesBack",
    "badgeClicked", "badgeWroc", "clickedCompleted",
    "settingsClicked", "clickContent", "contentBack", "settingsBack",
    "rankingClicked", "rankingBack",
    "albumClicked", "stickersClicked", "stickersBack", "albumBack",
    "skirmersClicked", "marvixClicked", "marvixBack", "rareChoose", "bokraClicked", "bokraBack", "epicChoose",
    "yuvaClicked", "yuvaBack", "legendaryChoose", "ravikClicked", "ravikBack", "mythicSkirmers", "vandrelClicked",
    "vandrelBack", "chromaticChoose", "wistraClicked", "wistraBack", "upgradesBack",
    "caseClicked", "legendaryCaseClicked", "backLegendaryCase", "caseChromatic", "caseChromaticBack", "backCase",
    "shopClicked", "shopBack",
    "profileClicked", "showUsername", "clickBox.usernameNext2", "avatarClicked", "avatarBack", "backgroundClicked",
    "backBackground", "passClicked", "passBack", "codeClicked", "codeBack", "hallOfGloryClicked", "hallOfGloryBack",
    "profileBack",
    "DuelsClicked", "choose2Clicked", "choose2Back", "skirmFightChoose", "qvq.startBattle",
]


def site_size(folder):
    raw = packed = 0
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.is_file():
            data = path.read_bytes()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    return raw, packed


def process_tree(root):
    """The process and all its descendants, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as file:
                    fields = file.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
    found, waiting = [], [root]
    while waiting:
        pid = waiting.pop()
        found.append(pid)
        waiting += children.get(pid, [])
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as file:
                fields = file.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / CLOCK_TICKS


def process_kind(pid):
    """Chromium's kind of process: browser, renderer, gpu-process, utility..."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as file:
            for argument in file.read().replace(b"\0", b" ").split():
                if argument.startswith(b"--type="):
                    return argument[7:].decode()
    except OSError:
        pass
    return "browser"


def renderers(browser):
    pids = []
    for pid in process_tree(browser.process.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                if b"--type=renderer" in file.read():
                    pids.append(pid)
        except OSError:
            pass
    return pids


def resident_megabytes(pid):
    return proportional_sizes(pid).get("Pss", 0.0)


PRESENT = 1 << 63
FRAME_NUMBER = (1 << 55) - 1
ANONYMOUS, SWAP_BACKED, ZERO_PAGE = 1 << 12, 1 << 14, 1 << 24


def resident_frames(pid):
    """The page frames that the process's pages map, one for each page that is resident."""
    spans = []
    with open(f"/proc/{pid}/smaps") as file:
        span = None
        for line in file:
            fields = line.split()
            if fields and "-" in fields[0] and not fields[0].endswith(":"):
                span = [int(bound, 16) for bound in fields[0].split("-")]
            elif fields[0] == "Rss:" and int(fields[1]) > 0:
                spans.append(span)
    frames = array.array("Q")
    with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for start, end in spans:
            pagemap.seek(start // PAGE_SIZE * 8)
            entries = array.array("Q")
            entries.frombytes(pagemap.read((end - start) // PAGE_SIZE * 8))
            frames.extend(entry & FRAME_NUMBER for entry in entries if entry & PRESENT)
    return frames


def browser_shares(pid, browser_pids):
    """What the process holds in MB, whole and by kind (private, shared memory, files such as the browser's code):
    each page that it has resident counts as its share among the mappings of that page by the browser's own
    processes. The kernel's proportional set size divides a page of a file among every program on the machine that
    maps it, so that the browser's code counts for less while other browsers run; a phone runs this browser alone."""
    mine = collections.Counter(resident_frames(pid))
    mappings = collections.Counter()
    for other in browser_pids:
        if other != pid:
            try:
                mappings.update(frame for frame in resident_frames(other) if frame in mine)
            except OSError:
                pass  # it ended meanwhile
    sizes = {"private": 0.0, "shared": 0.0, "files": 0.0}
    with open("/proc/kpageflags", "rb") as flags:
        for frame, count in mine.items():
            flags.seek(frame * 8)
            kind = int.from_bytes(flags.read(8), "little")
            if kind & ZERO_PAGE:
                continue  # what was only ever read, the same for everyone, which the kernel does not count either
            share = count / (count + mappings[frame]) * PAGE_SIZE / 2**20
            sizes["private" if kind & ANONYMOUS else "shared" if kind & SWAP_BACKED else "files"] += share
    sizes["whole"] = sum(sizes.values())
    return sizes


def proportional_sizes(pid):
    """The process's proportional set size, whole and by kind (Pss_Anon, Pss_File, Pss_Shmem), in MB."""
    sizes = {}
    with open(f"/proc/{pid}/smaps_rollup") as file:
        for line in file:
            name, _, value = line.partition(":")
            if name.startswith("Pss") and value.split():
                sizes[name] = int(value.split()[0]) / 1024
    return sizes


def mapping_megabytes(pid, size):
    """What is resident, in MB of proportional set size, of the process's mapping of exactly that many bytes: the
    game's WebAssembly memory is mapped on its own at its full size, of which only what the game has touched is
    resident."""
    found = None
    with open(f"/proc/{pid}/smaps") as file:
        for line in file:
            fields = line.split()
            if fields and "-" in fields[0] and not fields[0].endswith(":"):
                start, end = (int(bound, 16) for bound in fields[0].split("-"))
                found = end - start == size
            elif found and fields[0] == "Pss:":
                return int(fields[1]) / 1024
    return None


def described(sizes, kernel):
    return (f"{sizes['whole']:.0f} MB: private {sizes['private']:.0f} MB, shared memory {sizes['shared']:.0f} MB (the "
            f"frames on their way to the screen), files {sizes['files']:.0f} MB (the browser's code); the kernel's "
            f"proportional set size, which shares the code with every browser on the machine, {kernel:.0f} MB")


class Memory:
    def __init__(self, sizes, kernel, touched, memory, heap, collected, missed, errors):
        self.sizes, self.kernel, self.touched, self.memory, self.heap = sizes, kernel, touched, memory, heap
        self.collected, self.missed, self.errors = collected, missed, errors

    def __str__(self):
        touched = f"{self.touched:.0f} MB of it resident" if self.touched is not None else "how much resident unknown"
        return (f"renderer {described(self.sizes, self.kernel)} (target: 150 MB); the game's memory "
                f"{self.memory:.0f} MB, {touched}; the JavaScript heap {self.heap:.0f} MB; once the browser has "
                f"been made to collect its garbage, which it does by itself at times, {self.collected:.0f} MB")


class Idle:
    def __init__(self, cpu, kinds, work, rate, software):
        self.cpu, self.kinds, self.work, self.rate, self.software = cpu, kinds, work, rate, software

    def __str__(self):
        busiest = ", ".join(f"{kind} {cpu * 1000:.0f}" for kind, cpu in sorted(self.kinds.items(), key=lambda k: -k[1])
                            if cpu >= 0.005)
        return f"{self.cpu * 1000:.0f} ms ({busiest}) at {self.rate:.0f} frames a second, {self.work:.1f} ms a frame"


# Sums the time spent in the page's animation frame callbacks, and counts them.
FRAME_WORK_WATCH = """
(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.frameWork = [0, 0];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try { return callback(time); } finally { window.frameWork[0] += performance.now() - start; window.frameWork[1]++; }
  });
})();
"""


class Bench:
    def __init__(self, options):
        self.options = options
        phone.OPTIONS.update(drive=options.drive, services=options.services)
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="tapmoor-speed-"))
        (self.scratch / "services").mkdir()
        self.game = phone.StaticSite(options.site, self.scratch / "services" / "settings.json")
        self.services = phone.LocalServices(self.scratch / "services", self.game.origin)
        # Another origin, so that the bare page has a renderer process of its own.
        self.bare = phone.StaticSite(options.bare)

    def game_url(self):
        return f"{self.game.origin}/index.html"

    def fresh_browser(self, seeded=True):
        browser = devtools.Browser()
        if seeded:
            phone.seed_browser(browser, self.game.origin, self.scratch / f"seed{time.monotonic_ns()}", RICH_SAVE)
        return browser

    def first_frames(self, rounds):
        """Milliseconds from navigation to the first frame, each in a new browser with the save in place."""
        loads = []
        for _ in range(rounds):
            with self.fresh_browser() as browser:
                page = browser.new_page()
                phone.watch_first_frame(page)
                page.goto(self.game_url(), timeout=60)
                loads.append(page.wait_for("window.firstFrameAt", timeout=60))
        return loads

    def idle(self, url, seconds):
        """With only that page open, after it has settled: CPU seconds a second of the whole browser and of each kind
        of its processes, milliseconds of work in each of the page's animation frames, and frames a second."""
        with self.fresh_browser() as browser:
            page = browser.new_page()
            phone.watch_first_frame(page)
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_WORK_WATCH})
            page.goto(url, timeout=60)
            page.wait_for("window.firstFrameAt", timeout=60)
            time.sleep(3)
            pids = process_tree(browser.process.pid)
            before = {pid: cpu_seconds([pid]) for pid in pids}
            page.evaluate("window.frameWork = [0, 0]")
            start = time.monotonic()
            time.sleep(seconds)
            work, frames = page.evaluate("window.frameWork")
            elapsed = time.monotonic() - start
            kinds = {}
            for pid in process_tree(browser.process.pid):
                kind = process_kind(pid)
                kinds[kind] = kinds.get(kind, 0) + (cpu_seconds([pid]) - before.get(pid, 0)) / elapsed
            software = page.evaluate("Boolean(window.Module && Module.tapmoorCanvas)")
            return Idle(sum(kinds.values()), kinds, work / max(frames, 1), frames / elapsed, software)

    def memory_after_tour(self):
        """The page's renderer after every screen has been visited by touch."""
        with self.fresh_browser() as browser:
            page = browser.new_page()
            phone.watch_first_frame(page)
            page.goto(self.game_url(), timeout=60)
            page.wait_for("window.firstFrameAt", timeout=60)
            shadow = Shadow(self.options.drive, self.scratch / "shadow")
            shadow.op("prefs", **RICH_SAVE)
            shadow.op("start")
            shadow.frames(2)
            time.sleep(2)
            viewport = tuple(page.evaluate("[innerWidth, innerHeight]"))
            missed = []
            for handler in TOUR:
                try:
                    point = shadow.touch_point(handler if "." in handler else f"CanvasManager.{handler}", patience=5)
                except DriveError:
                    missed.append(handler)
                    continue
                page.tap(*phone.canvas_to_page(point, viewport))
                shadow.op("touch", path=[list(point)])
                # Popups take their time before they let themselves be closed.
                shadow.frames(SETTLE_SECONDS)
                time.sleep(SETTLE_SECONDS)
            shadow.close()
            time.sleep(2)
            megabytes = {pid: resident_megabytes(pid) for pid in renderers(browser)}
            renderer = max(megabytes, key=megabytes.get)
            heap = page.send("Runtime.getHeapUsage")
            memory = page.evaluate("HEAP8.length")
            errors = page.errors()
            sizes = browser_shares(renderer, process_tree(browser.process.pid))
            touched = mapping_megabytes(renderer, memory)
            # What of it is garbage: the figure above holds anything from none to all of it, as it happened to be.
            page.send("HeapProfiler.collectGarbage")
            time.sleep(2)
            collected = browser_shares(renderer, process_tree(browser.process.pid))["whole"]
            return Memory(sizes, megabytes[renderer], touched, memory / 2**20, heap["usedSize"] / 2**20, collected,
                          missed, errors)

    def bare_memory(self):
        """The bare page's renderer once it has drawn for a while, whole and by kind, and the kernel's figure."""
        with self.fresh_browser(seeded=False) as browser:
            page = browser.new_page()
            phone.watch_first_frame(page)
            page.goto(f"{self.bare.origin}/bare.html?software", timeout=60)
            page.wait_for("window.firstFrameAt", timeout=60)
            time.sleep(5)
            renderer = max(renderers(browser), key=resident_megabytes)
            return browser_shares(renderer, process_tree(browser.process.pid)), resident_megabytes(renderer)

    def close(self):
        self.bare.close()
        self.game.close()
        self.services.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--drive", required=True)
    parser.add_argument("--services", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--bare", required=True, help="the folder holding the bare SDL2 page, bare.html")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--skip-memory", action="store_true", help="leave out the walk through every screen")
    options = parser.parse_args()

    raw, packed = site_size(options.site)
    print(f"site: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB with gzip (targets: 12 MB, 6 MB)")
    bench = Bench(options)
    try:
        loads = bench.first_frames(options.rounds)
        print(f"page load to the first frame: median {statistics.median(loads):.0f} ms "
              f"({', '.join(f'{load:.0f}' for load in loads)}; target: 1500 ms)")

        # The bare page in both of the ways that the game's page may draw, so that it is measured against the way that
        # it chose, and the other is seen too.
        game, bare = [], {"software": [], "opengles2": []}
        for _ in range(options.rounds):
            game.append(bench.idle(bench.game_url(), options.seconds))
            for driver, rounds in bare.items():
                rounds.append(bench.idle(f"{bench.bare.origin}/bare.html?{driver}", options.seconds))
        way = "software" if game[-1].software else "opengles2"
        print(f"idle on the start screen, drawing with {'the software compositor' if game[-1].software else 'WebGL'}, "
              "CPU time a second of the whole browser, and the page's work in each frame:")
        median = lambda rounds: statistics.median(idle.cpu for idle in rounds)  # noqa: E731
        for name, rounds in [("game", game), ("bare SDL2 page, software", bare["software"]),
                             ("bare SDL2 page, WebGL", bare["opengles2"])]:
            print(f"  {name}: median {median(rounds) * 1000:.0f} ms")
            for idle in rounds:
                print(f"    {idle}")
        print(f"idle ratio: {median(game) / median(bare[way]):.2f} against the bare page that draws the same way "
              f"(target: at most 2); {median(game) / median(bare['opengles2' if way == 'software' else 'software']):.2f}"
              " against the other")

        if options.skip_memory:
            return
        memory = bench.memory_after_tour()
        print(f"memory after every screen: {memory}")
        print(f"bare SDL2 page's renderer: {described(*bench.bare_memory())}")
        if memory.missed:
            print(f"  buttons the tour could not reach: {', '.join(memory.missed)}")
        if memory.errors:
            print(f"  console errors: {memory.errors[:5]}")
    finally:
        bench.close()


if __name__ == "__main__":
    main()
