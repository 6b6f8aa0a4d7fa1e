/*
 * Checks tapping the box: how a press looks and sounds, what it pays, streaks, the rest after too
 * many taps, shards, level-ups and tasks. Random draws are scripted through rolls, so a tap gives
 * a shard only where dropShard asks for one. Timing carries many of the tests: tapSteadily keeps a
 * fixed gap between taps, and the waits sit just before and just after a limit.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

class TapTest : public GameTest {
protected:
    // A draw of 50 gives no shard, so ordinary taps in these tests pay coins. dropShard puts a
    // single 0 ahead of it to make the next tap give one.
    TapTest() { rolls(0, 100, {}, 50); }

    // Uses press instead of tap, whose two extra frames would stretch the gap. With 2.5 seconds
    // and a gap of 0.25 this makes 10 taps, each followed by two frames of 0.125.
    void tapSteadily(float seconds, float gap) {
        for (long count = std::lround(seconds / gap); count > 0; --count) {
            press("clickBox.boxClicked");
            wait(gap, gap / 2);
        }
    }
    void dropShard(float target) {
        rolls(0, 100, {0}, 50);
        rolls(1, 100, {target});
        tap("boxClicked");
    }
    std::array<int, 3> shards() { return {savedInt("omira2"), savedInt("vandrel2"), savedInt("fennick2")}; }
};

TEST_F(TapTest, TheBoxAndEveryButtonAnswerAFingerAsItComesDownAndActAsItLifts) {
    startWith();
    // Drops the sounds of the start, so the check below sees those of the press alone.
    events();
    const Node& box = object("boxClicker");
    EXPECT_EQ(state("start.boxInvite"), "invite") << "a new player is shown where to tap";
    hold("clickBox.boxClicked");
    wait(0.05F);
    EXPECT_LT(box.pose.scale.y * box.sunk, 0.97F) << "the box squashes under the finger";
    EXPECT_THAT(events().sounds, testing::ElementsAre("clikcchestAUDIO"));
    wait(0.5F);
    EXPECT_LT(box.sunk, 0.97F) << "and stays pressed while it is held";
    // The sound comes with the press, but the coins come only when the finger lifts.
    EXPECT_EQ(text("textCoins"), "0");
    lift();
    wait(0.05F);
    EXPECT_EQ(text("textCoins"), "2");
    EXPECT_THAT(events().sounds, testing::IsEmpty());
    EXPECT_EQ(state("start.boxInvite"), "none");
    wait(1);

    // Each name is the button that leaves the screen just checked: the first pass tries the start
    // screen and then opens the upgrades, the second tries the upgrades and goes back.
    for (const char* screen : {"CanvasManager.upgradesClicked", "CanvasManager.upgradesBack"}) {
        for (const ReachableButton& button : buttons()) {
            SCOPED_TRACE(button.handlers.empty() ? "?" : button.handlers.front());
            runtime().touches().survey();
            const Node& node = *runtime().touches().hit(button.reach.point)->node;
            hold(button.reach.point);
            wait(0.1F);
            EXPECT_LT(node.sunk, 1);
            runtime().touches().cancelAll();  // lifts it without a tap
        }
        EXPECT_EQ(shown("CanvasManager.CanvasStart"), std::string_view(screen).ends_with("Clicked"));
        tap(screen);
        wait(1);  // till it has come in
    }
}

TEST_F(TapTest, PaysTwiceOnlyInTheFirstThreeSecondsOfARun) {
    startWith({{"levelfirst", 1}});
    tap("boxClicked");
    EXPECT_EQ(text("textCoins"), "12");
    EXPECT_THAT(events().sounds, testing::Contains("clikcchestAUDIO"));
    wait(4);
    tap("boxClicked");
    // At level 1 a tap is worth 6: the first paid 12 within the opening seconds, and this one adds
    // a plain 6. The task counts taps, not coins, so it stands at 2.
    EXPECT_EQ(text("textCoins"), "18");
    EXPECT_EQ(text("textScoreTask"), "2/1000");
    EXPECT_EQ(savedInt("all"), 2);
}

TEST_F(TapTest, StreakRisesToItsCapAndAPauseEndsIt) {
    startWith({{"levelfirst", 2}, {"levelsecond", 1}});
    tapSteadily(2.5F, 0.25F);
    EXPECT_FALSE(shown("bonusX"));
    tapSteadily(30, 0.25F);
    EXPECT_TRUE(shown("bonusX"));
    EXPECT_EQ(text("bonusX"), "X1.20");

    const float before = savedFloat("coins2");
    wait(2.5F);
    tap("boxClicked");
    // A pause of 2.5 seconds keeps the streak, so the tap pays 256 times 1.2, or 307.2. The 3.1
    // seconds that follow are long enough to end it.
    EXPECT_NEAR(savedFloat("coins2") - before, 256 * 1.2, 0.01);
    wait(3.1F);
    EXPECT_FALSE(shown("bonusX"));
}

TEST_F(TapTest, AFullWindowRestsUntilFiveQuietSecondsAfterItsEnd) {
    startWith();
    tap("boxClicked", 330);
    // Of the 330 taps 319 count; the rest fall into the pause and are not added to the total.
    EXPECT_EQ(savedInt("all"), 319);
    EXPECT_TRUE(shown("checkClickerText"));

    wait(14);
    const float before = savedFloat("coins2");
    tap("boxClicked");
    EXPECT_EQ(savedFloat("coins2"), before);
    // The refused tap was 14 seconds after the burst, so the message still stands near 18.8
    // seconds and is gone near 19.1.
    wait(4.8F);
    EXPECT_TRUE(shown("checkClickerText"));
    wait(0.3F);
    EXPECT_FALSE(shown("checkClickerText"));
}

TEST_F(TapTest, AFourMinuteStreakRestsUntilAPause) {
    startWith();
    tapSteadily(242, 0.5F);
    EXPECT_FALSE(shown("checkClickerText"));
    // The 484 taps before this cause no rest; these 6 carry the unbroken streak past its limit.
    tapSteadily(3, 0.5F);
    EXPECT_TRUE(shown("checkClickerText"));
    wait(3);
    EXPECT_FALSE(shown("checkClickerText"));
}

TEST_F(TapTest, ShardsGoToFightersThatLackThem) {
    struct Case {
        std::array<int, 3> before;  // Omira, Vandrel, Fennick
        float roll;
        std::array<int, 3> after;
    };
    // With all three lacking shards, a roll up to 32 goes to Omira, 33 to 65 to Fennick and 66 up
    // to Vandrel; with two left, the split is at 50. A roll that gives Fennick or Vandrel the
    // third shard also serves one of the two others: 49 on {0, 0, 2} fills Fennick and then, being
    // under 50, gives Omira one. Filling Omira, as in {2, 0, 0} with 1, adds nothing more.
    for (const auto& [before, roll, after] : {
             Case{{0, 0, 0}, 32, {1, 0, 0}},
             Case{{0, 0, 0}, 33, {0, 0, 1}},
             Case{{0, 0, 0}, 66, {0, 1, 0}},
             Case{{2, 0, 0}, 1, {3, 0, 0}},
             Case{{0, 0, 2}, 49, {1, 0, 3}},
             Case{{0, 0, 2}, 65, {0, 1, 3}},
             Case{{0, 2, 0}, 99, {0, 3, 1}},
             Case{{3, 2, 0}, 49, {3, 3, 0}},
             Case{{3, 0, 0}, 50, {3, 0, 1}},
             Case{{0, 3, 3}, 99, {1, 3, 3}},
             Case{{3, 3, 3}, 10, {3, 3, 3}},
         }) {
        SCOPED_TRACE(roll);
        startWith({{"omira2", before[0]}, {"vandrel2", before[1]}, {"fennick2", before[2]}});
        dropShard(roll);
        EXPECT_EQ(shards(), after);
        EXPECT_EQ(shown("shardBackground"), before != after);
        // A tap that draws a shard pays no coins, even when all fighters are full and no popup
        // opens.
        EXPECT_EQ(text("textCoins"), "0");
    }
}

TEST_F(TapTest, TheShardPopupClosesOnlyOnceItHasBeenSeen) {
    // Omira is full, so the roll of 1 falls to Vandrel and brings the third shard, which is why
    // the unlocking text is expected.
    startWith({{"vandrel2", 2}, {"omira2", 3}});
    dropShard(1);
    EXPECT_EQ(sprite("shardWhat"), "vandrelShard");
    EXPECT_EQ(text("shardText"), "Congratulations! You got shard!");
    EXPECT_EQ(text("vandrelShardsText"), "You can unlock Vandrel in Laboratory!");
    wait(1.3F);
    tap("shardBackgroundClicked");
    EXPECT_FALSE(canPress("clickBox.boxClicked"));

    wait(0.2F);
    // The same tap was ignored 0.2 seconds earlier. Now it starts the closing: the box can be
    // tapped at once, while the shard stays in view a little longer.
    tap("shardBackgroundClicked");
    tap("boxClicked");
    EXPECT_TRUE(shown("shardWhat"));
    EXPECT_TRUE(scene().particles("particle").isPlaying());
    wait(1.5F);
    EXPECT_FALSE(shown("shardWhat"));
}

TEST_F(TapTest, ANewLevelLosesTheSurplusAndLetsTheTapsGoOn) {
    // The saved experience is already enough for a level, so the level-up happens during
    // startWith, and the part above the requirement is dropped, leaving 0.
    startWith({{"level", 10}}, {{"exp", 150}});
    EXPECT_EQ(text("levelUpText"), "11");
    EXPECT_EQ(savedFloat("maxValue"), 12'100);
    EXPECT_EQ(savedFloat("exp"), 0);
    tap("boxClicked", 2);
    EXPECT_EQ(savedInt("caseChromatic"), 1);
    EXPECT_TRUE(shown("levelUpImage"));
    tap("CanvasManager.upgradesClicked");
    EXPECT_FALSE(shown("levelUpImage")) << "it stays on the start screen";
    tap("CanvasManager.upgradesBack");
    EXPECT_TRUE(shown("levelUpImage"));
    wait(3);
    EXPECT_FALSE(shown("levelUpImage"));
}

TEST_F(TapTest, AFinishedTaskPaysOnceAndDrawsTheNext) {
    rolls(1, 6, {4});
    // One tap short of 1000, so the first of the three taps finishes the task and draws number 4.
    // The other two add nothing to the advert task, which stays at 0/3, and the 3 gems come once.
    startWith({}, {{"taskSlider2", 999}});
    tap("boxClicked", 3);
    EXPECT_EQ(savedInt("gems"), 3);
    EXPECT_EQ(text("textTask"), "Watch ADs");
    EXPECT_EQ(text("textScoreTask"), "0/3");
    EXPECT_TRUE(shown("zadanieNotify"));
}

}  // namespace
}  // namespace tapmoor
