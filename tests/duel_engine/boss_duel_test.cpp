/*
 * Fights whole duels with loaded rolls and frames of equal length, so that each blow falls in a
 * known frame. A test sets what is owned with startWith, enters a duel and alternates
 * fighterStrikes and bossStrikes, each of which loads the rolls of one turn and runs it. The
 * checks read the battle text, the health sliders, the animators and the sounds. Reading events
 * also empties it, so sounds are checked stretch by stretch.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A power of two, so that timers add up exactly: a turn is eight frames, and its window two.
constexpr float kStep = 1.0F / 16;
// Eight steps of 1/16 make half a second, sixteen a whole one.
constexpr int kTurn = 8;
constexpr int kSecond = 16;

/// As a roll it hits, is no critical of either side, and counts a fighter's shots up to the third.
constexpr float kPlain = 51;
// Vandrel helps on a roll below 40, and these two lie on either side of that limit.
constexpr float kLucky = 39.99F;
constexpr float kUnlucky = 40;

constexpr std::string_view kOffer = "CanvasManager.CanvasADMORE";
constexpr std::string_view kPhoenix = "CanvasManager.vandrelDoubleChanceImage";
constexpr std::string_view kNext = "CanvasManager.nextEasyFight";

// The helpers count frames from one another: beginFight ends exactly where the countdown does, and
// each strike ends on the frame of its blow. An extra frame between them shifts the turns that
// follow.
class BossDuelTest : public GameTest {
protected:
    /// Picks the fighter on the duels screen and presses the boss. The duel's first roll is Vandrel's.
    void enter(const std::string& fighter, const std::string& boss, float vandrelRoll = kUnlucky) {
        rolls(1, 100, {vandrelRoll}, kPlain);
        // A test that has already picked a support fighter is on this screen.
        if (!shown("CanvasManager.CanvasDuels")) tap("CanvasManager.DuelsClicked");
        tap("CanvasManager.choose1Clicked");
        tap("select" + fighter);
        press("CanvasManager.click" + boss + "Boss");
    }
    void beginFight(const std::string& fighter, const std::string& boss, float vandrelRoll = kUnlucky) {
        enter(fighter, boss, vandrelRoll);
        // The countdown, from "3" to the blank after "Fight!", takes five seconds.
        step(5 * kSecond);
        events();
    }

    void step(int count) { frames(count, kStep); }
    /// The boss's turn begins in the frame of the fighter's blow, so it is a frame shorter.
    void fighterStrikes(std::deque<float> values = {}) { strike(std::move(values), kTurn); }
    void bossStrikes(std::deque<float> values = {}) { strike(std::move(values), kTurn - 1); }
    // The values are used up in order, then kPlain follows. The first decides whether the blow
    // hits, the second whether it is critical, and later ones count the shots of fighters that
    // fire several.
    void strike(std::deque<float> values, int wait) {
        rolls(1, 100, std::move(values), kPlain);
        step(wait);
    }
    void fightUntilEmpty(std::string_view bar) {
        // The limit of thirty seconds turns a stalled duel into a failure instead of a hang. The
        // ASSERT below leaves this helper, not the calling test.
        for (int frame = 0; frame < 30 * kSecond && health(bar) > 0; ++frame) step(1);
        ASSERT_EQ(health(bar), 0);
        events();
    }

    float health(std::string_view bar) { return scene().slider(bar).value(); }
    float bossHealth() { return health("hpMiddleRobot"); }
    float fighterHealth() { return health("hpSkirmer"); }
    std::string line() { return text("CanvasManager.starBattleText"); }
    int lineSize() { return scene().label("CanvasManager.starBattleText").fontSize(); }
};

TEST_F(BossDuelTest, TheBarsAndTheirFiguresAreRightFromTheFirstFrameAndDropAsTheBlowLands) {
    startWith({{"wistra", 1}, {"tickets2", 4}});
    enter("Wistra", "Easy");
    const auto& bossBar = dynamic_cast<const BarSlider&>(*reference("clickBox.hpMiddleRobot").widget);
    EXPECT_FALSE(shown("hpMiddleRobotText")) << "before the fight's first frame";
    frames(1);
    EXPECT_EQ(text("hpMiddleRobotText"), "5000");
    EXPECT_EQ(text("hpSkirmerText"), "3400");

    // The slider loses the 1800 in the frame of the blow. The figure and the drawn bar wait for
    // the missile, which lands eight or nine frames later.
    step(5 * kSecond + kTurn);
    EXPECT_EQ(bossHealth(), 3200);
    EXPECT_EQ(text("hpMiddleRobotText"), "5000") << "the missile is still on its way";
    EXPECT_EQ(bossBar.drawnShare(), 1);
    frames(7);
    EXPECT_EQ(text("hpMiddleRobotText"), "5000");
    frames(2);
    EXPECT_EQ(text("hpMiddleRobotText"), "3200");
    EXPECT_LT(bossBar.drawnShare(), 1);
}

TEST_F(BossDuelTest, CountsDownThenTradesBlowsUntilTheBossFalls) {
    startWith({{"wistra", 1}, {"tickets2", 4}});
    enter("Wistra", "Easy");
    std::vector<std::string> lines;
    for (int frame = 0; frame < 5 * kSecond; ++frame) {
        step(1);
        // A text that stays for many frames is noted once.
        if (lines.empty() || lines.back() != line()) lines.push_back(line());
    }
    EXPECT_THAT(lines, ElementsAre("3", "2", "1", "0", "Fight!", ""));
    events();

    step(kTurn - 1);
    EXPECT_EQ(bossHealth(), 5000);
    step(1);
    EXPECT_EQ(line(), "1800");
    EXPECT_EQ(state("CanvasManager.beat"), "skirmer");
    EXPECT_EQ(state("CanvasManager.skirmerAnimator"), "hit");
    bossStrikes();
    EXPECT_EQ(line(), "400");
    EXPECT_EQ(state("CanvasManager.bossAnimator"), "hit2");
    EXPECT_THAT(events().sounds, ElementsAre("wistraHit", "robotLaser"));
    // 84 still hits this boss, and the 2 makes the blow critical: 1800 times 1.5 is 2700. In the
    // same way the boss's 400 becomes 600 below.
    fighterStrikes({84, 2});
    EXPECT_EQ(line(), "2700CRITIC!");
    bossStrikes({89, 15});
    EXPECT_EQ(line(), "600CRITIC!");
    EXPECT_EQ(text("hpMiddleRobotText"), "500");
    // 500 is left after 1800 and 2700. The text still tells the full 1800 of this blow, not the
    // 500 that it could take.
    fighterStrikes();
    events();

    step(kSecond - 1);
    EXPECT_EQ(line(), "1800");
    EXPECT_THAT(events().sounds, ElementsAre("win"));
    step(1);
    EXPECT_EQ(line(), "END");
    step(2 * kSecond - 1);
    EXPECT_FALSE(canPress(kNext));
    step(2);
    EXPECT_FALSE(shown("CanvasManager.starBattleText"));
    // 3400 less the 400 and the 600.
    EXPECT_EQ(text("hpSkirmerText"), "2400");

    tap(kNext);
    events();
    // Four seconds after leaving, the finished duel must neither sound again nor give a second
    // shard case.
    step(4 * kSecond);
    EXPECT_THAT(events().sounds, IsEmpty());
    EXPECT_FALSE(canPress(kNext));
    EXPECT_EQ(savedInt("shardCaseInt"), 1);
}

TEST_F(BossDuelTest, DodgesAreToldInTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* boss;
        const char* fighter;
        int size;
    };
    for (const Case& told :
         {Case{"english", "Robot Dodge!", "Skirmer Dodge!", 170}, Case{"polish", "Robot Unik!", "Skirmer Unik!", 170},
          Case{"russia", "робот изворачиваться!", "Skirmer изворачиваться", 150}}) {
        startWith({{"korrin", 1}, {"tickets2", 4}, {"english", 0}, {told.language, 1}});
        beginFight("Korrin", "Hard");
        // 75 is a dodge for this boss, while the 74 further down is a hit.
        fighterStrikes({75});
        EXPECT_EQ(line(), told.boss);
        EXPECT_EQ(lineSize(), told.size);
        EXPECT_EQ(state("CanvasManager.bossAnimator"), "dodge2");
        bossStrikes({80});
        EXPECT_EQ(line(), told.fighter);
        EXPECT_EQ(state("CanvasManager.skirmerAnimator"), "dodge");
        // The sum of both full healths shows that neither dodge cost anything.
        EXPECT_EQ(bossHealth() + fighterHealth(), 20000 + 3800);
        fighterStrikes({74, 3});
        EXPECT_EQ(line(), "840");
        EXPECT_EQ(lineSize(), 240);
    }
}

// A blow tells the shots counted before it, and its own rolls show at the fighter's next blow.
// Marvix's first blow rolls enough for all five but tells "[3/5]900", three shots of 300; the
// plain blow after it tells "[5/5]1500".
TEST_F(BossDuelTest, AHitCountsTheShotsOfEarlierRolls) {
    struct Case {
        const char* fighter;
        std::deque<float> barelyAll;
        const char* first;
        const char* all;
        const char* afterDodge;
        const char* afterTimeOut;
    };
    for (const Case& shots : {
             Case{"Marvix", {1, 50, 1, 25, 50, 75, 95}, "[3/5]900", "[5/5]1500", "[1/5]300", "[0/5]0"},
             Case{"Dunro", {1, 50, 1, 20, 40, 60, 80, 90}, "[3/6]900", "[6/6]1800", "[1/6]300", "[0/6]0"},
             Case{"Haggor", {1, 50, 1, 25, 50, 75, 95}, "[3/5]1200", "[5/5]2000", "[3/5]1200", "[0/5]0"},
             Case{"Bokra", {1, 50, 1, 50, 75, 95}, "[2/5]720", "[4/5]1440", "[2/5]720", "[0/5]0"},
         }) {
        SCOPED_TRACE(shots.fighter);
        startWith({{"marvix", 1}, {"dunro", 1}, {"haggor", 1}, {"bokra", 1}, {"tickets2", 4}});
        beginFight(shots.fighter, "Middle");
        fighterStrikes(shots.barelyAll);
        EXPECT_EQ(line(), shots.first);
        bossStrikes();
        fighterStrikes();
        EXPECT_EQ(line(), shots.all);

        bossStrikes();
        // 99 is a dodge, and the ones after it are the lowest shot rolls. What they leave shows at
        // the next blow: one shot for Marvix and Dunro, three for Haggor, two for Bokra.
        fighterStrikes({99, 50, 1, 1, 1, 1, 1, 1});
        bossStrikes();
        fighterStrikes();
        EXPECT_EQ(line(), shots.afterDodge);

        // A long frame jumps the fighter's window.
        bossStrikes();
        step(kTurn - 1);
        const float before = bossHealth();
        // Seven steps into the turn, a frame three steps long goes from 7 to 10 and passes over
        // the two frames in which the blow could fall.
        frames(1, 3 * kStep);
        EXPECT_EQ(bossHealth(), before);
        step(kTurn - 3);
        fighterStrikes();
        EXPECT_EQ(line(), shots.afterTimeOut);
    }
}

TEST_F(BossDuelTest, OmiraGrantsOneExtraAttackAndOnlyOnTheFirstRollOfATurn) {
    startWith({{"jexi", 1}, {"Omira", 1}, {"tickets2", 4}});
    beginFight("Jexi", "Easy");
    // Omira's rolls have a range of their own, 1 to 200. A 20 grants the extra attack and a 21
    // doesn't. The 5 would grant one too, but falls on the second frame of a turn's window.
    rolls(1, 200, {20, 21, 21, 5, 21});
    fighterStrikes();
    step(kTurn);
    EXPECT_EQ(state("CanvasManager.beat"), "unkown");
    step(kTurn - 1);
    // Two blows of 1000 have landed before the boss's first.
    EXPECT_EQ(bossHealth(), 3000);
    bossStrikes();
    EXPECT_THAT(events().sounds, ElementsAre("jexiHit", "jexiHit", "robotLaser"));

    // The first frame decides nothing, so the luck of the second grants no pause; the turn then runs out.
    fighterStrikes({87});
    EXPECT_EQ(bossHealth(), 3000);
    step(1);
    EXPECT_EQ(bossHealth(), 2000);
    step(kTurn);
    EXPECT_THAT(events().sounds, ElementsAre("jexiHit", "robotLaser"));
}

TEST_F(BossDuelTest, AReviveHealsBothSidesAndIsOfferedOnce) {
    startWith({{"yuva", 1}, {"Vandrel", 1}, {"tickets2", 4}});
    // Vandrel is owned but the roll fails, so the advert's offer comes instead of the rescue.
    beginFight("Yuva", "Middle", kUnlucky);
    fightUntilEmpty("hpSkirmer");
    step(kSecond);
    EXPECT_FALSE(shown(kOffer));
    EXPECT_THAT(events().sounds, ElementsAre("lose"));
    // The offer opens just over a second after the fall, once "lose" has sounded.
    step(2);
    EXPECT_EQ(state("CanvasManager.Admoreanimator"), "admore");
    EXPECT_EQ(text("CanvasManager.hpafterRevive"), "7800");

    watchAdvert("reviveSkirmer");
    EXPECT_EQ(bossHealth(), 7800);
    EXPECT_EQ(fighterHealth(), 2880);
    // The second fall brings the sound again but no second offer, and the lost duel gives no shard
    // case.
    fightUntilEmpty("hpSkirmer");
    step(3 * kSecond);
    EXPECT_THAT(events().sounds, ElementsAre("lose"));
    EXPECT_FALSE(shown(kOffer));
    tap(kNext);
    EXPECT_EQ(savedInt("shardCaseInt"), 0);
}

TEST_F(BossDuelTest, AnOfferDeclinedJustBeforeItRepeatsStaysClosed) {
    startWith({{"yuva", 1}, {"fennick", 1}, {"tickets2", 4}});
    beginFight("Yuva", "Extreme");
    fightUntilEmpty("hpSkirmer");
    step(2 * kSecond);
    EXPECT_EQ(text("CanvasManager.hpafterRevive"), "27000");
    press("CanvasManager.reviveBack");
    step(kSecond);
    EXPECT_FALSE(shown(kOffer));

    tap(kNext);
    events();
    // Checked frame by frame, as an offer that opened and closed again would be missed by a single
    // look at the end.
    for (int frame = 0; frame < 3 * kSecond; ++frame) {
        step(1);
        ASSERT_FALSE(shown(kOffer));
    }
    EXPECT_THAT(events().sounds, IsEmpty());
}

TEST_F(BossDuelTest, VandrelRaisesTheFighterOnceWithHalfItsHealth) {
    startWith({{"quibi", 1}, {"Vandrel", 1}, {"tickets2", 4}});
    beginFight("Quibi", "Extreme", kLucky);
    fightUntilEmpty("hpSkirmer");
    // Kept for comparison: Vandrel's rescue leaves the boss's health alone, where the advert's
    // revive changes both sides.
    const float boss = bossHealth();
    step(2 * kSecond + 1);
    EXPECT_TRUE(shown(kPhoenix));
    EXPECT_FALSE(shown("CanvasManager.starBattleText"));
    EXPECT_FALSE(shown(kOffer));
    EXPECT_EQ(fighterHealth(), 0);
    // The health climbs and doesn't jump: 150 after this frame, and 2000 two seconds on.
    step(1);
    EXPECT_EQ(fighterHealth(), 150);

    step(2 * kSecond);
    EXPECT_FALSE(shown(kPhoenix));
    EXPECT_EQ(line(), "Fight!");
    EXPECT_EQ(fighterHealth(), 2000);
    EXPECT_EQ(bossHealth(), boss);
    step(kTurn);
    EXPECT_THAT(events().sounds, Contains("quibiHit"));

    // Vandrel's help is used up, so this fall leads to the advert's offer.
    fightUntilEmpty("hpSkirmer");
    step(kSecond + 1);
    EXPECT_FALSE(shown(kPhoenix));
    EXPECT_TRUE(shown(kOffer));
}

TEST_F(BossDuelTest, TheTeamFightsInTheLooksItWears) {
    startWith({{"marvix", 1}, {"qrv", 1}, {"qrvselect", 1}, {"korrin", 1}, {"ad", 0}, {"tickets2", 4}});
    tap("CanvasManager.DuelsClicked");
    tap("CanvasManager.choose2Clicked");
    tap("selectKorrin2");
    beginFight("Marvix", "Easy");
    EXPECT_EQ(sprite("CanvasManager.skirmersSelected"), "marvixDuelsQRV");
    EXPECT_EQ(sprite("CanvasManager.supportFigure"), "korrinDuels");
    EXPECT_TRUE(shown("CanvasManager.supportFigure"));
    fighterStrikes();
    // Three shots of 440, where Marvix without this look and support deals 300 a shot.
    EXPECT_EQ(line(), "[3/5]1320");
    // Three shots use three missiles, so the fourth stays off.
    EXPECT_TRUE(scene().image("CanvasManager.missile3").enabled());
    EXPECT_FALSE(scene().image("CanvasManager.missile4").enabled());
}

}  // namespace
}  // namespace tapmoor
