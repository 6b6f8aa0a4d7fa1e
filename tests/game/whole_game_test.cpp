/*
 * Drives the whole game through its buttons: a scripted first run from the choice of language to a
 * sticker, a tour of the screens in three languages that measures texts and buttons, and a
 * comparison of the registered handlers with those that buttons are bound to. The script moves by
 * pressSoon, which waits for a button and then lets two frames pass, and tapUntilCoins repeats it
 * until the saved coins suffice. Each step of the script builds on the state left by the one
 * before, so their order matters.
 */
#include <set>

#include "support/game_test.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

using testing::ElementsAre;

class WholeGame : public GameTest {
protected:
    void pressSoon(std::string_view handler) {
        pressWhenReady(*this, qualified("clickBox", handler));
        frames(2);
    }

    /// Five taps a second with a breather now and then, as a person would, closing whatever pops up.
    void tapUntilCoins(float coins) {
        // The coins are read only between rounds of 50 taps, so the target may be overshot, and if
        // it is already reached there is no tap at all. The limit is 100 rounds, or 5000 taps; the
        // ASSERT leaves only this helper, not the test that called it.
        for (int round = 0; savedFloat("coins2") < coins; ++round) {
            ASSERT_LT(round, 100) << "the coins never reached " << coins;
            for (int count = 0; count < 50; ++count) {
                pressSoon("boxClicked");
                wait(0.2F, 0.1F);
            }
            wait(3.5F, 0.1F);
        }
    }
};

TEST_F(WholeGame, ANewPlayerGetsFromTheFirstRunToAFighterADuelACaseAndASticker) {
    // Loaded dice: no shard interrupts the tapping. The duel and the case are made certain further down.
    rolls(0, 100, {}, 50);
    start();
    pressSoon("polishClicked");
    pressSoon("englishClicked");
    pressSoon("CanvasManager.nextLanguage");
    pressButton("clickBox.nicknameInput");
    // The text goes to the node that has the focus, so the input must be pressed first.
    runtime().stage().focus()->insert("Ana");
    pressSoon("usernameNext");

    for (int level = 0; level < 4; ++level) {
        // The target is read from the save again at each level, after the purchase before it.
        tapUntilCoins(savedFloat("first"));
        pressSoon("CanvasManager.upgradesClicked");
        pressSoon("perclickBought");
        pressSoon("CanvasManager.upgradesBack");
    }
    EXPECT_EQ(text("perclickText"), "6256/click");

    tapUntilCoins(2'500'000);
    for (const char* handler :
         {"CanvasManager.skirmersClicked", "CanvasManager.rareChoose", "CanvasManager.bokraClicked", "bokraBuy",
          "CanvasManager.bokraBack", "CanvasManager.upgradesBack"}) {
        pressSoon(handler);
    }

    pressSoon("adTickets");
    wait(5.1F);
    rolls(1, 100, {}, 60);
    for (const char* handler :
         {"CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked", "selectBokra", "CanvasManager.clickEasyBoss",
          "CanvasManager.nextEasyFight", "CanvasManager.clickBackgroundBadge"}) {
        pressSoon(handler);
    }
    // One of the two is opened below, which leaves the 1 found after the restart.
    EXPECT_EQ(savedInt("caseLegendary"), 2);

    rolls(1, 100, {40});
    for (const char* handler :
         {"CanvasManager.caseClicked", "CanvasManager.legendaryCaseClicked", "secondCardClicked"}) {
        pressSoon(handler);
    }
    wait(5.1F);
    EXPECT_EQ(text("youWonCard"), "Congratulations! You win Bokra [Ogrim SKIN]");
    for (const char* handler :
         {"CanvasManager.backLegendaryCase", "CanvasManager.backCase", "CanvasManager.albumClicked",
          "CanvasManager.stickersClicked", "stickerDrop5.selectSticker3"}) {
        pressSoon(handler);
    }
    wait(0.5F);
    drag("naklejka5", "stickerImage6");
    frames(2);

    // Nothing may earn or spend coins from here to the comparison after the restart, which is
    // exact.
    const float coins = savedFloat("coins2");
    restart(3600);
    pressSoon("CanvasManager.newsClicked");
    EXPECT_TRUE(canPress("clickBox.boxClicked"));
    EXPECT_EQ(text("usernameTEXT"), "Ana");
    EXPECT_EQ(savedFloat("coins2"), coins);
    const std::pair<const char*, int> kept[] = {{"levelfirst", 4},    {"bokra", 1}, {"buyeasy", 2},  {"amount", 1},
                                                {"caseLegendary", 1}, {"Ogrim", 1}, {"sticker5", 1}, {"adWatched", 1}};
    for (const auto& [key, value] : kept) EXPECT_EQ(savedInt(key), value) << key;
}

TEST_F(WholeGame, EveryScreenOpensAndCanBeLeftAndReadsWellInEachLanguage) {
    constexpr float kSmallestButton = 149.5F;
    for (const char* language : {"english", "polish", "russia"}) {
        prefs().eraseAll();
        // For English the second write replaces this 0 by 1; in the other order no language would
        // be chosen.
        prefs().setInt("english", 0);
        prefs().setInt(language, 1);
        std::set<std::string> seen;
        takeTheTour(*this, [&](const std::string& screen) {
            seen.insert(screen);
            wait(1);
            for (const CrampedText& cramped : crampedTexts()) {
                ADD_FAILURE() << screen << " in " << language << ": \"" << cramped.text << "\" at " << cramped.size;
            }
            for (const auto& [handlers, reach] : buttons()) {
                // The shorter side decides, so a button of 400 by 149 fails.
                EXPECT_GT(std::min(reach.bounds.size().x, reach.bounds.size().y), kSmallestButton)
                    << screen << ": " << testing::PrintToString(handlers);
            }
        });
        // The names are kept in a set, so a screen visited twice counts once.
        EXPECT_EQ(seen.size(), 55U);
        stop();
    }
}

TEST_F(WholeGame, EveryHandlerHasAButtonExceptThoseThatWouldDoHarmOrNothing) {
    start();
    std::set<std::string> unbound;
    for (const auto& [name, handler] : runtime().handlers()) unbound.insert(name);
    for (const BoundButton* button : runtime().stage().buttons()) {
        for (const auto& binding : button->bindings.list) unbound.erase(binding.name);
    }
    // The boards download by themselves.
    std::erase_if(unbound, [](const std::string& name) { return name.ends_with(".DownloadHighscores"); });
    // A set is sorted, so the names belong here in alphabetical order.
    EXPECT_THAT(unbound, ElementsAre("clickBox.PostToDatabase", "clickBox.RetrieveFromDatabase", "clickBox.caseOpen",
                                     "clickBox.winCardClicked"));
}

}  // namespace
}  // namespace tapmoor
