/*
 * Walks the fighter collection as a player does: through its pages and rarity tabs, into a
 * fighter's own screen, and on to buying, skins and shard unlocks. The tests press handlers of the
 * screen manager by name, wait for the screens to settle, then compare what is shown with what was
 * saved. Several tests chain many visits in one run, so each visit has to end where the next one
 * can begin. Restarts show which choices were kept.
 */
#include <fmt/format.h>

#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::Contains;
using testing::Not;

class CollectionTest : public GameTest {
protected:
    /// Presses a button of the screen manager, and lets what it opens settle.
    void go(std::string_view handler) {
        press(fmt::format("CanvasManager.{}", handler));
        wait(0.5F);
    }
    // Waits after each handler, so a button on a screen that has just opened can follow in the
    // same list.
    void go(std::initializer_list<std::string_view> handlers) {
        for (const std::string_view handler : handlers) go(handler);
    }
    bool open(std::string_view screen) { return shown(fmt::format("CanvasManager.{}", screen)); }
    // The position in world units; pixel sizes have to be converted before the two are compared.
    float x(std::string_view name) { return scene().object(name).position().x; }
};

TEST_F(CollectionTest, StackedArrowsTurnToTheRightPage) {
    startWith();
    go("skirmersClicked");
    // Both places are read once, on the first page, and used for the whole walk.
    const Vec2 right = scene().object("CanvasManager.rightClick").anchoredPosition();
    const Vec2 left = scene().object("CanvasManager.leftclick").anchoredPosition();
    const std::array<std::vector<std::string_view>, 3> pages{{{"marvix", "quibi", "dunro", "haggor", "jexi"},
                                                              {"bokra", "yuva", "ravik", "vandrel", "korrin"},
                                                              {"fennick", "omira", "wistra"}}};
    std::size_t page = 0;
    // The walk goes right, right, left, left, right, left, so the middle page is entered from both
    // sides and left towards both.
    for (const std::size_t next : {1U, 2U, 1U, 0U, 1U, 0U}) {
        // The touch is given a place and not a name, so the arrow that lies on top there has to be
        // the right one for the current page.
        touch({next > page ? right : left});
        wait(0.5F);
        page = next;
        // Checks the other pages too: an entry left visible from the previous page fails here.
        for (std::size_t other = 0; other < pages.size(); ++other) {
            for (const auto entry : pages.at(other)) EXPECT_EQ(open(entry), other == page) << entry << " on " << page;
        }
    }
}

TEST_F(CollectionTest, EachInfoScreenLeadsBackToItsOwnRarity) {
    const std::array<std::array<std::string_view, 4>, 13> trips{{
        {"trophyChoose", "marvix", "CanvasMarvix", "CanvasSkirmers"},
        {"trophyChoose", "quibi", "CanvasQuibi", "CanvasSkirmers"},
        {"trophyChoose", "dunro", "CanvasDunro", "CanvasSkirmers"},
        {"trophyChoose", "haggor", "CanvasHaggor", "CanvasSkirmers"},
        {"trophyChoose", "jexi", "CanvasJexi", "CanvasSkirmers"},
        {"rareChoose", "bokra", "CanvasBokra", "CanvasSkirmersRare"},
        {"epicChoose", "yuva", "CanvasYuva", "CanvasSkirmersEpic"},
        {"legendaryChoose", "ravik", "CanvasRavik", "CanvasSkirmersLegendary"},
        {"legendaryChoose", "korrin", "CanvasKorrin", "CanvasSkirmersLegendary"},
        {"mythicSkirmers", "vandrel", "CanvasVandrel", "CanvasSkirmersMythic"},
        {"mythicSkirmers", "fennick", "CanvasFennick", "CanvasSkirmersMythic"},
        {"mythicSkirmers", "omira", "CanvasOmira", "CanvasSkirmersMythic"},
        {"chromaticChoose", "wistra", "CanvasWistra", "CanvasChromatic"},
    }};
    startWith();
    go("skirmersClicked");
    // There is no restart between trips. Each one must return to a list from which the next tab
    // can be pressed, or the trips after it fail as well.
    for (const auto& [tab, fighter, screen, list] : trips) {
        // The formatted string lives until the end of this full expression, so the view made from
        // it stays valid for the whole call.
        go({tab, fmt::format("{}Clicked", fighter)});
        EXPECT_TRUE(open(screen) && !open(list)) << fighter;
        go(fmt::format("{}Back", fighter));
        EXPECT_TRUE(!open(screen) && open(list)) << fighter;
    }
    go("upgradesBack");
    EXPECT_TRUE(canPress("clickBox.boxClicked"));
}

TEST_F(CollectionTest, APurchaseTakesTheExactPriceOnceAndRaisesTheOthers) {
    rolls(6, 8, {}, 7);
    // The coins match the price of Marvix, 100K, exactly and fall short of the 1.0M for Quibi. One
    // balance thus covers both the refusal and the purchase that leaves zero.
    startWith({}, {{"coins2", 100'000}});
    go({"skirmersClicked", "quibiClicked"});
    EXPECT_EQ(sprite("buyQuibi"), "redbutton");
    EXPECT_EQ(text("textTrophyPrice2"), "1.0M");
    tap("clickBox.quibiBuy");
    EXPECT_EQ(savedInt("quibi"), 0);
    // Taking the events here also empties them, so the count further down covers the purchase of
    // Marvix alone.
    EXPECT_THAT(events().sounds, Not(Contains("skirmerBuy")));

    go({"quibiBack", "marvixClicked"});
    EXPECT_EQ(sprite("buyMarvix"), "greenbutton");
    EXPECT_EQ(text("textTrophyPrice"), "100K");
    // The second tap must change nothing: one sound, one fighter counted and a balance of 0, not a
    // negative one.
    tap("clickBox.marvixBuy", 2);
    EXPECT_THAT(events().sounds, Contains("skirmerBuy").Times(1));
    EXPECT_EQ(savedFloat("coins2"), 0);
    EXPECT_EQ(savedInt("skirmersamount"), 1);
    EXPECT_EQ(savedInt("trophy"), 1);
    EXPECT_EQ(state("stickerShow3"), "stickerShow3");
    EXPECT_FALSE(shown("buyMarvix"));
    EXPECT_EQ(sprite("wheelMarvix"), "unlocked");
    EXPECT_EQ(text("textTrophyPrice8"), "1.4B");
    EXPECT_EQ(text("textTrophyprice9"), "7.0B");
}

TEST_F(CollectionTest, TheLastSkinOfEachStripIsSeenWholeWornAndKept) {
    struct Case {
        std::string_view tab, fighter, arrow, select, card, tick, key;
    };
    const std::array<Case, 5> cases{{
        {"trophyChoose", "marvix", "rightClickedMARVIX", "nebbClicked", "marvixNEBB", "acceptICON", "nebbSelected"},
        {"trophyChoose", "quibi", "rightClickedQuibi", "quibiBambearSelected", "quibiBAMBEAR", "acceptIcon5",
         "bambearSelected"},
        {"trophyChoose", "dunro", "rightClickedDUNRO", "glamkoClicked", "dunroGLAMKO", "acceptIcon4", "glamkoSelected"},
        {"rareChoose", "bokra", "rightClickedBOKRA", "zarelClicked", "bokraZAREL", "acceptIcon6", "zarel"},
        {"legendaryChoose", "ravik", "rightClickedRAVIK", "cobblyClicked", "ravikCOBBLY", "acceptIcon3",
         "cobblySelected"},
    }};
    constexpr float kHalfOfTheStripsWindow = 565;
    // Four of the skins are saved as owned under their own keys. The fifth, zarel, has no such key
    // here and comes with the level.
    startWith({{"nebb", 1}, {"bambear", 1}, {"glamko", 1}, {"cobbly", 1}, {"level", 10}, {"checkLVL9", 1}});
    go("skirmersClicked");
    for (const Case& each : cases) {
        go({each.tab, fmt::format("{}Clicked", each.fighter), each.arrow});
        // The idle picture is named after the fighter, except that the one for Dunro carries the
        // name of the skin.
        EXPECT_TRUE(shown(fmt::format("{}RightIdle", each.fighter == "dunro" ? "glamko" : each.fighter)));
        // The distance from the centre becomes pixels, and half the card's width is added to reach
        // its outer edge. A card 400 wide may therefore sit at most 365 from the centre, as 365 +
        // 200 = 565.
        const float fromCentre = std::abs(x(each.card) - kWorldCentre.x) * kPixelsPerUnit;
        EXPECT_LE(fromCentre + scene().object(each.card).size().x / 2, kHalfOfTheStripsWindow) << each.card;
        go(each.select);
        // The tick sits 0.7 world units to the right of the chosen card's centre, so it must have
        // moved to this card.
        EXPECT_NEAR(x(each.tick), x(each.card) + 0.7F, 0.001F) << each.card;
        go(fmt::format("{}Back", each.fighter));
    }
    restart();
    // Read after all five choices and a restart: choosing a look for one fighter must not clear
    // that of another.
    for (const Case& each : cases) EXPECT_EQ(savedInt(each.key), 1) << each.key;
}

// Two different ways out: the locked skin of Marvix opens the cases, while that of Bokra opens the
// pass with the profile open too. Neither press may save the skin as chosen.
TEST_F(CollectionTest, ALockedSkinLeadsToWhereItIsWon) {
    startWith();
    go({"skirmersClicked", "marvixClicked"});
    tap("clickBox.marvixQRVSelect");
    EXPECT_TRUE(open("CanvasCase") && !open("CanvasMarvix"));
    EXPECT_EQ(savedInt("qrvselect"), 0);

    startWith();
    go({"skirmersClicked", "rareChoose", "bokraClicked", "zarelClicked"});
    EXPECT_TRUE(open("CanvasBattle") && open("CanvasProfile") && !open("CanvasBokra"));
    EXPECT_EQ(savedInt("zarel"), 0);
}

// With three looks of one fighter saved as worn, starting the game keeps qrvselect and clears the
// other two.
TEST_F(CollectionTest, OfSeveralSavedLooksOneIsLeft) {
    startWith({{"qrvselect", 1}, {"nebbSelected", 1}, {"basicselect", 1}});
    EXPECT_EQ(savedInt("qrvselect"), 1);
    EXPECT_EQ(savedInt("nebbSelected"), 0);
    EXPECT_EQ(savedInt("basicselect"), 0);
}

TEST_F(CollectionTest, AnUnlockNeedsThreeShardsAndCountsOnce) {
    startWith({{"vandrel2", 3}, {"omira2", 2}});
    go({"upgradesClicked", "shardsClicked", "omiraShardClicked"});
    EXPECT_EQ(text("textReq2"), "2/3");
    EXPECT_EQ(sprite("omiraShardImage"), "omira23");
    EXPECT_FALSE(canPress("clickBox.unlockOmira"));

    go({"omiraShardBack", "vandrelShardClicked"});
    press("clickBox.unlockVandrel");
    // Asks for the unlock again past the button while the first is still under way. The fighter
    // count must end at 1.
    call("clickBox.unlockVandrel");
    // Outlasts the six-second video, during which the back button cannot be pressed.
    wait(6.1F);
    EXPECT_EQ(savedInt("skirmersamount"), 1);
    EXPECT_EQ(savedInt("Unlock1"), 1);
    EXPECT_EQ(sprite("vandrelShardImage"), "vandrelAll");
    EXPECT_EQ(sprite("CanvasManager.vandrel"), "unlockedMythic");
    EXPECT_FALSE(canPress("clickBox.unlockVandrel"));
    EXPECT_TRUE(canPress("CanvasManager.vandrelShardBack"));
}

// An owned fighter whose saved shards read otherwise, as a damaged or edited save can, shows the plate that says it is
// owned and neither the count nor the hint that it lies under.
TEST_F(CollectionTest, AnOwnedFightersCountGoesWhateverItsShardsRead) {
    struct Case {
        const char* fighter;
        const char* owned;
        const char* shards;
        const char* count;
    };
    for (const Case& owned :
         {Case{"vandrel", "Vandrel", "vandrel2", "textShardReq"}, Case{"omira", "Omira", "omira2", "textReq2"},
          Case{"fennick", "fennick", "fennick2", "requireFennick"}}) {
        // Covers counts below, at and above the three that an unlock needs.
        for (const int shards : {0, 2, 3, 7}) {
            startWith({{owned.owned, 1}, {owned.shards, shards}});
            go({"upgradesClicked", "shardsClicked", fmt::format("{}ShardClicked", owned.fighter)});
            EXPECT_FALSE(shown(owned.count)) << owned.fighter << " with " << shards;
        }
        // The counterpart without ownership: the count must be visible here, which shows that the
        // checks above did not pass merely because the screen never opened.
        startWith({{owned.shards, 2}});
        go({"upgradesClicked", "shardsClicked", fmt::format("{}ShardClicked", owned.fighter)});
        EXPECT_TRUE(shown(owned.count)) << owned.fighter;
    }
}

TEST_F(CollectionTest, FennickAndOmiraEachGetTheSharedPlayerForSixSeconds) {
    startWith({{"fennick2", 3}, {"omira2", 3}});
    go({"upgradesClicked", "shardsClicked"});
    // Both unlocks happen in one run, so the second has to replace the clip that the first left in
    // the shared player.
    for (const auto& [fighter, unlock] : {std::pair{"fennick", "unlockFennick"}, {"omira", "unlockOmira"}}) {
        const std::string back = fmt::format("{}ShardBack", fighter);
        go(fmt::format("{}ShardClicked", fighter));
        press(fmt::format("clickBox.{}", unlock));
        // The checks at 5.9 and 6.1 seconds close in on the six-second end from both sides.
        wait(5.9F);
        EXPECT_TRUE(open("videoBackground")) << fighter;
        EXPECT_EQ(scene().video("CanvasManager.testVideo").clip()->name, fmt::format("clickBox.{}Clip", fighter));
        EXPECT_FALSE(canPress("CanvasManager." + back));
        wait(0.2F);
        EXPECT_FALSE(open("videoBackground")) << fighter;
        go(back);
    }
}

}  // namespace
}  // namespace tapmoor
