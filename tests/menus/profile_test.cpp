/*
 * Checks the profile's avatars, wallpapers and name colour, and the battle pass that is reached
 * from there. Each test starts from saved values that meet a condition or just miss it, presses an
 * entry and reads the picture, the notice and the saved key. A restart then tells a lasting choice
 * from one that was merely drawn.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

class ProfileTest : public GameTest {
protected:
    // The wait lets the opened screen settle. Tests that care about the first moments after a
    // press use tap instead.
    void open(std::string_view handler) {
        tap(handler);
        wait(0.4F);
    }
    void openFromProfile(std::string_view handler) {
        open("CanvasManager.profileClicked");
        open(handler);
    }
    Color nameColor() { return scene().label("usernameTEXT").color(); }
};

TEST_F(ProfileTest, PassRewardsAreRefusedBelowTheirLevelAndKeptFromIt) {
    struct Case {
        const char *opener, *picker, *handler, *key, *image, *picture;
        int level;
    };
    // Avatars share their opener, picker and profile image, so a row names just what differs. The
    // wallpaper helper below does the same.
    const auto avatar = [](const char* handler, const char* key, const char* picture, int level) {
        return Case{
            "CanvasManager.avatarClicked", "CanvasManager.CanvasAvatar", handler, key, "avatarImage", picture, level};
    };
    const auto wallpaper = [](const char* handler, const char* key, const char* picture, int level) {
        return Case{"CanvasManager.backgroundClicked",
                    "CanvasManager.CanvasBackground",
                    handler,
                    key,
                    "wallpaperProfile",
                    picture,
                    level};
    };
    for (const Case& entry : {avatar("avatarSelec1", "avatar1", "avatarCanvas1UNLOCKED", 2),
                              avatar("avatarSelect4", "avatar4", "avatarCanvas4UNLOCKED", 8),
                              wallpaper("wallpaperSelect3", "wallpaper3", "wallpaperProfile3", 3),
                              wallpaper("wallpaperSelect5", "wallpaper5", "wallpaperProfile5", 7)}) {
        SCOPED_TRACE(entry.handler);
        // One level short of the requirement: avatarSelec1 needs level 2 and is tried at 1 here,
        // then at 2 further down.
        startWith({{"level", entry.level - 1}});
        openFromProfile(entry.opener);
        events();
        tap(entry.handler);
        EXPECT_THAT(events().sounds, testing::IsEmpty()) << "a locked entry is as quiet as one taken";
        EXPECT_EQ(text("notifyText"), "Require BATTLE PASS LEVEL " + std::to_string(entry.level));
        EXPECT_EQ(state("notifyAnimator"), "notifyUp");
        // A refusal leaves the picker open for another choice, while an entry that is taken closes
        // it.
        EXPECT_TRUE(shown(entry.picker));
        EXPECT_EQ(savedInt(entry.key), 0);

        startWith({{"level", entry.level}});
        openFromProfile(entry.opener);
        tap(entry.handler);
        EXPECT_FALSE(shown(entry.picker));
        EXPECT_EQ(savedInt(entry.key), 1);
        // After the restart the picture can come only from the saved key.
        restart();
        EXPECT_EQ(sprite(entry.image), entry.picture);
    }
}

TEST_F(ProfileTest, AFightersAvatarNeedsTheFighterAndReplacesTheLastChoice) {
    // Two avatars are saved as chosen at once, and the new choice has to clear both. Polish is
    // switched on because its notice changes with the fighter: Wymagany for Ravik, Wymagana for
    // Marvix.
    startWith({{"wistra", 1}, {"avatar2", 1}, {"avatar5", 1}, {"english", 0}, {"polish", 1}});
    openFromProfile("CanvasManager.avatarClicked");
    EXPECT_EQ(sprite("avatarRavik"), "avatarCanvasRavikLOCKED");
    EXPECT_EQ(sprite("avatarWistra"), "avatarCanvasWistraUNLOCKED");
    tap("avatarSelectRavik");
    EXPECT_EQ(text("notifyText"), "Wymagany Ravik");
    tap("avatarSelect6");
    EXPECT_EQ(text("notifyText"), "Wymagana Marvix");

    tap("avatarSelectWistra");
    EXPECT_EQ(sprite("avatarImage"), "avatarCanvasWistraUNLOCKED");
    EXPECT_EQ(savedInt("avatar15"), 1);
    EXPECT_EQ(savedInt("avatar2") + savedInt("avatar5"), 0);
}

TEST_F(ProfileTest, OnlyTheVipPassColoursTheName) {
    startWith();
    openFromProfile("rainbowSelect");
    EXPECT_EQ(savedInt("rainbowName"), 0);

    startWith({{"vip", 1}});
    open("CanvasManager.profileClicked");
    // A plain tap without the 0.4 second pause, since the first colour is checked at once and
    // would have changed by then.
    tap("rainbowSelect");
    EXPECT_EQ(nameColor(), Color(1, 0, 0.05F, 1));
    EXPECT_EQ(scene().object("nickTypeAnimator").position().y, scene().object("nickType1").position().y);
    wait(0.4F);
    EXPECT_EQ(nameColor(), Color(0, 1, 0.05F, 1));
    // Now 0.72 seconds after the first reading: the name went from red to green and is red again,
    // so the colours alternate.
    wait(0.32F);
    EXPECT_EQ(nameColor(), Color(1, 0, 0.05F, 1));
    tap("noEffectSelect");
    EXPECT_EQ(nameColor(), kWhite);
}

TEST_F(ProfileTest, LevelNineGivesTwoCasesOnce) {
    startWith({{"level", 8}});
    EXPECT_EQ(savedInt("caseLegendary"), 1);
    // The one case of a fresh game plus two makes 3, and the restart at the same level must not
    // add to it.
    startWith({{"level", 9}});
    EXPECT_EQ(state("chestGot2"), "gotChest");
    restart();
    EXPECT_EQ(savedInt("caseLegendary"), 3);
}

TEST_F(ProfileTest, ThePassTicksTheLevelsReachedAndItsGlitterScrollsAway) {
    startWith({{"level", 4}});
    openFromProfile("CanvasManager.passClicked");
    EXPECT_TRUE(shown("passReached[4]"));
    EXPECT_FALSE(shown("passReached[5]"));
    EXPECT_TRUE(shown("goldParticle"));
    // The finger travels 1500 along y in two strides, enough to carry the glitter out of view.
    touch({{0, 1000}, {0, 500}, {0, -500}});
    frames(2);
    EXPECT_FALSE(shown("goldParticle"));
}

}  // namespace
}  // namespace tapmoor
