/*
 * Follows the buttons that leave the game for a store or social page, and the rewards tied to
 * them. The links are recorded as events instead of being judged by a real app, and the payments
 * are read from the saved values. Taking the events empties them, so each check sees the links
 * opened since the last one.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::ElementsAre;
using LinksTest = GameTest;

TEST_F(LinksTest, StorePagesOpenEveryTimeAndPayOnce) {
    settings().gamePackage = "game";
    settings().otherPackage = "other";
    startWith();
    tap("CanvasManager.settingsClicked");
    tap("CanvasManager.rateGame");
    EXPECT_EQ(savedInt("gems"), 0);
    EXPECT_THAT(events().links, ElementsAre("market://details?id=game"));

    // On the second visit both links open again, but the total stays at 105: what was paid is
    // remembered across the restart.
    for (int visit = 0; visit < 2; ++visit) {
        restart();
        tap("CanvasManager.shopClicked");
        tap("rateApp");
        tap("downloadPebblerun");
        EXPECT_EQ(savedInt("gems"), 105);
        EXPECT_THAT(events().links, ElementsAre("market://details?id=game", "market://details?id=other"));
    }
}

TEST_F(LinksTest, DotsLeadToTheFollowBonusWhichComesAfterThreeSeconds) {
    startWith();
    EXPECT_FALSE(shown("redNotification"));

    startWith({{"buyeasy", 2}});
    EXPECT_TRUE(shown("redNotification"));
    tap("CanvasManager.DuelsClicked");
    EXPECT_TRUE(shown("redNotification2"));
    tap("CanvasManager.instaClicked");
    EXPECT_THAT(events().links, ElementsAre("instagram://user?username=tapmoor"));
    wait(2.8F);
    // A second tap inside the three seconds. It must not start the wait anew, as the bonus is due
    // 0.2 seconds later.
    tap("CanvasManager.instaClicked");
    EXPECT_EQ(savedInt("insta"), 0);
    wait(0.2F);
    EXPECT_EQ(savedInt("insta"), 1);
    EXPECT_EQ(sprite("CanvasManager.instagramCheck"), "agree");
    EXPECT_EQ(sprite("instagramBonusImage"), "instagramRechived");
    EXPECT_FALSE(shown("redNotification2"));
}

TEST_F(LinksTest, TheFanPageIsReachedThroughTheHallsHelp) {
    startWith();
    tap("CanvasManager.hallOfGloryClicked");
    // The link cannot be pressed until the help that holds it is open.
    EXPECT_FALSE(canPress("clickBox.clickFanpage"));
    tap("clickHowToGET");
    tap("clickFanpage");
    EXPECT_THAT(events().links, ElementsAre("facebook://tapmoor"));
    tap("backHowToGet");
    EXPECT_FALSE(shown("tutorialHall"));
    EXPECT_TRUE(canPress("CanvasManager.hallOfGloryBack"));
}

}  // namespace
}  // namespace tapmoor
