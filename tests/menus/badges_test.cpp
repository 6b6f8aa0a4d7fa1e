/*
 * Starts the game from saves with chosen counters and checks which badges are awarded, shown in
 * the popup or unlocked in the collection. The popup tests dismiss a badge and then time its
 * flight; restarts check that an award or the celebration doesn't come twice.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::HasSubstr;
using BadgesTest = GameTest;

constexpr std::string_view kPopup = "CanvasManager.CanvasShowBadge";
constexpr std::string_view kPopupText = "CanvasManager.textBadgeGet";

TEST_F(BadgesTest, TapBadgesAreAwardedOnceAndThePopupLeavesAfterItsFlight) {
    // 60,000 passes two thresholds at once, 10,000 and 50,000: the popup shows the first, and
    // amount counts both.
    startWith({{"all", 60'000}});
    EXPECT_EQ(sprite("badgeShow"), "full10k");
    EXPECT_THAT(text(kPopupText), HasSubstr("10,000 clicks"));
    tap("CanvasManager.clickBackgroundBadge");
    EXPECT_TRUE(canPress("clickBox.boxClicked"));
    // The flight ends between 1.8 and 2.1 seconds after the tap, and the box can be tapped
    // meanwhile.
    wait(1.8F);
    EXPECT_TRUE(shown(kPopup));
    wait(0.3F);
    EXPECT_FALSE(shown(kPopup));

    restart();
    EXPECT_FALSE(shown(kPopup));
    EXPECT_EQ(savedInt("amount"), 2);
    EXPECT_EQ(sprite("CanvasManager.badge50k"), "unlocked50k");
    EXPECT_NE(sprite("CanvasManager.badge1mln"), "unlocked1mln");
}

TEST_F(BadgesTest, ABadgeWonDuringTheFlightOfAnotherStaysOnShow) {
    startWith({{"all", 49'999}});
    tap("CanvasManager.clickBackgroundBadge");
    tap("boxClicked");
    // Four seconds outlast the first badge's flight, whose end mustn't hide the popup that the
    // 50,000th tap has claimed.
    wait(4);
    EXPECT_TRUE(shown(kPopupText));
    EXPECT_THAT(text(kPopupText), HasSubstr("50,000 clicks"));
    EXPECT_NE(state("CanvasManager.transformBadge"), "transform");
}

TEST_F(BadgesTest, TheCollectionShowsWhatASaveHasWon) {
    startWith({{"buyhard", 2},
               {"levelfirst", 10},
               {"levelsecond", 4},
               {"levelthird", 5},
               {"skirmersamount", 4},
               {"2", 1},
               {"english", 0},
               {"russia", 1}});
    // The images are read right after the start, without opening the collection.
    EXPECT_EQ(sprite("CanvasManager.badgeHard"), "hardBossBeated");
    EXPECT_EQ(sprite("CanvasManager.badgePerClick"), "unlockedPerClick");
    EXPECT_EQ(sprite("CanvasManager.badgeShards"), "unlockedShards");
    EXPECT_EQ(sprite("CanvasManager.badge2Skirmers"), "unlocked2Skirmers");
    for (const char* image : {"CanvasManager.badgeEasy", "CanvasManager.badgeBonus", "CanvasManager.badge4Skirmers"}) {
        EXPECT_THAT(sprite(image), HasSubstr("Locked")) << image;
    }
}

TEST_F(BadgesTest, AllThirteenAreCelebratedOnceForThreeSeconds) {
    const auto visitCollection = [this] {
        tap("CanvasManager.badgeClicked");
        tap("CanvasManager.badgeWroc");
        return shown("CanvasManager.CanvasAllBadges");
    };
    startWith({{"amount", 12}});
    EXPECT_FALSE(visitCollection());

    startWith({{"amount", 13}});
    ASSERT_TRUE(visitCollection());
    // A tap at 2.8 seconds is ignored and one at 3.1 closes the screen.
    wait(2.8F);
    tap("CanvasManager.clickedCompleted");
    EXPECT_TRUE(shown("CanvasManager.CanvasAllBadges"));
    wait(0.3F);
    tap("CanvasManager.clickedCompleted");
    EXPECT_FALSE(shown("CanvasManager.CanvasAllBadges"));
    restart();
    EXPECT_FALSE(visitCollection());
}

}  // namespace
}  // namespace tapmoor
