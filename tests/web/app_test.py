"""The browser version as an app that a player keeps on a phone: two tabs, a page hidden and shown again, a start with no
network and a new version of the site, the download and its failures, and a browser window with no storage."""

import pathlib
import shutil
import subprocess
import sys
import time

from phone import OPTIONS, ROOT, PhoneTest, main, watch_first_frame

PLAYER = {"ints": {"checkLanguage": 1, "news22": 1}, "strings": {"input": "Ana", "input2": "Ana"}}

# The page as the browser shows it when the player turns to another app or the screen goes off, and back. Headless
# Chromium keeps every tab visible, so the page is told so as the browser would tell it.
SET_HIDDEN = """(() => {
  const hidden = %s;
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
  document.dispatchEvent(new Event('visibilitychange'));
})()"""

# The wall clock of the page moves on by that many milliseconds, as it does while a phone lies in a pocket.
MOVE_CLOCK = """(() => {
  const now = Date.now;
  Date.now = () => now.call(Date) + %d;
})()"""

# What the game's page holds of its save in memory: the file as the game wrote it last.
SAVE_IN_PAGE = "JSON.parse(new TextDecoder().decode(FS.readFile('/data/tapmoor/preferences.json')))"

# When the loader first shows its progress, and when the progress first moves, in milliseconds from the navigation.
PROGRESS_WATCH = """
new MutationObserver(() => {
  const progress = document.getElementById('progress');
  if (!progress || progress.hidden) return;
  if (window.progressShownAt === undefined) window.progressShownAt = performance.now();
  const fill = document.getElementById('progress-fill');
  if (window.progressMovedAt === undefined && parseFloat(fill.style.width) > 0) {
    window.progressMovedAt = performance.now();
  }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""

# Takes loadLocalEntry from Emscripten's IndexedDB file system as the page's script defines it.
LACKING_FILE_SYSTEM = """
Object.defineProperty(window, 'IDBFS', {configurable: true, get: () => window.lackingIDBFS,
                                        set: (value) => { delete value.loadLocalEntry; window.lackingIDBFS = value; }});
"""

# The classic slow 3G of the browser's developer tools: 400 ms latency, 400 kbit/s each way.
SLOW_3G = {"offline": False, "latency": 400, "downloadThroughput": 400_000 / 8, "uploadThroughput": 400_000 / 8}
OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


class AppTest(PhoneTest):
    def new_tab(self, language=None, before_scripts=None):
        """A phone's tab, not yet on the game, in the player's language and with a script that runs before the page's
        own, if given."""
        page = self.browser.new_page()
        self.pages.append(page)
        if language:
            page.send("Emulation.setUserAgentOverride",
                      {"userAgent": page.evaluate("navigator.userAgent"), "acceptLanguage": language})
        if before_scripts:
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_scripts})
        watch_first_frame(page)
        return page

    def notice(self, kind, page=None):
        """The text of the notice of that kind, or None while there is none."""
        return (page or self.page).evaluate(
            f"(document.querySelector('#notice:not([hidden]) [data-kind={kind}]') || {{}}).textContent || null")

    def tap_element(self, selector, page=None):
        page = page or self.page
        x, y = page.evaluate(f"(() => {{ const box = document.querySelector('{selector}').getBoundingClientRect();"
                             " return [box.x + box.width / 2, box.y + box.height / 2]; })()")
        page.tap(x, y)

    def screen_shot(self, name, page=None):
        """The phone's screen alone, where no desktop screen matches it."""
        folder = pathlib.Path(OPTIONS["shots"])
        folder.mkdir(parents=True, exist_ok=True)
        (page or self.page).screenshot(str(folder / f"{name}-phone.png"))

    def versions_loaded(self, page=None):
        """The versions named in the addresses of the files that the page loaded."""
        return set((page or self.page).evaluate(
            "performance.getEntriesByType('resource').map(entry => new URL(entry.name).searchParams.get('v'))"
            ".filter(version => version)"))


class TwoTabs(AppTest):
    def test_a_second_tab_reads_the_save_only_once_the_first_has_closed_and_keeps_every_tap_of_it(self):
        self.seed(**PLAYER)
        first = self.open_game()
        second = self.new_tab()
        second.goto(self.game_url())
        second.wait_for("document.querySelector('#notice:not([hidden]) [data-kind=otherTab]') !== null", 10)
        self.screen_shot("second-tab-waits", second)

        # Taps in the first while the second waits, at a player's pace, stored as the game stores them.
        box = self.on_page(self.shadow.touch_point("clickBox.boxClicked"))
        coins = self.saved_value("float", "coins2") or 0
        for _ in range(10):
            first.tap(*box)
            time.sleep(0.3)
        stored = self.wait_saved("float", "coins2", lambda value: (value or 0) >= coins + 10)
        # And one just before the close.
        first.tap(*box)
        first.close()

        self.page = second
        self.wait_first_frame()
        self.assertEqual(self.notice("otherTab"), None)
        # What the second game holds, once it has written its own save: all the first one's taps.
        time.sleep(2)
        held = second.evaluate(SAVE_IN_PAGE)["float"]["coins2"]
        self.assertGreater(held, stored + 0.5)
        self.assertGreater(self.wait_saved("float", "coins2", lambda value: value == held), stored + 0.5)


class TimeAway(AppTest):
    def test_a_page_hidden_for_hours_offers_its_time_away_on_its_return_as_a_start_would(self):
        hours = 3
        self.seed(ints={**PLAYER["ints"], "offline": 3}, floats={"coins2": 1_000_000}, strings=PLAYER["strings"])
        self.open_game()
        self.pause(1)

        self.page.evaluate(SET_HIDDEN % "true")
        time.sleep(0.5)
        reference = self.saved()["string"]["old"]
        self.page.evaluate(MOVE_CLOCK % (hours * 3600 * 1000))
        time.sleep(1)
        # Hidden, the game ran no frame, so nothing moved the offline reference on.
        self.assertEqual(self.saved()["string"]["old"], reference)
        self.page.evaluate(SET_HIDDEN % "false")

        # The desktop's game closed for as long and started again shows the same offer.
        self.shadow.op("stop")
        self.shadow.op("clock", seconds=hours * 3600)
        self.shadow.op("start")
        self.pause(1)
        # The popup over the start screen is some 50 from the start screen alone; the start screen's own hand and
        # sparkles make up to 15.
        self.wait_same_screen(most=25)
        self.shot("time-away")
        # The level's cap is two hours: 30% of the coins.
        self.tap("clickBox.earnOffline")
        self.assertAlmostEqual(self.wait_saved("float", "coins2", lambda coins: coins > 1_000_000), 1_300_000, delta=1)


class OfflineStart(AppTest):
    def test_the_game_starts_with_no_network_and_takes_a_new_version_whole_at_the_next_start(self):
        first = self.new_tab()
        self.page = first
        first.goto(self.game_url())
        self.wait_first_frame()
        version = first.evaluate("tapmoorSite.version")
        first.wait_for(f"caches.has('tapmoor-{version}').then(kept => kept && navigator.serviceWorker.getRegistration())"
                       ".then(registration => !!(registration && registration.active))", 60)

        # No network: the host is gone and the phone is offline. A reload, and then a launch from the home screen.
        self.site.close()
        first.send("Network.enable")
        first.send("Network.emulateNetworkConditions", OFFLINE)
        first.reload()
        self.wait_first_frame()
        self.assertEqual(self.versions_loaded(), {version})
        self.screen_shot("offline-start")
        first.close()
        launched = self.new_tab()
        self.page = launched
        launched.send("Network.enable")
        launched.send("Network.emulateNetworkConditions", OFFLINE)
        launched.goto(self.site.origin + "/")
        self.wait_first_frame()
        self.assertEqual(self.versions_loaded(), {version})
        # Settings could not be read, so the services are offline, as the game handles them.
        launched.close()

        # A new build of the site, served by the host that is back.
        second_site = self.scratch / "second-site"
        shutil.copytree(OPTIONS["site"], second_site)
        with open(second_site / "tapmoor.js", "a") as script:
            script.write("\nwindow.tapmoorBuild = 'second';\n")
        second = subprocess.run([sys.executable, str(ROOT / "tools/web/seal-site"), str(second_site),
                                 str(ROOT / "src/app/web")], check=True, capture_output=True, text=True)
        new_version = second.stdout.strip()
        self.assertNotEqual(new_version, version)
        self.site.start(second_site)

        # The start that finds it is still wholly the version installed; it installs the new one meanwhile.
        self.page = self.new_tab()
        self.page.goto(self.game_url())
        self.wait_first_frame()
        self.assertEqual((self.page.evaluate("tapmoorSite.version"), self.versions_loaded()), (version, {version}))
        self.assertIsNone(self.page.evaluate("window.tapmoorBuild || null"))
        # Headless Chromium looks for it a minute after the last install.
        self.page.wait_for(f"caches.has('tapmoor-{new_version}')", 120)
        self.page.wait_for("navigator.serviceWorker.getRegistration().then(registration => registration.active"
                           f" && registration.active.scriptURL && !registration.installing)", 60)
        self.page.close()

        # The next start is wholly the new one, even with no network.
        self.site.close()
        self.page = self.new_tab()
        self.page.send("Network.enable")
        self.page.send("Network.emulateNetworkConditions", OFFLINE)
        self.page.goto(self.game_url())
        self.wait_first_frame()
        self.assertEqual((self.page.evaluate("tapmoorSite.version"), self.versions_loaded()),
                         (new_version, {new_version}))
        self.assertEqual(self.page.evaluate("window.tapmoorBuild"), "second")
        # Offline, the page's look for the services' settings fails, as the browser logs.
        for page in self.pages:
            page.console = [entry for entry in page.console if not (
                entry["text"].endswith("net::ERR_INTERNET_DISCONNECTED") and entry["url"].endswith("/settings.json"))]


class Loading(AppTest):
    def test_a_failed_download_says_so_in_the_players_language_and_its_retry_starts_the_game(self):
        self.site.refused.add("tapmoor.data")
        for language, retry in [("pl-PL", "Spróbuj ponownie"), ("ru-RU", "Повторить"), ("en-GB", "Try again")]:
            self.page = self.new_tab(language)
            self.page.goto(self.game_url())
            self.page.wait_for("!document.getElementById('failure').hidden", 30)
            self.assertEqual(self.page.evaluate("document.getElementById('retry').textContent"), retry)
            self.screen_shot(f"download-failed-{language[:2]}")
            if language != "en-GB":
                self.page.close()
                self.pages.remove(self.page)
        # The host answers again: the retry downloads what failed, and the game starts.
        self.site.refused.clear()
        self.tap_element("#retry")
        self.wait_first_frame()
        self.assertEqual(self.page.evaluate("document.body.dataset.state"), "running")
        # The failed loads are the host's answers, which the browser logs; nothing of the page's own failed.
        self.page.console = [entry for entry in self.page.console
                             if not (entry["level"] == "error" and "tapmoor.data" in entry.get("url", ""))]

    def test_a_start_that_fails_says_why_for_good(self):
        # A build whose Emscripten lacks a piece of its file system that the page relies on.
        self.page = self.new_tab(before_scripts=LACKING_FILE_SYSTEM)
        self.page.goto(self.game_url())
        self.page.wait_for("document.body.dataset.state === 'failed'", 30)
        said = self.page.evaluate("document.getElementById('failure-text').textContent")
        self.assertIn("IDBFS.loadLocalEntry", said)
        time.sleep(9)
        self.assertEqual(self.page.evaluate("[document.getElementById('failure').hidden,"
                                            " document.getElementById('failure-text').textContent]"), [False, said])
        self.screen_shot("start-failed")
        logged = [entry for entry in self.page.errors() if "IDBFS.loadLocalEntry" in entry["text"]]
        self.assertEqual(len(logged), 1)
        self.page.console = [entry for entry in self.page.console if entry not in logged]
        self.page.close()
        self.pages.remove(self.page)

    def test_slow_3g_shows_the_download_coming_within_a_second(self):
        self.page = self.new_tab(before_scripts=PROGRESS_WATCH)
        self.page.send("Network.enable")
        self.page.send("Network.emulateNetworkConditions", SLOW_3G)
        self.page.goto(self.game_url())
        self.page.wait_for("window.progressMovedAt !== undefined", 30)
        shown, moved = self.page.evaluate("[progressShownAt, progressMovedAt]")
        print(f"slow 3G: the progress shows at {shown:.0f} ms and first moves at {moved:.0f} ms", file=sys.stderr)
        self.assertLess(shown, 1000)
        self.page.wait_for("parseFloat(document.getElementById('progress-fill').style.width) > 10", 60)
        self.screen_shot("loading")
        self.page.close()
        self.pages.remove(self.page)


class NoStorage(AppTest):
    def test_a_window_with_no_storage_or_one_that_refuses_starts_and_says_so_for_good(self):
        for case, script in [("none", "delete window.indexedDB;"),
                             ("refused", "IDBFactory.prototype.open = () => { throw new DOMException('no', 'Un"
                                         "knownError'); };")]:
            with self.subTest(case):
                self.page = self.new_tab("ru-RU" if case == "refused" else None, before_scripts=script)
                self.page.goto(self.game_url())
                self.wait_first_frame()
                said = self.notice("storage")
                self.assertTrue(said)
                # Past a passing notice's time, and past the lock being held: still said.
                time.sleep(9)
                self.assertEqual(self.notice("storage"), said)
                self.screen_shot(f"no-storage-{case}")
                warned = [entry for entry in self.page.console if "progress will not be kept" in entry["text"]]
                self.assertEqual(len(warned), 1)
                self.page.close()
                self.pages.remove(self.page)


if __name__ == "__main__":
    main()
