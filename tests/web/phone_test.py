"""The browser version played on a phone by touch alone: a 412 x 915 screen at a pixel ratio of 2.625.

Every touch is a real touch event sent through the browser's DevTools protocol to where the button is drawn; what the
game did is read back from the save that the browser holds, as the next visit would find it."""

import time

from phone import PhoneTest, main

# A player past the first run who owns Bokra, whose sticker is on offer and who has tickets for a duel.
BOKRA_OWNER = {
    "ints": {"checkLanguage": 1, "news22": 1, "tickets2": 4, "bokra": 1, "skirmersamount": 1},
    "strings": {"input": "Ana", "input2": "Ana"},
}


class FirstRun(PhoneTest):
    def test_language_nickname_taps_and_an_upgrade_by_touch_and_the_save_survives_a_reload_and_a_close(self):
        self.open_game()
        self.tap("clickBox.polishClicked")
        self.tap("clickBox.englishClicked")
        self.tap("CanvasManager.nextLanguage")

        # The nickname field raises the phone's keyboard; what is typed there reaches the field.
        self.page.tap(*self.on_page(self.shadow.canvas_point(ref="clickBox.nicknameInput")))
        self.pause(0.3)
        self.page.insert_text("Żółw Ёжик")
        self.page.press_key("Backspace")
        self.page.insert_text("ы")
        self.shadow.op("type", ref="clickBox.nicknameInput", text="Żółw Ёжиы")
        self.tap("clickBox.usernameNext")
        # The game stores what the field holds as it is typed, so a half-typed name may come first.
        self.assertEqual(self.wait_saved("string", "input", lambda name: name == "Żółw Ёжиы"), "Żółw Ёжиы")
        self.assertEqual(self.wait_saved("int", "checkLanguage", lambda checked: checked == 1), 1)
        # The keyboard's field has let go of its caret, which the browser would otherwise work out in every frame.
        self.assertEqual(self.page.evaluate("[document.activeElement.id, getSelection().rangeCount]"), ["", 0])
        self.shot("start")

        # Taps that pay coins, until the first upgrade is affordable: five fingers at once, five times a second, as a
        # player may tap, which stays under the box's limit of taps in its window. Five fingers count as five taps; the
        # shadow gets as many taps at the same pace, so that it shows what they lead to. A page whose frames run
        # slower than the clock may still see too many taps in its window: the box then asks for a rest, and the
        # fingers rest as long as it asks.
        price = self.saved_value("float", "first")
        tapped = rests = 0
        before = None
        while (coins := self.saved_value("float", "coins2")) < price:
            self.assertLess(tapped, 3 * price, "the taps do not pay")
            # Two seconds of taps earned nothing: the box has asked for a rest.
            if coins == before:
                rests += 1
                self.assertLess(rests, 5, "the taps do not pay, even after a rest")
                self.pause(GATE_REST)
                coins = None
            before = coins
            point = self.shadow.touch_point("clickBox.boxClicked")
            box = self.on_page(point)
            for _ in range(TAP_ROUNDS):
                next_round = time.monotonic() + 1 / ROUNDS_A_SECOND
                self.page.touch_paths([[(box[0] + dx, box[1] + dy)] for dx, dy in FINGERS])
                for _ in FINGERS:
                    self.shadow.op("touch", path=[list(point)])
                    self.shadow.frames(1 / 60)
                self.shadow.frames(1 / ROUNDS_A_SECOND - len(FINGERS) / 60)
                tapped += len(FINGERS)
                time.sleep(max(0.0, next_round - time.monotonic()))
        self.tap("CanvasManager.upgradesClicked")
        self.tap("clickBox.perclickBought")
        self.assertGreater(self.wait_saved("float", "perclick", lambda perclick: perclick > 1), 1)
        coins = self.wait_saved("float", "coins2", lambda coins: coins < price)
        self.tap("CanvasManager.upgradesBack")
        # Each save replaced the one before it, and the page's file system keeps none of those.
        self.assertEqual(self.page.evaluate(FILES_NAMED % "preferences.json"), 1)
        # The game writes several times a second; the page copies that into the browser's storage once a second.
        self.assertLessEqual(self.page.evaluate(STORAGE_COPIES % 5000, timeout=30), 6)

        # A reload keeps it all: the game opens on the start screen.
        self.page.reload()
        self.wait_first_frame()
        self.assertEqual(self.saved_value("string", "input"), "Żółw Ёжиы")
        self.assertGreaterEqual(self.saved_value("float", "coins2"), coins)
        self.start_shadow()
        self.pause(1)
        self.wait_same_screen()
        self.shot("reloaded")
        # A new visit opens with the news.
        self.tap("CanvasManager.newsClicked")

        # Closing the page right after a tap keeps that tap: the page writes the save as it is hidden. A first tap
        # shows that the box answers again; once the game has stored it, the second tap is followed by the close.
        box = self.on_page(self.shadow.touch_point("clickBox.boxClicked"))
        coins = self.saved_value("float", "coins2")
        self.page.tap(*box)
        self.wait_saved("float", "coins2", lambda stored: stored > coins)
        time.sleep(1.5)
        before = self.saved_value("float", "coins2")
        perclick = self.saved_value("float", "perclick")
        # The page closes as soon as it has had the finger's lifting, long before the game's own next save.
        self.page.tap(*box)
        self.page.close()
        reader = self.browser.new_page()
        reader.goto(self.site.origin + "/blank")
        # The store holds 32-bit floats, so the sum may round below the exact one: half a tap's worth tells.
        self.wait_saved("float", "coins2", lambda coins: coins > before + perclick / 2, page=reader)


# How many files of that name the page's file system knows of, in its table of names.
FILES_NAMED = """
  FS.nameTable.reduce((count, first) => {
    for (let node = first; node; node = node.name_next) count += node.name === '%s' ? 1 : 0;
    return count;
  }, 0)
"""

# How many transactions the page opens on its storage in that many milliseconds.
STORAGE_COPIES = """
  new Promise((resolve) => {
    const transaction = IDBDatabase.prototype.transaction;
    let copies = 0;
    IDBDatabase.prototype.transaction = function (...args) {
      ++copies;
      return transaction.apply(this, args);
    };
    setTimeout(() => {
      IDBDatabase.prototype.transaction = transaction;
      resolve(copies);
    }, %d);
  })
"""

# Rounds of taps between looks at the save, and how many rounds a second: 25 taps a second, where the box shuts out
# more than 320 in ten seconds.
TAP_ROUNDS = 10
ROUNDS_A_SECOND = 5
# Enough for the box's window of ten seconds to end and then five quiet seconds, which a full window asks for.
GATE_REST = 16

# Five fingertips around the box's centre, in CSS pixels.
FINGERS = [(0, 0), (-30, -20), (30, -20), (-25, 30), (25, 30)]


class StorageLost(PhoneTest):
    def test_storage_that_the_browser_takes_away_mid_game_is_said_once_and_written_again(self):
        self.seed(ints={"checkLanguage": 1, "news22": 1}, strings={"input": "Ana", "input2": "Ana"})
        self.open_game()
        box = self.on_page(self.shadow.touch_point("clickBox.boxClicked"))
        self.pause(1)
        coins = self.saved_value("float", "coins2") or 0
        # The browser closes the page's connection to its storage, as it may when the storage is cleared.
        self.page.evaluate("IDBFS.dbs['/data'].close()")
        self.page.tap(*box)
        self.page.wait_for("!document.getElementById('notice').hidden")
        self.assertEqual(self.saved_value("float", "coins2") or 0, coins)
        coins = self.wait_saved("float", "coins2", lambda stored: stored > coins)
        self.page.tap(*box)
        self.wait_saved("float", "coins2", lambda stored: stored > coins)
        said = [entry["text"] for entry in self.page.console if entry["text"].startswith("Tapmoor: ")]
        self.assertEqual([text.split(":")[1] for text in said], [" storing the save failed and will be tried again",
                                                                 " the save is stored again"])


class Album(PhoneTest):
    def test_a_finger_drags_a_sticker_onto_its_page(self):
        self.seed(**BOKRA_OWNER)
        self.open_game()
        for handler in ("CanvasManager.albumClicked", "CanvasManager.stickersClicked", "stickerDrop5.selectSticker3"):
            self.tap(handler)
        self.drag("naklejka5", "stickerImage6")
        self.assertEqual(self.wait_saved("int", "sticker5", lambda placed: placed == 1), 1)


class Duel(PhoneTest):
    def test_bokra_beats_the_easy_robot(self):
        self.seed(**BOKRA_OWNER)
        self.open_game()
        for handler in ("CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked", "clickBox.selectBokra",
                        "CanvasManager.clickEasyBoss"):
            self.tap(handler)
        self.pause(6)
        self.shot("duel")
        # Each side rolls its own dice, so the phone's duel may end before the desktop's or after it: the finger
        # touches Next until the phone's game has counted the win.
        next_button = self.on_page(self.shadow.touch_point("CanvasManager.nextEasyFight", patience=60))
        deadline = time.monotonic() + 60
        while not self.saved_value("int", "buyeasy"):
            self.assertLess(time.monotonic(), deadline, "the duel is not won")
            self.page.tap(*next_button)
            time.sleep(1)
        self.assertEqual(self.saved_value("int", "tickets2"), 3)


class Ranking(PhoneTest):
    def test_the_ranking_is_filled_from_the_local_services(self):
        self.services.add_score("B", "Owl", 1999)
        self.seed(ints={"checkLanguage": 1, "news22": 1, "all": 57, "checkRandom": 1, "random1": 3, "random2": 9,
                        "random3": 1, "random4": 7},
                  strings={"input": "Red Fox", "input2": "Red Fox"})
        self.open_game()
        self.page.send("Network.enable")
        self.tap("CanvasManager.rankingClicked", settle=2)
        board = self.services.settings["boards"]["B"]["publicCode"]
        reply = self.page.wait_event("Network.responseReceived",
                                     where=lambda event: f"{board}/pipe/" in event["response"]["url"])
        self.assertEqual(reply["response"]["status"], 200)
        body = self.page.send("Network.getResponseBody", {"requestId": reply["requestId"]})["body"]
        self.assertIn("Owl|1999", body)
        self.pause(1)
        self.shot("ranking")
        # The page has sent its own taps to the services, across origins.
        deadline = time.monotonic() + 10
        while "Red Fox#3917|57" not in self.services.board("B"):
            self.assertLess(time.monotonic(), deadline, self.services.board("B"))
            time.sleep(0.2)


class HomeScreen(PhoneTest):
    def test_the_browser_finds_the_game_installable(self):
        # The site is on a loopback address, which browsers hold to be as secure as https.
        self.open_game(with_shadow=False)
        self.assertTrue(self.page.evaluate("window.isSecureContext"))
        manifest = self.page.send("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(self.page.send("Page.getInstallabilityErrors")["installabilityErrors"], [])


if __name__ == "__main__":
    main()
