"""The phone's controls in the browser: its Back button, a phone held sideways, touch areas a fingertip wide, links to
the web and services that fail. Every touch is a real touch event, as in phone_test.py."""

import http.server
import json
import pathlib
import threading
import time

from phone import OPTIONS, PhoneTest, StaticSite, canvas_to_page, devtools, main
from shadow import CANVAS

PAST_THE_FIRST_RUN = {"ints": {"checkLanguage": 1, "news22": 1, "skirmersamount": 1},
                      "strings": {"input": "Ana", "input2": "Ana"}}

# A small phone, on which the canvas fills the width: 360 CSS pixels for its 1440.
SMALL_PHONE = {"width": 360, "height": 640, "deviceScaleFactor": 3, "mobile": True}
FINGERTIP = 44  # CSS pixels


class ControlsTest(PhoneTest):
    def open_after(self, viewport=None):
        """The game in a tab that showed another page first, as a player comes to it from a link."""
        self.page = self.browser.new_page()
        self.pages.append(self.page)
        if viewport:
            self.page.send("Emulation.setDeviceMetricsOverride", viewport)
        self.page.goto(self.site.origin + "/blank")
        self.page.goto(self.game_url())
        self.page.wait_for("document.body.dataset.state === 'running'", 60)
        self.start_shadow()

    def wait_same_screen(self, timeout=20, most=None):
        """The start screen's rays turn on the phone while the shadow stands still, which alone makes the two some 16
        apart; another screen is some 48 from it."""
        super().wait_same_screen(timeout, most or 25)

    def history(self):
        reply = self.page.send("Page.getNavigationHistory")
        return reply["currentIndex"], [entry["url"] for entry in reply["entries"]], reply["entries"]

    def press_back(self):
        """The browser's Back, as its button goes to the entry before the one shown; the shadow gets Back too."""
        index, _, entries = self.history()
        self.page.send("Page.navigateToHistoryEntry", {"entryId": entries[index - 1]["id"]})
        return self.shadow.op("back")["back"]

    def shown(self, screen):
        return self.shadow.op("get", ref=f"CanvasManager.{screen}")["visible"]

    def shot_small_and_tall(self, name):
        """The phone's screen at 360 x 640 at 3 and at 412 x 915 at 2.625, to the shots folder."""
        folder = devtools_shots()
        for viewport, size in ((SMALL_PHONE, "360"), (devtools.PHONE, "412")):
            self.page.send("Emulation.setDeviceMetricsOverride", viewport)
            time.sleep(0.6)
            self.page.screenshot(str(folder / f"{name}-{size}.png"))


def devtools_shots():
    folder = pathlib.Path(OPTIONS["shots"])
    folder.mkdir(parents=True, exist_ok=True)
    return folder


class Back(ControlsTest):
    def test_back_presses_the_back_button_of_a_screen_and_of_a_popup_and_leaves_from_the_start_screen(self):
        self.seed(**PAST_THE_FIRST_RUN)
        self.open_after()
        self.page.evaluate("window.sameDocument = true")
        game = self.game_url()
        self.tap("CanvasManager.upgradesClicked")
        self.assertTrue(self.shown("CanvasUpgrades"))
        # The page keeps one entry above the game's, from the first touch on.
        index, urls, _ = self.history()
        self.assertEqual(urls[index - 1:], [game, game])

        self.assertEqual(self.press_back(), "pressed")
        self.pause(1)
        self.assertFalse(self.shown("CanvasUpgrades"))
        self.wait_same_screen()
        self.assertEqual(self.history()[1][-2:], [game, game], "the entry above the game's is put back")
        self.assertTrue(self.page.evaluate("window.sameDocument === true && location.href === %s" % json.dumps(game)))

        # The rename popup over the profile: Back closes the popup and leaves the profile.
        self.tap("CanvasManager.profileClicked")
        self.tap("CanvasManager.showUsername")
        self.assertTrue(self.shown("CanvasUsername2"))
        self.assertEqual(self.press_back(), "pressed")
        self.pause(1)
        self.assertEqual((self.shown("CanvasUsername2"), self.shown("CanvasProfile")), (False, True))
        self.wait_same_screen()
        self.assertEqual(self.press_back(), "pressed")
        self.pause(1)
        self.wait_same_screen()
        self.shot("back-start")
        self.assertTrue(self.page.evaluate("window.sameDocument === true"))

        # On the start screen Back leaves, to the page before.
        self.assertEqual(self.press_back(), "leaves")
        self.page.wait_for("location.pathname === '/blank'", 10)
        index, urls, _ = self.history()
        self.assertEqual(urls[index], self.site.origin + "/blank")


class Sideways(ControlsTest):
    def test_a_phone_held_sideways_is_asked_to_turn_upright_in_the_players_language_and_a_window_is_not(self):
        self.seed(**PAST_THE_FIRST_RUN)
        sideways = {"width": 915, "height": 412, "deviceScaleFactor": 2.625, "mobile": True,
                    "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
        texts = {}
        for language in ("en", "pl", "ru"):
            page = self.browser.new_page()
            self.pages.append(page)
            page.send("Emulation.setUserAgentOverride", {"userAgent": page.evaluate("navigator.userAgent"),
                                                         "acceptLanguage": language})
            page.send("Emulation.setDeviceMetricsOverride", sideways)
            page.goto(self.game_url())
            page.wait_for("document.body.dataset.state === 'running'", 60)
            self.assertTrue(page.evaluate("!document.getElementById('turn').hidden"))
            texts[language] = page.evaluate("document.querySelector('#turn p').textContent")
            page.screenshot(str(devtools_shots() / f"sideways-{language}.png"))
            if language == "en":
                # Turned upright, the game shows.
                page.send("Emulation.setDeviceMetricsOverride", devtools.PHONE)
                page.wait_for("document.getElementById('turn').hidden", 5)
                page.send("Emulation.setDeviceMetricsOverride", sideways)
                page.wait_for("!document.getElementById('turn').hidden", 5)
            page.close()
            self.pages.remove(page)
        self.assertEqual(texts, {"en": "Turn your phone upright to play", "pl": "Obróć telefon pionowo, aby grać",
                                 "ru": "Поверните телефон вертикально, чтобы играть"})

        # A window as wide, with a mouse and no touch, keeps the game upright within it.
        window = self.browser.new_page(emulate_phone=False)
        self.pages.append(window)
        window.send("Emulation.setDeviceMetricsOverride", {"width": 915, "height": 412, "deviceScaleFactor": 1,
                                                           "mobile": False})
        window.goto(self.game_url())
        window.wait_for("document.body.dataset.state === 'running'", 60)
        self.assertTrue(window.evaluate("!document.getElementById('turn') || document.getElementById('turn').hidden"))
        time.sleep(1)
        window.screenshot(str(devtools_shots() / "sideways-window.png"))


class TouchAreas(ControlsTest):
    def test_every_button_takes_touches_a_fingertip_across_and_a_touch_at_the_edge_of_that_presses_it(self):
        self.seed(ints={**PAST_THE_FIRST_RUN["ints"], "bokra": 1}, strings=PAST_THE_FIRST_RUN["strings"])
        self.open_after(SMALL_PHONE)
        self.assertEqual(self.viewport(), (360, 640))
        scale = 360 / CANVAS[0]
        checked = 0
        for path, screen in ((["CanvasManager.upgradesClicked"], "upgrades"),
                             (["CanvasManager.skirmersClicked", "CanvasManager.rareChoose",
                               "CanvasManager.bokraClicked"], "bokra"),
                             ([], "")):
            for handler in path:
                self.tap(handler)
            self.pause(1)
            for button in self.shadow.buttons():
                area = button["area"]
                self.assertGreaterEqual(min(area[2], area[3]) * scale, FINGERTIP - 0.01, button["handlers"])
                checked += 1
            if screen:
                self.shot(f"areas-{screen}")
            # Back out the way a finger does, touching just inside the edge of the back button's touch area, below its
            # picture.
            back = next((button for button in self.shadow.buttons() if button["handlers"][:1] and
                         button["handlers"][0].endswith("Back")), None)
            if back is None:
                continue
            self.assertLess(back["h"] * scale, FINGERTIP)
            for _ in range(len(path)):
                if back is None:
                    break
                edge = (back["x"] + back["w"] / 2, back["area"][1] + back["area"][3] - 1)
                self.page.tap(*self.on_page(edge))
                self.shadow.op("touch", path=[list(edge)])
                self.pause(1)
                self.wait_same_screen()
                back = next((button for button in self.shadow.buttons() if button["handlers"][:1] and
                             button["handlers"][0].endswith("Back")), None)
        self.assertTrue(self.shown("CanvasStart"))
        self.assertGreater(checked, 30)


class StoreLinks(ControlsTest):
    def test_rate_download_and_follow_open_their_pages_on_the_web_and_still_pay(self):
        self.seed(**PAST_THE_FIRST_RUN)
        self.open_after()
        self.page.evaluate("window.opened = []; window.open = (url) => { window.opened.push(url); return null; }")
        gems = self.saved_value("int", "gems") or 0
        for handler in ("CanvasManager.settingsClicked", "CanvasManager.rateGame", "CanvasManager.settingsBack",
                        "CanvasManager.shopClicked", "clickBox.rateApp", "clickBox.downloadPebblerun",
                        "CanvasManager.shopBack", "CanvasManager.DuelsClicked", "CanvasManager.instaClicked"):
            self.tap(handler)
        opened = self.page.evaluate("window.opened")
        settings = json.loads(pathlib.Path(self.services.settings_file).read_text())
        game = settings.get("gamePackage", "org.tapmoor.game")
        other = settings.get("otherPackage", "org.tapmoor.pebblerun")
        account = settings.get("socialAccount", "tapmoor")
        self.assertEqual(opened, [f"https://play.google.com/store/apps/details?id={game}"] * 2 +
                         [f"https://play.google.com/store/apps/details?id={other}",
                          f"https://www.instagram.com/{account}"])
        # The shop pays 5 gems for the rating and 100 for the other game, once each.
        self.assertEqual(self.wait_saved("int", "gems", lambda now: (now or 0) >= gems + 105), gems + 105)


class LoopingServer:
    """Answers every request with a redirect to itself, for ever."""

    def __init__(self):
        self.count = 0
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.count += 1
                self.send_response(302)
                self.send_header("Location", self.path)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Content-Length", "0")
                self.end_headers()

            do_PUT = do_GET

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class DeadServices(ControlsTest):
    SECONDS = 30

    def test_services_that_are_down_or_loop_are_asked_a_few_times_a_minute_not_four_times_a_second(self):
        looping = LoopingServer()
        self.addCleanup(looping.close)
        dead = "http://127.0.0.1:9"  # the discard port, which nothing here serves
        settings = json.loads(pathlib.Path(self.services.settings_file).read_text())
        for key, origin in (("webURL", looping.origin), ("promoURL", dead), ("databaseURL", dead),
                            ("geolocationURL", looping.origin), ("flagURL", dead)):
            if settings.get(key):
                settings[key] = origin + "/" + settings[key].split("/", 3)[-1]
        file = self._folder("dead") / "settings.json"
        file.write_text(json.dumps(settings))
        self.site.close()
        self.site = StaticSite(OPTIONS["site"], file)
        self.addCleanup(self.site.close)

        self.seed(**PAST_THE_FIRST_RUN)
        self.page = self.browser.new_page()
        self.pages.append(self.page)
        self.page.send("Network.enable")
        self.page.goto(self.game_url())
        self.page.wait_for("document.body.dataset.state === 'running'", 60)
        started = time.monotonic()
        coins = self.saved_value("float", "coins2") or 0
        time.sleep(self.SECONDS)
        with self.page._event_lock:
            sent = [event["params"]["request"]["url"] for event in self.page._events
                    if event["method"] == "Network.requestWillBeSent" and "redirectResponse" not in event["params"]
                    and event["params"]["request"]["url"].startswith((looping.origin, dead))]
        failed_loads = [entry for entry in self.page.errors() if entry.get("url", "").startswith((looping.origin, dead))]
        print(f"in {time.monotonic() - started:.0f} s: {len(sent)} requests, {len(failed_loads)} console errors, "
              f"{looping.count} reached the looping server", flush=True)
        self.assertGreater(len(sent), 0)
        self.assertLessEqual(len(sent), 30)
        self.assertLessEqual(len(failed_loads), 30)
        # The game plays on: a tap still pays.
        box = canvas_to_page(self.start_shadow_point("clickBox.boxClicked"), self.viewport())
        self.page.tap(*box)
        self.wait_saved("float", "coins2", lambda now: (now or 0) > coins)
        # What remains in the console is what the test fails on: the failed loads of the dead services are expected.
        for entry in failed_loads:
            self.page.console.remove(entry)

    def start_shadow_point(self, handler):
        self.start_shadow()
        return self.shadow.touch_point(handler)


if __name__ == "__main__":
    main()
