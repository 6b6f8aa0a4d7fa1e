// The controls as a phone's player meets them: touch areas a fingertip wide, and the phone's Back.
#include <map>

#include "support/game_test.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

using testing::Contains;

/// 44 CSS pixels on a phone 360 wide, across which the canvas's 1440 pixels are shown.
constexpr float kFingertip = 44 * 1440 / 360.0F;
/// How finely the edges of what takes a touch are found.
constexpr float kStep = 0.25F;

class PhoneControls : public GameTest {
protected:
    /// How far from its centre, each way along its middle lines, touches still land on the button.
    Rect takesTouches(const Placement& placed) {
        Touches& touches = runtime().touches();
        const Vec2 centre = placed.bounds().centre();
        Rect reached{centre, centre};
        for (const Vec2 way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)}) {
            float distance = 0;
            while (distance < kFingertip && touches.hit(centre + way * (distance + kStep)) == &placed)
                distance += kStep;
            reached.min = glm::min(reached.min, centre + way * distance);
            reached.max = glm::max(reached.max, centre + way * distance);
        }
        return reached;
    }

    /// The handler of the button that Back would press ("switches" for one that only shows and hides screens), "leaves"
    /// if it would leave the game, or "" for nothing.
    std::string whatBackDoes() {
        Touches& touches = runtime().touches();
        if (const auto button = touches.backButton()) {
            const auto& bound = button->first->node->find<BoundButton>()->bindings.list;
            return bound.empty() ? "switches" : bound.front().name;
        }
        // Asked without a button to press, Back only says what it would do.
        return touches.back() == Touches::Back::Leaves ? "leaves" : "";
    }
};

TEST_F(PhoneControls, EveryButtonOnEveryScreenTakesTouchesAFingertipAcrossEachWay) {
    int measured = 0;
    takeTheTour(*this, [&](const std::string& screen) {
        wait(1);
        for (const auto& [handlers, reach] : buttons()) {
            const std::string name = screen + " " + testing::PrintToString(handlers);
            EXPECT_GE(std::min(reach.area.size().x, reach.area.size().y), kFingertip) << name;
            runtime().touches().survey();
            const Placement* placed = runtime().touches().hit(reach.point);
            ASSERT_NE(placed, nullptr) << name;
            // Its neighbours' pictures and touch areas leave it that much.
            const Vec2 taken = takesTouches(*placed).size();
            EXPECT_GE(std::min(taken.x, taken.y), kFingertip - 2 * kStep)
                << name << " takes " << taken.x << " x " << taken.y;
            ++measured;
        }
    });
    EXPECT_GT(measured, 200);
}

TEST_F(PhoneControls, BackOnEachScreenPressesItsBackOrCloseButton) {
    // "" where the screen or popup has no way back: the first run, the offer of what was earned away, a fight under
    // way and its end.
    const std::map<std::string, std::string> backs{
        {"CanvasLanguage", ""},
        {"CanvasUsername", ""},
        {"CanvasNews", "CanvasManager.newsClicked"},
        {"CanvasOffline", ""},
        {"CanvasStart", "leaves"},
        {"CanvasUpgrades", "CanvasManager.upgradesBack"},
        {"CanvasShards", "CanvasManager.shardsBack"},
        {"CanvasVandrelShard", "CanvasManager.vandrelShardBack"},
        {"CanvasFennickShard", "CanvasManager.fennickShardBack"},
        {"CanvasOmiraShard", "CanvasManager.omiraShardBack"},
        {"CanvasShowBadge", "CanvasManager.clickBackgroundBadge"},
        {"CanvasBadge", "CanvasManager.badgeWroc"},
        {"CanvasAllBadges", "CanvasManager.clickedCompleted"},
        {"CanvasSettings", "CanvasManager.settingsBack"},
        {"contentPolicy", "CanvasManager.contentBack"},
        {"CanvasRanking", "CanvasManager.rankingBack"},
        {"CanvasAlbum", "CanvasManager.albumBack"},
        {"CanvasStickers", "CanvasManager.stickersBack"},
        {"CanvasSkirmers", "CanvasManager.upgradesBack"},
        {"CanvasMarvix", "CanvasManager.marvixBack"},
        {"CanvasQuibi", "CanvasManager.quibiBack"},
        {"CanvasDunro", "CanvasManager.dunroBack"},
        {"CanvasHaggor", "CanvasManager.haggorBack"},
        {"CanvasJexi", "CanvasManager.jexiBack"},
        {"CanvasSkirmersRare", "CanvasManager.upgradesBack"},
        {"CanvasBokra", "CanvasManager.bokraBack"},
        {"CanvasSkirmersEpic", "CanvasManager.upgradesBack"},
        {"CanvasYuva", "CanvasManager.yuvaBack"},
        {"CanvasSkirmersLegendary", "CanvasManager.upgradesBack"},
        {"CanvasRavik", "CanvasManager.ravikBack"},
        {"CanvasKorrin", "CanvasManager.korrinBack"},
        {"CanvasSkirmersMythic", "CanvasManager.upgradesBack"},
        {"CanvasVandrel", "CanvasManager.vandrelBack"},
        {"CanvasFennick", "CanvasManager.fennickBack"},
        {"CanvasOmira", "CanvasManager.omiraBack"},
        {"CanvasChromatic", "CanvasManager.upgradesBack"},
        {"CanvasWistra", "CanvasManager.wistraBack"},
        {"CanvasCase", "CanvasManager.backCase"},
        {"CanvasChooseCard", "CanvasManager.backLegendaryCase"},
        {"CanvasCaseChromatic", "CanvasManager.caseChromaticBack"},
        {"CanvasShop", "CanvasManager.shopBack"},
        {"CanvasProfile", "CanvasManager.profileBack"},
        {"CanvasUsername2", "clickBox.renameBack"},
        {"CanvasAvatar", "CanvasManager.avatarBack"},
        {"CanvasBackground", "CanvasManager.backBackground"},
        {"CanvasBattle", "CanvasManager.passBack"},
        {"CanvasCode", "CanvasManager.codeBack"},
        {"CanvasGlory", "CanvasManager.hallOfGloryBack"},
        {"CanvasDuels", "CanvasManager.upgradesBack"},
        {"CanvasChoose2", "CanvasManager.choose2Back"},
        {"CanvasChoose1", "CanvasManager.choose1Back"},
        {"fightMiddleBoos", ""},
        {"CanvasADMORE", "CanvasManager.reviveBack"},
        {"CanvasSkirmFightChoose", "switches"},
        {"CanvasSkirmFight", ""},
    };
    std::map<std::string, std::string> done;
    takeTheTour(*this, [&](const std::string& screen) {
        wait(1);
        done[std::string(shortName(screen))] = whatBackDoes();
    });
    for (const auto& [screen, expected] : backs) EXPECT_EQ(done[screen], expected) << screen;
    EXPECT_EQ(done.size(), backs.size());
}

TEST_F(PhoneControls, BackDoesWhatTheBackButtonDoesOnAScreenAndAPopupAndLeavesFromTheStartScreen) {
    startWith({{"skirmersamount", 1}});
    EXPECT_EQ(back(), Touches::Back::Leaves);

    tap("CanvasManager.upgradesClicked");
    wait(1);
    events();
    EXPECT_EQ(back(), Touches::Back::Pressed);
    wait(1);
    EXPECT_FALSE(visible(reference("CanvasManager.CanvasUpgrades")));
    EXPECT_TRUE(visible(reference("CanvasManager.CanvasStart")));
    EXPECT_THAT(events().sounds, Contains("backAudio"));

    // The rename popup over the profile: Back closes the popup alone, as its close button does.
    tap("CanvasManager.profileClicked");
    tap("CanvasManager.showUsername");
    wait(1);
    EXPECT_EQ(back(), Touches::Back::Pressed);
    wait(1);
    EXPECT_FALSE(visible(reference("CanvasManager.CanvasUsername2")));
    EXPECT_TRUE(visible(reference("CanvasManager.CanvasProfile")));
    EXPECT_EQ(back(), Touches::Back::Pressed);
    wait(1);
    EXPECT_TRUE(visible(reference("CanvasManager.CanvasStart")));
    EXPECT_EQ(back(), Touches::Back::Leaves);
}

TEST_F(PhoneControls, BackOnAScreenWithNoWayBackDoesNothing) {
    start();
    wait(1);
    ASSERT_TRUE(visible(reference("CanvasManager.CanvasLanguage")));
    EXPECT_EQ(back(), Touches::Back::Nothing);
    wait(1);
    EXPECT_TRUE(visible(reference("CanvasManager.CanvasLanguage")));
}

TEST_F(PhoneControls, ATouchAtTheEdgeOfABackButtonsTouchAreaPressesIt) {
    startWith();
    tap("CanvasManager.upgradesClicked");
    wait(1);
    const std::vector<ReachableButton> reachable = buttons();
    const auto back = std::ranges::find_if(reachable, [](const ReachableButton& button) {
        return button.handlers == std::vector<std::string>{"CanvasManager.upgradesBack"};
    });
    ASSERT_NE(back, reachable.end());
    ASSERT_LT(back->reach.bounds.size().y, kFingertip);
    // Just inside the lower edge of the area, below the picture.
    touch({Vec2(back->reach.bounds.centre().x, back->reach.area.max.y - 1)});
    wait(1);
    EXPECT_FALSE(visible(reference("CanvasManager.CanvasUpgrades")));
}

}  // namespace
}  // namespace tapmoor
