/*
 * Buys and collects in the shop and checks the purse, the case counts and the signals on the
 * screen. Every visit starts a new game with the given values and opens the shop, where a fresh
 * player already holds one legendary case.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

class ShopScreen : public GameTest {
protected:
    void visit(Ints ints = {}) {
        startWith(ints);
        tap("CanvasManager.shopClicked");
    }
};

TEST_F(ShopScreen, SellsCasesForGemsAndFlashesWhenTheyRunOut) {
    // 85 gems pay for exactly one case of each kind, 15 + 70, so the third tap finds the purse
    // empty.
    visit({{"gems", 85}});
    tap("buyLegendary15gems");
    tap("buyChromatic70gems");
    EXPECT_EQ(text("gemsText"), "0");
    EXPECT_TRUE(scene().particles("gemShop").emitting());

    tap("buyLegendary15gems");
    EXPECT_EQ(scene().label("gemsRedText").color(), kRed);
    EXPECT_EQ(savedInt("caseLegendary"), 2);
    EXPECT_EQ(savedInt("caseChromatic"), 1);

    wait(2);
    EXPECT_EQ(scene().label("gemsRedText").color(), kWhite);
    EXPECT_FALSE(scene().particles("gemShop").emitting());
}

TEST_F(ShopScreen, TakesNoGemsForACaseThatWouldNotFit) {
    // From 12 cases the first tap fills the stock to 13. The second is refused and keeps the
    // remaining 15 gems.
    visit({{"gems", 30}, {"caseLegendary", 12}});
    tap("buyLegendary15gems", 2);
    EXPECT_EQ(savedInt("gems"), 15);
    EXPECT_EQ(savedInt("caseLegendary"), 13);
    EXPECT_TRUE(shown("shopLegendaryFull"));
}

TEST_F(ShopScreen, TheLitTabFollowsTheTable) {
    visit();
    const auto tabs = [this] { return sprite("gemShopTable") + " " + sprite("chestShop") + " " + sprite("skinsShop"); };
    tap("skinsClicked");
    EXPECT_EQ(tabs(), "gemBlack chestBlack skinsColor");
    tap("chestClicked");
    EXPECT_EQ(tabs(), "gemBlack chestColor skinsBlack");
    // No tab is tapped here: dragging the table must light the right one.
    touch({{0, -600}, {0, 0}, {0, 600}});
    wait(2);
    EXPECT_EQ(tabs(), "gemColor chestBlack skinsBlack");
}

TEST_F(ShopScreen, EveryGemOfferPaysWhatItPromises) {
    visit();
    watchAdvert("adGem");
    tap("rateApp");
    EXPECT_TRUE(shown("rateAppTaken"));
    EXPECT_FALSE(shown("downloadTaken"));
    tap("downloadPebblerun");
    // The two store offers pay 105 in LinksTest, which leaves 7 for the advert.
    EXPECT_EQ(text("gemsText"), "112");
}

}  // namespace
}  // namespace tapmoor
