/*
 * Drives the duel screens as a player would, from picking a team to the pay after a fight, and
 * checks sprites, labels, sounds and saved numbers. A test starts the game from chosen saved
 * values with openDuels, fills the two places of the team, taps a boss and cuts the fight short
 * with endFight. Calling openDuels again starts afresh, which lets a test loop over the bosses.
 * Calling events() hands over what was recorded and begins anew, so a bare call before a tap drops
 * older sounds.
 */
#include <limits>

#include "model/fighters.h"
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::Contains;
using testing::StartsWith;

struct BossCase {
    std::string_view button;
    // The boss's price in tickets, and also the shard cases that a win pays and the legendary
    // cases that the first win adds: the hard boss costs 3 and pays 3 of each.
    int level;
    float health;
    // A tenth less than the plain health, as 5000 becomes 4500.
    float healthWithFennick;
    std::string_view picture;
    // Saved as one more than the number of wins: the first win leaves 2, the next 3. Before a win
    // it reads 0.
    std::string_view winsKey;
    // The chest marks a boss not yet beaten; from the first win on, the ticket picture takes its
    // place.
    std::string_view chest;
    std::string_view ticket;
    std::string_view timer;
};

constexpr std::array kBossCases{
    BossCase{"CanvasManager.clickEasyBoss", 1, 5000, 4500, "easystats", "buyeasy", "chest11", "ticketEasy",
             "easyTimerText"},
    BossCase{"CanvasManager.clickMiddleBoss", 2, 10000, 9000, "middlestats", "buymedium", "chest22", "ticketMedium",
             "mediumTimerText"},
    BossCase{"CanvasManager.clickHardBoss", 3, 20000, 18000, "hardstats", "buyhard", "chest33", "ticketHard",
             "hardTimerTEXT"},
    BossCase{"CanvasManager.clickExtremeBoss", 4, 30000, 27000, "extremeRobot", "beatEX", "chest44", "ticketExtreme",
             "extremeTimerText"},
};

class DuelSetupTest : public GameTest {
protected:
    // A saved "ad" of 0 opens the support slot. Tests that leave it out start with the slot locked
    // behind three adverts, so they can only fill the main place.
    void openDuels(Ints ints, Floats floats = {}) {
        startWith(ints, floats);
        tap("CanvasManager.DuelsClicked");
    }
    // A choice that is accepted closes the list, while a refused one leaves it open. A test that
    // expects a refusal must therefore leave by the back button itself.
    void chooseMain(std::string_view handler) {
        tap("CanvasManager.choose1Clicked");
        tap(handler);
    }
    void chooseSupport(std::string_view handler) {
        tap("CanvasManager.choose2Clicked");
        tap(handler);
    }
    /// Lets the countdown run out, empties that bar and leaves by the next button.
    void endFight(std::string_view loser) {
        // The bar is emptied only once the fight is running. The second wait gives the game time
        // to notice the empty bar and put up the result.
        wait(5.1F);
        scene().slider(loser).setValue(0);
        wait(3.5F);
        // Only a lost fight brings the offer to revive, and it has to be declined before the next
        // button can be tapped. The easy boss's next handler serves here after any of the bosses.
        if (shown("CanvasManager.CanvasADMORE")) tap("CanvasManager.reviveBack");
        tap("CanvasManager.nextEasyFight");
    }
    bool fighting() { return shown("CanvasManager.fightMiddleBoos"); }
};

TEST_F(DuelSetupTest, EveryFighterCanTakeEitherPlace) {
    openDuels({{"marvix", 1},
               {"quibi", 1},
               {"dunro", 1},
               {"haggor", 1},
               {"bokra", 1},
               {"yuva", 1},
               {"ravik", 1},
               {"jexi", 1},
               {"korrin", 1},
               {"wistra", 1},
               {"ad", 0}});
    for (const Fighter fighter : kAll<Fighter>) {
        const std::string select = "clickBox.select" + std::string(kFighters[fighter].name);
        // Portraits are numbered from 1 in the order of the fighters, except that the first has no
        // number: Marvix gives "unlocked", and Korrin, at index 8, gives "unlocked9".
        const std::string portrait =
            fighter == Fighter::Marvix ? "unlocked" : "unlocked" + std::to_string(indexOf(fighter) + 1);
        chooseMain(select);
        EXPECT_EQ(sprite("adSkirmer1"), portrait);
        // The main place is emptied first, as a fighter already in the team is refused as support.
        // The support left from the previous turn is another fighter, so it doesn't stand in the
        // way of the next main choice.
        chooseMain("clickBox.noneClicked");
        chooseSupport(select + "2");
        EXPECT_EQ(sprite("adSkirmer1"), "plusAdSkirmeresChoose");
        EXPECT_EQ(sprite("adSkirmer2"), portrait);
        EXPECT_EQ(sprite("supportCheck"), portrait);
    }
    chooseSupport("clickBox.none2Clicked");
    EXPECT_EQ(sprite("adSkirmer2"), "plusAdSkirmeresChoose");
    EXPECT_EQ(sprite("supportCheck"), "denied");
}

TEST_F(DuelSetupTest, AFighterThatIsNotOwnedOrIsInTheTeamIsRefused) {
    openDuels({{"marvix", 1}, {"ad", 0}});
    chooseMain("clickBox.selectMarvix");
    chooseSupport("clickBox.selectMarvix2");
    // Marvix was refused for being the main fighter, and the list is still open. Quibi is refused
    // for not being owned.
    tap("clickBox.selectQuibi2");
    tap("CanvasManager.choose2Back");
    EXPECT_EQ(sprite("adSkirmer2"), "plusAdSkirmeresChoose");

    // Choosing the main fighter once more changes nothing and leaves the list open, hence the back
    // button.
    chooseMain("clickBox.selectMarvix");
    tap("CanvasManager.choose1Back");
    EXPECT_EQ(sprite("adSkirmer1"), "unlocked");
    // The team isn't saved, so the place is empty after a restart.
    restart();
    EXPECT_EQ(sprite("adSkirmer1"), "plusAdSkirmeresChoose");
}

TEST_F(DuelSetupTest, AChoiceIsMarkedAtOnceOnItsOwnSideAndThenOnTheOther) {
    openDuels({{"marvix", 1}, {"jexi", 1}});
    chooseMain("clickBox.selectMarvix");
    tap("CanvasManager.choose1Clicked");
    // A bare press runs the handler without the frames that a tap lets pass. The main list must be
    // right at once, and the support list after the frames below.
    press("clickBox.selectJexi");
    EXPECT_EQ(sprite("chooseJexi"), "sJexi");
    EXPECT_EQ(sprite("chooseMarvix"), "unlocked");
    frames();
    EXPECT_EQ(sprite("chooseJexi2"), "sJexi");
    EXPECT_EQ(sprite("chooseMarvix2"), "unlocked");
    EXPECT_EQ(sprite("chooseQuibi2"), "locked2");
}

TEST_F(DuelSetupTest, ThreeAdvertsOpenTheSupportSlot) {
    openDuels({});
    // Each turn checks the label before watching its advert, so the last label belongs to the
    // state after two adverts, and the slot opens after the third.
    for (const char* label : {"3ADS TO UNLOCK", "2ADS TO UNLOCK", "1ADS TO UNLOCK"}) {
        EXPECT_EQ(text("watchAds"), label);
        EXPECT_EQ(sprite("adSkirmer2"), "lockedChoose");
        EXPECT_FALSE(canPress("CanvasManager.choose2Clicked"));
        watchAdvert("clickBox.adSkirmerOneMore");
        wait(2.1F);
    }
    EXPECT_TRUE(canPress("CanvasManager.choose2Clicked"));
    EXPECT_FALSE(canPress("clickBox.adSkirmerOneMore"));
    EXPECT_FALSE(shown("watchAds"));
}

TEST_F(DuelSetupTest, TheSupportOfTheMomentIsToldAndNotOfferedAsAButton) {
    constexpr float kSmallestControl = 150;
    openDuels({{"ad", 0}, {"korrin", 1}});
    tap("CanvasManager.choose2Clicked");
    wait(0.5F);
    EXPECT_EQ(sprite("supportCheck"), "denied");
    const Vec2 picture = reference("clickBox.supportCheck").object->canvasPosition();
    for (const Placement& placed : runtime().touches().survey()) {
        // A control counts as tile-shaped from 150 by 150 up to a height below 450. Taller things,
        // such as a backdrop, may lie under the picture without making it look like a button.
        const Vec2 size = placed.bounds().size();
        const bool tileSized =
            size.x >= kSmallestControl && size.y >= kSmallestControl && size.y < 3 * kSmallestControl;
        EXPECT_FALSE(placed.covers(picture) && tileSized) << "it lies on something shaped like a button";
    }
    events();
    // Touching the picture must neither close the list nor make a sound.
    touch({picture});
    wait(0.2F);
    EXPECT_TRUE(shown("CanvasManager.CanvasChoose2"));
    EXPECT_THAT(events().sounds, testing::IsEmpty());

    tap("selectKorrin2");
    tap("CanvasManager.choose2Clicked");
    EXPECT_EQ(sprite("supportCheck"), "unlocked9");
}

TEST_F(DuelSetupTest, ABossWantsItsTicketsAndAMainFighter) {
    for (const BossCase& boss : kBossCases) {
        SCOPED_TRACE(boss.button);
        // One ticket short, with a main fighter chosen: only the warning about tickets may appear.
        openDuels({{"tickets2", boss.level - 1}, {"marvix", 1}});
        chooseMain("clickBox.selectMarvix");
        tap(boss.button);
        EXPECT_EQ(state("CanvasManager.redTickets"), "red");
        EXPECT_EQ(state("CanvasManager.noChoose"), "");
        EXPECT_FALSE(fighting());

        // Now the tickets suffice but only the support place is filled. The refusal must leave the
        // tickets unspent.
        openDuels({{"tickets2", boss.level}, {"marvix", 1}, {"ad", 0}});
        chooseSupport("clickBox.selectMarvix2");
        tap(boss.button);
        EXPECT_EQ(state("CanvasManager.redTickets"), "");
        EXPECT_EQ(state("CanvasManager.noChoose"), "no");
        EXPECT_EQ(savedInt("tickets2"), boss.level);
    }
}

TEST_F(DuelSetupTest, TheFirstWinPaysCasesShardsAndABadgeAndRestsTheBoss) {
    for (const BossCase& boss : kBossCases) {
        SCOPED_TRACE(boss.button);
        openDuels({{"tickets2", boss.level}, {"bokra", 1}, {"haggor", 1}, {"ad", 0}, {"insta", 1}});
        EXPECT_TRUE(shown(boss.chest));
        EXPECT_FALSE(shown(boss.ticket));
        chooseMain("clickBox.selectBokra");
        chooseSupport("clickBox.selectHaggor2");
        events();
        tap(boss.button);
        EXPECT_THAT(events().sounds, Contains("duelsStart").Times(1));
        EXPECT_EQ(savedInt("tickets2"), 0);
        EXPECT_EQ(scene().slider("hpMiddleRobot").value(), boss.health);
        // Bokra and Haggor have 8250 together, and the bonus adds a tenth: 8250 + 825 = 9075.
        EXPECT_EQ(scene().slider("hpSkirmer").value(), 9075);
        EXPECT_EQ(sprite("CanvasManager.robotImage"), boss.picture);

        endFight("hpMiddleRobot");
        EXPECT_TRUE(shown("CanvasManager.CanvasStart"));
        EXPECT_TRUE(shown("CanvasManager.CanvasShowBadge"));
        EXPECT_EQ(savedInt(boss.winsKey), 2);
        // The count stands at 1 before the win, so the extreme boss, of level 4, brings it to 5.
        EXPECT_EQ(savedInt("caseLegendary"), 1 + boss.level);
        EXPECT_EQ(savedInt("shardCaseInt"), boss.level);
        EXPECT_EQ(savedInt("amount"), 1);
        EXPECT_FALSE(scene().image(boss.chest).enabled());
        EXPECT_TRUE(scene().image(boss.ticket).enabled());

        restart();
        EXPECT_EQ(scene().label(boss.timer).enabled(), boss.level != 4) << "the extreme boss's rest isn't saved";
    }
}

TEST_F(DuelSetupTest, ALaterWinPaysOnlyShards) {
    for (const BossCase& boss : kBossCases) {
        SCOPED_TRACE(boss.button);
        // A wins value of 2 means one earlier win, so neither the badge nor the legendary cases
        // are due again. Owning Fennick takes a tenth off the boss's health.
        openDuels({{"tickets2", 4}, {"yuva", 1}, {"fennick", 1}, {boss.winsKey, 2}, {"randomtask", 2}});
        chooseMain("clickBox.selectYuva");
        tap(boss.button);
        EXPECT_EQ(scene().slider("hpMiddleRobot").value(), boss.healthWithFennick);
        endFight("hpMiddleRobot");
        EXPECT_FALSE(shown("CanvasManager.CanvasShowBadge"));
        EXPECT_EQ(savedInt(boss.winsKey), 3);
        EXPECT_EQ(savedInt("caseLegendary"), 1);
        EXPECT_EQ(savedInt("shardCaseInt"), boss.level);
        EXPECT_EQ(scene().slider("taskSlider").value(), boss.level == 2 ? 1 : 0) << "the task is the middle boss";
    }
}

TEST_F(DuelSetupTest, ALossPaysNothingAndTheBossCanBeFoughtAgain) {
    // Two tickets pay for the two fights. The second needs no new choice, as the team outlives a
    // duel.
    openDuels({{"tickets2", 2}, {"yuva", 1}});
    chooseMain("clickBox.selectYuva");
    tap("CanvasManager.clickEasyBoss");
    endFight("hpSkirmer");
    EXPECT_EQ(savedInt("buyeasy"), 0);
    EXPECT_EQ(savedInt("shardCaseInt"), 0);

    tap("CanvasManager.DuelsClicked");
    events();
    tap("CanvasManager.clickEasyBoss");
    EXPECT_TRUE(fighting());
    EXPECT_THAT(events().sounds, Contains("duelsStart"));
}

TEST_F(DuelSetupTest, DunrosSixthShotIsNotCountedForTheNextFighter) {
    // The first duel rolls 99 and the second 50. Whatever the first roll brings Dunro must not
    // linger in the shot count when Haggor, who has five, begins.
    rolls(1, 100, {}, 99);
    openDuels({{"tickets2", 2}, {"dunro", 1}, {"haggor", 1}});
    chooseMain("clickBox.selectDunro");
    tap("CanvasManager.clickEasyBoss");
    endFight("hpSkirmer");

    tap("CanvasManager.DuelsClicked");
    chooseMain("clickBox.selectHaggor");
    tap("CanvasManager.clickEasyBoss");
    rolls(1, 100, {}, 50);
    wait(5.8F);
    EXPECT_THAT(text("CanvasManager.starBattleText"), StartsWith("[5/5]"));
}

TEST_F(DuelSetupTest, ARestingBossIgnoresItsButtonForThreeMinutes) {
    openDuels({{"checkEasyCase", 1}});
    // A rest with no saved time starts at its full three minutes, written as two minutes and sixty
    // seconds.
    EXPECT_EQ(text("easyTimerText"), "02:60");
    EXPECT_EQ(sprite("robotEasy"), "easyWait");
    tap("CanvasManager.clickEasyBoss");
    EXPECT_EQ(state("CanvasManager.noChoose"), "");

    // The waits add up to 181 seconds, one more than the rest, and the label is read one second
    // before its end.
    wait(179, 0.25F);
    EXPECT_EQ(text("easyTimerText"), "00:01");
    wait(2, 0.25F);
    EXPECT_FALSE(shown("easyTimerText"));
    EXPECT_EQ(sprite("robotEasy"), "easyNormal");
    EXPECT_EQ(savedInt("checkEasyCase"), 0);
}

TEST_F(DuelSetupTest, TheCooldownPadsItsRoundedSeconds) {
    // The padding has to follow the rounded number: 9.9 rounds to 10 and needs no zero, though it
    // is below 10 itself, while 9.3 rounds to 9 and becomes "09".
    for (const auto& [seconds, label] : {std::pair{9.9F, "01:10"}, {9.3F, "01:09"}}) {
        startWith({{"checkEasyCase", 1}}, {{"minutesEasy", 1}, {"secondsEasy", seconds}});
        EXPECT_EQ(text("easyTimerText"), label);
    }
}

TEST_F(DuelSetupTest, ACooldownSavedAsNotANumberEnds) {
    // Comparisons such as "less than zero" are false for NaN, so a countdown that waits for one
    // would never finish.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    openDuels({{"checkEasyCase", 1}}, {{"minutesEasy", kNaN}, {"secondsEasy", kNaN}});
    EXPECT_EQ(sprite("robotEasy"), "easyNormal");
}

TEST_F(DuelSetupTest, TheFighterDuelPresentsItsFiguresAndCanBeDeclined) {
    openDuels({});
    tap("CanvasManager.skirmFightChoose");
    EXPECT_EQ(text("qvq.health1"), "3400");
    EXPECT_EQ(text("qvq.damage2"), "840");
    pressButton("qvq.backButton");
    frames(2);
    EXPECT_FALSE(shown("CanvasManager.CanvasSkirmFightChoose"));
    EXPECT_TRUE(canPress("CanvasManager.clickEasyBoss"));
}

TEST_F(DuelSetupTest, WistraWinsTheFighterDuelInFiveBlowsAtAnyFrameRate) {
    // The steps reach from a normal frame to a third of a second. A long frame must neither
    // swallow a blow nor strike one twice.
    for (const float dt : {kFrameSeconds, 0.11F, 0.33F}) {
        SCOPED_TRACE(dt);
        openDuels({});
        tap("CanvasManager.skirmFightChoose");
        tap("qvq.startBattle");
        EXPECT_FALSE(canPress("qvq.nextButtonClicked"));
        events();
        wait(6, dt);
        EXPECT_THAT(events().sounds,
                    testing::ElementsAre("wistraHit", "korrinHit", "wistraHit", "korrinHit", "wistraHit"));
        // Korrin strikes twice for 840 each: 3400 - 2 * 840 = 1720.
        EXPECT_EQ(scene().slider("qvq.skirmerHP1").value(), 1720);
        EXPECT_EQ(scene().slider("qvq.skirmerHP2").value(), 0);
        EXPECT_EQ(text("qvq.starBattleText"), "1800");
        tap("qvq.nextButtonClicked");

        // The second round shows that both bars are filled again and that the same fight follows.
        tap("CanvasManager.DuelsClicked");
        tap("CanvasManager.skirmFightChoose");
        tap("qvq.startBattle");
        EXPECT_EQ(scene().slider("qvq.skirmerHP2").value(), 3800) << "a rematch";
        wait(6, dt);
        EXPECT_EQ(scene().slider("qvq.skirmerHP1").value(), 1720);
    }
}

}  // namespace
}  // namespace tapmoor
