/*
 * Checks the four upgrades: what a purchase costs and changes, how a refused press looks, the
 * badge won on the way and how broken saves are met. openWith saves a state and opens the upgrades
 * screen, since the purchase buttons are pressed there. New prices depend on a random factor,
 * which the price test scripts through rolls before it buys.
 */
#include <limits>

#include "support/game_test.h"

namespace tapmoor {
namespace {

class UpgradesTest : public GameTest {
protected:
    void openWith(Ints ints, Floats floats) {
        startWith(ints, floats);
        tap("CanvasManager.upgradesClicked");
    }
};

TEST_F(UpgradesTest, APurchaseTakesThePriceAndRaisesItByItsLevelsFactor) {
    struct Case {
        std::string_view handler, levelKey, priceKey;
        int level;
        float least, most;
    };
    // Each row gives the range that the price factor is drawn from at that level. Neighbouring
    // levels, such as 2 and 3 for the bonus, sit on either side of a change of range.
    for (const Case& row : {
             Case{"perclickBought", "levelfirst", "first", 0, 5, 7},
             Case{"perclickBought", "levelfirst", "first", 19, 4, 6},
             Case{"bonusBought", "levelsecond", "second", 2, 50, 79},
             Case{"bonusBought", "levelsecond", "second", 3, 30, 49},
             Case{"shardBought", "levelthird", "third", 3, 50, 119},
             Case{"shardBought", "levelthird", "third", 4, 50, 199},
             Case{"offlineBought", "offline", "offlinePrice", 0, 10, 99},
         }) {
        SCOPED_TRACE(row.handler);
        // Coins equal to the price must be enough, and leave exactly 0.
        openWith({{row.levelKey, row.level}}, {{"coins2", 1000}, {row.priceKey, 1000}});
        // The upper bound of a draw is not included, so the range ends at most + 1 for the highest
        // factor to be possible. For the first row the draw is from 5 up to 8 and gives 7, so the
        // price goes from 1000 to 7000.
        rolls(row.least, row.most + 1, {row.most});
        tap(row.handler);
        EXPECT_EQ(savedFloat("coins2"), 0);
        EXPECT_EQ(savedInt(row.levelKey), row.level + 1);
        EXPECT_EQ(savedFloat(row.priceKey), 1000 * row.most);
    }
}

TEST_F(UpgradesTest, TooFewCoinsFlashRedAndTheTopLevelIgnoresThePress) {
    openWith({{"levelfirst", 20}}, {{"coins2", 9'999.4F}});
    // Forgets the sounds made while the screen opened, because the last check expects that neither
    // refused press makes one.
    events();
    tap("perclickBought");
    // At the top level the press does not even start the red flash; the press on the bonus below,
    // which costs more than the 9,999.4 coins held, does.
    EXPECT_EQ(state("redMoney"), "");
    EXPECT_FALSE(shown("firstText"));
    EXPECT_EQ(sprite("buyFirst"), "lockedUpgradesFirst");
    EXPECT_EQ(text("howmuchperclick"), "MAX");
    EXPECT_EQ(text("perClickInUpgrades"), "1.01B/click");
    EXPECT_EQ(scene().slider("yellowUpgrade").value(), 1);

    tap("bonusBought");
    EXPECT_EQ(state("redMoney"), "moneyRed");
    EXPECT_EQ(text("textCoinsINUpgrades"), "9999");
    EXPECT_EQ(text("secondText"), "10.00K");
    EXPECT_EQ(text("priceShard"), "100.00K");
    EXPECT_THAT(events().sounds, testing::IsEmpty());
}

TEST_F(UpgradesTest, TheTenthTapLevelWinsItsBadgeOnTheStartScreen) {
    // Level 9 is one short of the badge, so this purchase wins it and moves the player from the
    // upgrades to the start screen.
    openWith({{"levelfirst", 9}}, {{"coins2", 1000}});
    EXPECT_EQ(sprite("buyFirst"), "unlockedUpgradesFirst");
    tap("perclickBought");
    EXPECT_TRUE(shown("CanvasManager.CanvasStart"));
    EXPECT_TRUE(shown("CanvasManager.CanvasShowBadge"));
    EXPECT_FALSE(shown("CanvasManager.CanvasUpgrades"));
    EXPECT_EQ(savedInt("amount"), 1);
}

TEST_F(UpgradesTest, DamagedLevelsAndAmountsDoNoHarm) {
    using Int = std::numeric_limits<int>;
    using Float = std::numeric_limits<float>;
    // Pairs the extremes of both types with infinity, not-a-number and negative amounts, and puts
    // them under many keys at once.
    for (const auto& [number, amount] : {std::pair{Int::max(), Float::infinity()},
                                         std::pair{Int::min(), Float::quiet_NaN()}, std::pair{-1, Float::lowest()}}) {
        startWith(
            {{"levelfirst", number},
             {"levelsecond", number},
             {"levelthird", number},
             {"offline", number},
             {"level", number},
             {"tickets2", number},
             {"randomtask", number}},
            {{"coins2", amount}, {"first", amount}, {"maxValue", amount}, {"minutes", amount}, {"seconds", amount}});
        tap("boxClicked");
        tap("CanvasManager.upgradesClicked");
        for (const auto* handler : {"perclickBought", "bonusBought", "shardBought", "offlineBought"}) tap(handler);
        // A damaged level counts as 0, worth 1 per click, even when the number is far above the
        // top level. The presses before this must not buy the tap upgrade either. Errors raised on
        // the way fail the test in TearDown.
        EXPECT_EQ(text("perclickText"), "1/click");
    }
}

}  // namespace
}  // namespace tapmoor
