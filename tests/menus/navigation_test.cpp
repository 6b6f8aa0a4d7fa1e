/*
 * Checks the ways between the menu screens and what happens on leaving some of them. Screens are
 * opened and closed through the manager's handlers, and a return counts once the button that led
 * in can be pressed again. The later tests look at things that happen once, so they repeat the
 * visit or restart and expect no second effect.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

class Menus : public GameTest {
protected:
    void go(std::string_view handler) { tap(qualified("CanvasManager", handler)); }
    bool open(std::string_view screen) { return shown(qualified("CanvasManager", screen)); }
};

TEST_F(Menus, EachScreenOpensAndLeadsBack) {
    const struct {
        const char *from, *enter, *screen, *leave;
    } ways[] = {
        {"", "upgradesClicked", "CanvasUpgrades", "upgradesBack"},
        {"upgradesClicked", "shardsClicked", "CanvasShards", "shardsBack"},
        {"", "skirmersClicked", "CanvasSkirmers", "upgradesBack"},
        {"", "settingsClicked", "CanvasSettings", "settingsBack"},
        {"settingsClicked", "clickContent", "contentPolicy", "contentBack"},
        {"", "profileClicked", "CanvasProfile", "profileBack"},
        {"", "shopClicked", "CanvasShop", "shopBack"},
        {"", "rankingClicked", "CanvasRanking", "rankingBack"},
        {"", "passClicked", "CanvasBattle", "passBack"},
        {"", "codeClicked", "CanvasCode", "codeBack"},
        {"", "hallOfGloryClicked", "CanvasGlory", "hallOfGloryBack"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.screen);
        startWith();
        // A row without a starting handler begins on the main screen; the others need one screen
        // opened first.
        if (*way.from != 0) go(way.from);
        go(way.enter);
        EXPECT_TRUE(open(way.screen));
        // An open screen must cover the main one, so that a tap cannot reach the box beneath.
        EXPECT_FALSE(canPress("clickBox.boxClicked"));
        go(way.leave);
        EXPECT_FALSE(open(way.screen));
        EXPECT_TRUE(canPress(qualified("CanvasManager", way.enter)));
    }
}

TEST_F(Menus, TheNewsComesOnceAndBeforeTheOfflineOffer) {
    startWith({{"news22", 0}, {"offline", 3}}, {{"coins2", 1000}});
    // The hour away makes the offline offer due together with the news. The offer has to wait
    // until the news is closed.
    restart(3600);
    EXPECT_TRUE(open("CanvasNews"));
    EXPECT_FALSE(open("CanvasOffline"));
    go("newsClicked");
    EXPECT_TRUE(open("CanvasOffline"));
    restart();
    EXPECT_FALSE(open("CanvasNews"));
}

TEST_F(Menus, LeavingThePassAboveLevelTenGivesOneChromaticCase) {
    // Level 10 gives nothing and level 11 gives one case; the second visit must leave both counts
    // as they are.
    for (const auto& [level, cases] : {std::pair{10, 0}, {11, 1}}) {
        startWith({{"level", level}});
        for (int visit = 0; visit < 2; ++visit) {
            go("passClicked");
            go("passBack");
            EXPECT_EQ(savedInt("caseChromatic"), cases);
        }
    }
}

TEST_F(Menus, LeavingTheFighterListAwardsEveryBadgeThatIsDue) {
    startWith({{"skirmersamount", 9}, {"2", 1}, {"amount", 1}});
    go("skirmersClicked");
    go("upgradesBack");
    EXPECT_TRUE(open("CanvasShowBadge"));
    EXPECT_EQ(sprite("badgeShow"), "full7Skirmers");
    EXPECT_THAT(text("CanvasManager.textBadgeGet"), testing::EndsWith("You got 9 Skirmers badge!"));
    // The count goes from 1 to 3: two badges are awarded by one departure, although a single badge
    // screen is checked.
    EXPECT_EQ(savedInt("amount"), 3);

    restart();
    go("skirmersClicked");
    go("upgradesBack");
    EXPECT_FALSE(open("CanvasShowBadge"));
    EXPECT_EQ(savedInt("amount"), 3);
}

}  // namespace
}  // namespace tapmoor
