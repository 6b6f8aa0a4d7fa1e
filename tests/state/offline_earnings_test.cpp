/*
 * Checks the coins offered for time spent away, whether the game was closed (comeBack) or only
 * sent to the background (hideFor). The offer depends on the saved level of the upgrade and on how
 * far the clock moved, and the tests start from 1,000,000 coins so that a payment shows in the
 * coin label. They then claim the offer, directly or through an advert, and check that it is gone.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;

class OfflineEarningsTest : public GameTest {
protected:
    void comeBack(int level, double secondsAway) {
        startWith({{"offline", level}}, {{"coins2", 1'000'000}});
        // The level has to be saved and the game started once before this, because restart stops
        // that session and moves the clock before the next one begins.
        restart(secondsAway);
    }
    /// Sent to the background, where no frame runs, for that long, and back, then two frames.
    void hideFor(double secondsAway) {
        // The clock moves between suspend and resume, so the game sees one jump in time and no
        // frames in between.
        runtime().suspend();
        moveClock(secondsAway);
        runtime().resume();
        frames(2);
    }
    bool offered() { return shown("CanvasManager.CanvasOffline"); }
};

TEST_F(OfflineEarningsTest, TheOfferGrowsWithTheTimeAwayUpToTheCap) {
    struct Case {
        int level;
        double away;
        std::string_view time, offer, message;
    };
    // The half seconds are dropped: 9 minutes and 5.5 seconds read 0:09:05. Beyond the cap the
    // offer stops growing but the time label does not: at level 5, 51 hours read 51:00:00 while
    // the message speaks of 12 hours.
    for (const Case& row : {
             Case{1, 9 * kMinute + 5.5, "0:09:05", "30K", "You were offline for 0:09:05 you earn:\n "},
             Case{1, 45 * kMinute + 0.5, "0:45:00", "100K", "You were offline for >30 minutes, you earn:\n "},
             Case{3, 1.5 * kHour + 0.5, "1:30:00", "225K", "You were offline for 1:30:00 you earn:\n "},
             Case{5, 51 * kHour + 0.5, "51:00:00", "500K", "You were offline for >12 hours, you earn:\n "},
         }) {
        comeBack(row.level, row.away);
        EXPECT_TRUE(offered());
        EXPECT_EQ(text("offlineTime.timeOffline"), row.time);
        EXPECT_EQ(text("offlineTime.getOfflineHOW"), row.offer);
        EXPECT_EQ(text("offlineTime.getOfflineText"), row.message);
    }
}

TEST_F(OfflineEarningsTest, AReturnFromTheBackgroundOffersItsTimeAwayAsAStartWould) {
    struct Case {
        int level;
        double away;
        std::string_view time, offer;
    };
    // The last row stays under a minute: its time label is still filled in, but the offer is 0 and
    // the panel stays hidden.
    for (const Case& row : {Case{1, 9 * kMinute + 5.5, "0:09:05", "30K"}, Case{1, 45 * kMinute, "0:45:00", "100K"},
                            Case{5, 51 * kHour, "51:00:00", "500K"}, Case{1, 59, "0:00:59", "0"}}) {
        startWith({{"offline", row.level}}, {{"coins2", 1'000'000}});
        wait(1);
        hideFor(row.away);
        EXPECT_EQ(offered(), row.offer != "0");
        EXPECT_EQ(text("offlineTime.timeOffline"), row.time);
        EXPECT_EQ(text("offlineTime.getOfflineHOW"), row.offer);
    }
}

TEST_F(OfflineEarningsTest, TimeAwayThatIsStillOfferedGrowsWithEachReturnUntilItIsClaimed) {
    comeBack(3, 30 * kMinute);
    hideFor(20);
    EXPECT_EQ(text("offlineTime.timeOffline"), "0:30:20");
    // Unclaimed time adds up: 30 minutes, 20 seconds and an hour make 1:30:20, which pays the 225K
    // of an hour and a half. Claimed on top of 1,000,000 that is 1,225,000, shown as 1.23M.
    hideFor(kHour);
    EXPECT_EQ(text("offlineTime.timeOffline"), "1:30:20");
    EXPECT_EQ(text("offlineTime.getOfflineHOW"), "225K");
    tap("earnOffline");
    EXPECT_EQ(text("textCoins"), "1.23M");
    // Had the claimed hour and a half been kept, these 50 seconds would bring the offer back.
    hideFor(50);
    EXPECT_FALSE(offered());
    EXPECT_EQ(text("offlineTime.getOfflineHOW"), "0");
}

TEST_F(OfflineEarningsTest, NothingIsOfferedWithoutTheUpgradeOrWithoutTimeAway) {
    // Three separate reasons for no offer: level 0, less than a minute away, and a clock that was
    // set back.
    for (const auto& [level, away] : {std::pair{0, kHour}, std::pair{1, 59.0}, std::pair{1, -1.5 * kHour}}) {
        comeBack(level, away);
        EXPECT_FALSE(offered());
        EXPECT_EQ(text("offlineTime.getOfflineHOW"), "0");
    }
}

TEST_F(OfflineEarningsTest, TheOfferIsPaidOnce) {
    comeBack(1, kHour);
    tap("earnOffline");
    // Calls the handler again after the claim; 1.10M holds the 100K once, and the restart shows
    // that the offer was not saved either.
    call("clickBox.earnOffline");
    restart();
    EXPECT_FALSE(offered());
    EXPECT_EQ(text("textCoins"), "1.10M");
}

TEST_F(OfflineEarningsTest, OnlyAFinishedAdvertDoublesIt) {
    comeBack(1, kHour);
    press("clickBox.earnOfflineVIDEO");
    endAdvert(AdvertResult::Skipped);
    wait(3.1F);
    EXPECT_TRUE(offered());
    watchAdvert("earnOfflineVIDEO");
    EXPECT_FALSE(offered());
    // Twice the 100K offer on top of 1,000,000.
    EXPECT_EQ(text("textCoins"), "1.20M");
    EXPECT_EQ(savedInt("gems"), 2);
}

}  // namespace
}  // namespace tapmoor
