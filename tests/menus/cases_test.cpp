/*
 * Opens legendary and chromatic cases with fixed rolls and checks the prize, the faces of the
 * three cards, the timing of the reveal and the way out. visit starts a save and goes to the case
 * screen, pick sets the roll, opens a case and turns one card, and waitAndLeave outlasts the
 * reveal. The prize is saved at the pick, while the faces, the result and the way out only come
 * with time. The last tests cover the way to the shop and the shards that make a case.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::Contains;

// An index from 0 to 2 means the same card in the faces and in the picks of a case.
constexpr std::array kFaces{"firstCard", "secondCard", "thirdCard"};
constexpr std::array kPicks{"firstCardClicked", "secondCardClicked", "thirdCardClicked"};
constexpr std::array kChromaticFaces{"firstCardChromatic", "secondCardChromatic", "thirdCardChromatic"};
constexpr std::array kChromaticPicks{"firstChromaticCardClicked", "secondChromaticCardClicked",
                                     "thirdChromaticCardClicked"};
constexpr std::string_view kLeaveLegendary = "CanvasManager.backLegendaryCase";
constexpr std::string_view kLeaveChromatic = "CanvasManager.caseChromaticBack";
constexpr float kLongFrame = 0.3F;

class Cases : public GameTest {
protected:
    void visit(Ints ints = {}, Floats floats = {}) {
        startWith(ints, floats);
        tap("CanvasManager.caseClicked");
    }

    void pick(std::string_view openCase, const std::array<const char*, 3>& picks, std::size_t card, float roll) {
        rolls(1, 100, {roll});
        tap(openCase);
        tap(picks.at(card));
    }

    void pickLegendary(std::size_t card, float roll) { pick("CanvasManager.legendaryCaseClicked", kPicks, card, roll); }

    void pickChromatic(std::size_t card, float roll) {
        pick("CanvasManager.caseChromatic", kChromaticPicks, card, roll);
    }

    void waitAndLeave(std::string_view handler) {
        // The way out is still shut about 4.7 seconds after a pick and open by 5.1, as the test of
        // the reveal shows; 5.5 is past that even in long frames.
        wait(5.5F, kLongFrame);
        tap(handler);
    }
};

struct Band {
    float roll;
    std::string_view key;
    std::string_view face;
};

/// A case opened once for each of its prize bands, a card after another, with the count of that case that it starts
/// with, and what its screen says once they are all won.
struct CaseBands {
    std::string_view name;
    std::string_view count;
    std::string_view openCase;
    // The arrays are held by reference, so they must outlive the struct, as the constants above
    // do.
    const std::array<const char*, 3>& picks;
    const std::array<const char*, 3>& faces;
    std::string_view leave;
    std::vector<Band> bands;
    std::vector<std::pair<std::string_view, std::string_view>> textsAfter;
    std::vector<std::pair<std::string_view, int>> savedAfter;
};

TEST_F(Cases, EachBandGrantsItsPrizeAtOnce) {
    // Several rolls stand on both sides of a border: 7 wins qrv and 8 Fjorn, 21 Moonfang and 22
    // Sovrin, 13 cobbly and 14 bambear. Moving one of these borders by a single number fails here.
    const std::array cases{
        CaseBands{"legendary",
                  "caseLegendary",
                  "CanvasManager.legendaryCaseClicked",
                  kPicks,
                  kFaces,
                  kLeaveLegendary,
                  {Band{7, "qrv", "marvixQRV"}, Band{8, "Fjorn", "fjornHaggor"}, Band{21, "Moonfang", "moonfangRavik"},
                   Band{22, "Sovrin", "dunroSovrinAgent"}, Band{35, "Pupko", "quibiPupko"},
                   Band{36, "Ogrim", "bokraOgrim"}, Band{49, "Dotwing", "yuvaDotwing"}},
                  {{"chestAmount", "0"}},
                  {}},
        CaseBands{
            "chromatic",
            "caseChromatic",
            "CanvasManager.caseChromatic",
            kChromaticPicks,
            kChromaticFaces,
            kLeaveChromatic,
            {Band{13, "cobbly", "cobblyRavik"}, Band{14, "bambear", "bambearQuibi"}, Band{37, "nebb", "nebbMarvix"},
             Band{49, "glamko", "glamkoDunro"}, Band{52, "wistra", "wistraWistra"}},
            {{"youWonCard2", "Congratulations! You win Wistra"}, {"textAmount2", "0"}},
            // Wistra, won from a case, isn't counted among the fighters bought or unlocked.
            {{"skirmersamount", 0}}},
    };
    for (const CaseBands& opened : cases) {
        SCOPED_TRACE(opened.name);
        // There are as many cases as bands, 7 or 5, so the count falls to the "0" that textsAfter
        // expects.
        visit({{opened.count, static_cast<int>(opened.bands.size())}});
        std::size_t card = 0;
        for (const Band& band : opened.bands) {
            SCOPED_TRACE(band.key);
            EXPECT_EQ(savedInt(band.key), 0);
            pick(opened.openCase, opened.picks, card, band.roll);
            // Read without a wait: the pick itself must save the prize, not the reveal that
            // follows.
            EXPECT_EQ(savedInt(band.key), 1);
            EXPECT_EQ(sprite(opened.faces.at(card)), band.face);
            waitAndLeave(opened.leave);
            card = (card + 1) % opened.faces.size();
        }
        for (const auto& [label, shown] : opened.textsAfter) EXPECT_EQ(text(label), shown);
        for (const auto& [key, saved] : opened.savedAfter) EXPECT_EQ(savedInt(key), saved);
    }
}

TEST_F(Cases, TheOtherCardsShowTheirTeasers) {
    visit({{"caseChromatic", 2}});
    // Draws from 1 to 9 choose the legendary teasers, apart from the 1 to 100 of the prize. The
    // same 1 gives different sprites on the first and the third card, and the 53 wins nothing.
    rolls(1, 9, {1, 1});
    pickLegendary(1, 53);
    EXPECT_EQ(sprite("firstCard"), "moonfangRavik");
    EXPECT_EQ(sprite("secondCard"), "nothing");
    EXPECT_EQ(sprite("thirdCard"), "dunroSovrinAgent");
    waitAndLeave(kLeaveLegendary);

    // A chromatic teaser never shows the prize.
    rolls(1, 6, {4, 2, 4, 5});
    pickChromatic(0, 30);
    EXPECT_EQ(sprite("secondCardChromatic"), "glamkoDunro");
    EXPECT_EQ(sprite("thirdCardChromatic"), "cobblyRavik");
    waitAndLeave(kLeaveChromatic);
    pickChromatic(2, 60);
    EXPECT_EQ(sprite("firstCardChromatic"), "nebbMarvix");
    EXPECT_EQ(sprite("secondCardChromatic"), "bambearQuibi");
}

TEST_F(Cases, ARevealKeepsItsSecretUntilTheCardTurnsAndStartsAfreshEachTime) {
    visit({{"caseLegendary", 2}, {"english", 0}, {"russia", 1}});
    struct Round {
        float roll;
        const char *background, *sound, *result;
    };
    // 1 wins and 99 loses. The second round reopens the screen that the first has just left, so
    // the same five nodes must be hidden again.
    for (const Round& round : {Round{1, "yellow", "win", "Поздравляем! Ты победил Marvix [QRV SKIN]"},
                               Round{99, "red", "lose", "Тьфу, ничего... Попробуй СЛЕДУЮЩИЙ РАЗ!"}}) {
        pickLegendary(2, round.roll);
        wait(0.9F);
        for (const char* hidden : {"firstCard", "secondCard", "thirdCard", "colorBackground", "youWonCard"}) {
            EXPECT_FALSE(shown(hidden)) << hidden;
        }
        // Takes out the sounds heard so far, so that the check below finds only that of the
        // reveal.
        events();
        wait(1.5F);
        for (const char* face : kFaces) EXPECT_TRUE(shown(face)) << face;
        EXPECT_TRUE(shown("youWonCard"));
        EXPECT_EQ(text("youWonCard"), round.result);
        EXPECT_EQ(sprite("colorBackground"), round.background);
        EXPECT_THAT(events().sounds, testing::ElementsAre(round.sound));

        wait(2.3F);
        tap(kLeaveLegendary);
        ASSERT_TRUE(shown("CanvasManager.CanvasChooseCard"));
        wait(0.4F);
        tap(kLeaveLegendary);
        ASSERT_FALSE(shown("CanvasManager.CanvasChooseCard"));
    }
}

TEST_F(Cases, QuickFingersNeitherSpendTwoCasesNorLoseThePrize) {
    visit({{"caseLegendary", 3}, {"caseChromatic", 3}});
    // Two winning rolls are laid out, one for each case. If the second card drew too, it would
    // take the chromatic case's 1, and cobbly wouldn't be won.
    rolls(1, 100, {1, 1}, 99);
    tap("CanvasManager.legendaryCaseClicked");
    press("clickBox.firstCardClicked");
    press("clickBox.secondCardClicked");
    press(kLeaveLegendary);
    waitAndLeave(kLeaveLegendary);
    tap("CanvasManager.caseChromatic");
    press("clickBox.firstChromaticCardClicked");
    press("clickBox.secondChromaticCardClicked");
    press(kLeaveChromatic);
    frames(2);

    EXPECT_EQ(savedInt("caseLegendary"), 2);
    EXPECT_EQ(savedInt("caseChromatic"), 2);
    EXPECT_EQ(savedInt("qrv"), 1);
    EXPECT_EQ(savedInt("cobbly"), 1);
}

TEST_F(Cases, ASkinWonTwicePaysOnceAndTheLabelHoldsTheAmount) {
    visit({{"Fjorn", 1}, {"randomtask", 5}}, {{"coins2", 10'000}});
    // Roll 8 wins Fjorn, which is already owned, so 15% of the coins is paid instead: 10,000 gives
    // 1,500. In the next test 1,000 gives 150, and the label stays as it was.
    pickLegendary(0, 8);
    wait(2);
    EXPECT_TRUE(scene().image("accept2").enabled());
    EXPECT_FALSE(scene().image("accept1").enabled());
    EXPECT_FLOAT_EQ(savedFloat("coins2"), 11'500);
    EXPECT_TRUE(shown("percentText"));
    EXPECT_FALSE(shown("youWonCard"));
    EXPECT_EQ(text("percentText"), "You got 1.50K for double skin!");
    EXPECT_EQ(savedInt("gems"), 5) << "the task of opening a case";
}

TEST_F(Cases, ACompensationTooSmallToNameLeavesItsLabelAlone) {
    visit({{"Fjorn", 1}}, {{"coins2", 1'000}});
    const std::string before = text("percentText");
    pickLegendary(0, 8);
    wait(2);
    EXPECT_FLOAT_EQ(savedFloat("coins2"), 1'150);
    EXPECT_EQ(text("percentText"), before);
    // Two empty texts would also be equal, so the comparison above needs this to mean anything.
    EXPECT_FALSE(before.empty());
}

TEST_F(Cases, TheFirstCardMovesTheClockAfterTheScreenIsColoured) {
    for (const std::size_t card : {0U, 1U, 2U}) {
        visit();
        pickLegendary(card, 1);
        // One frame of 1.3 seconds goes past the moment of colouring. With the first card the
        // clock moves only after that moment has been looked for, so the colour takes one frame
        // more.
        frames(1, 1.3F);
        EXPECT_EQ(shown("colorBackground"), card != 0) << card;
        frames(1);
        EXPECT_TRUE(shown("colorBackground")) << card;
    }
}

TEST_F(Cases, TheSkinChoiceOpensOnceEvenInSlowFramesAndMustBeAnswered) {
    visit();
    pickLegendary(1, 50);
    // A single frame of 6 seconds covers the whole reveal, and the choice must still hold the way
    // out shut.
    frames(1, 6);
    call(kLeaveLegendary);
    wait(1, 0.33F);
    EXPECT_FALSE(canPress(kLeaveLegendary));

    // Confirming with nothing selected leaves the choice open. Two skins are then selected, but
    // only one is granted.
    tap("mythicSelected");
    EXPECT_TRUE(shown("chooseSkin"));
    tap("skirmer4Select");
    tap("skirmer7Select");
    tap("mythicSelected");
    EXPECT_EQ(savedInt("Sovrin"), 1);
    EXPECT_EQ(savedInt("Moonfang"), 0);
    EXPECT_FALSE(shown("skirmer7"));

    tap(kLeaveLegendary);
    EXPECT_FALSE(shown("CanvasManager.CanvasChooseCard"));
}

TEST_F(Cases, WithoutACaseTheWayLeadsToTheShop) {
    for (const char* handler : {"CanvasManager.legendaryCaseClicked", "CanvasManager.caseChromatic"}) {
        // A new save already has a legendary case to open, which the tests that call visit with
        // nothing rely on, so it is set to 0 here.
        visit({{"caseLegendary", 0}});
        tap(handler);
        EXPECT_TRUE(shown("CanvasManager.CanvasShop"));
        EXPECT_FALSE(shown("CanvasManager.CanvasCase"));
    }
}

TEST_F(Cases, EightShardsMakeACaseIfThereIsRoomForIt) {
    visit({{"shardCaseInt", 7}});
    EXPECT_EQ(sprite("shardCaseImage"), "TICK7");
    EXPECT_FALSE(canPress("clickBox.clickToClaim"));

    // The 11 shards go down to 0, so the three above eight aren't kept.
    visit({{"shardCaseInt", 11}, {"caseLegendary", 12}});
    tap("clickToClaim");
    EXPECT_EQ(savedInt("shardCaseInt"), 0);
    EXPECT_EQ(savedInt("caseLegendary"), 13);
    EXPECT_THAT(events().sounds, Contains("changeCaseShard"));

    // Thirteen cases are the limit: 12 took one more above, while here the shards stay unspent and
    // the 20 is cut to 13.
    visit({{"shardCaseInt", 8}, {"caseLegendary", 20}});
    tap("clickToClaim");
    EXPECT_EQ(savedInt("shardCaseInt"), 8);
    EXPECT_EQ(savedInt("caseLegendary"), 13);
}

}  // namespace
}  // namespace tapmoor
