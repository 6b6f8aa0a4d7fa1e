/*
 * Follows the nickname and the language through the first run, restarts, renames and the screens
 * that show them. startAs puts the nickname and four fixed digits into the save before the game
 * starts; tagOnRankingScreen goes to the ranking, reads the tag made of both and comes back, so a
 * test can go on from where it was.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

class AccountScreens : public GameTest {
protected:
    void startAs(std::string_view nickname) {
        // A running game is stopped before the nickname is changed, so it is the next start that
        // reads it.
        if (running()) stop();
        prefs().setString("input2", nickname);
        startWith({{"checkRandom", 1}, {"random1", 3}, {"random2", 9}, {"random3", 1}, {"random4", 7}});
    }
    std::string tagOnRankingScreen() {
        tap("CanvasManager.rankingClicked");
        std::string tag = text("rankingNickname");
        tap("CanvasManager.rankingBack");
        return tag;
    }
};

TEST_F(AccountScreens, TheFirstRunAsksForALanguageAndANickname) {
    // These four draws become the digits of the tag: 3, 1, 4, 1 give the #3141 expected after the
    // restart.
    rolls(1, 10, {3, 1, 4, 1});
    start();
    frames(2);
    EXPECT_FALSE(canPress("clickBox.boxClicked"));
    tap("polishClicked");
    tap("CanvasManager.nextLanguage");

    tap("usernameNext");
    EXPECT_EQ(scene().input("nicknameInput").placeholderColor(), kRed);
    wait(1.1F);
    EXPECT_NE(scene().input("nicknameInput").placeholderColor(), kRed);
    // Without a nickname the first run isn't over, though a language has been chosen.
    EXPECT_EQ(savedInt("checkLanguage"), 0);

    type("clickBox.nicknameInput", "Ana");
    tap("usernameNext");
    wait(0.5F);
    EXPECT_TRUE(canPress("clickBox.boxClicked"));
    EXPECT_FALSE(shown("CanvasManager.CanvasNews"));
    EXPECT_EQ(text("usernameTEXT"), "Ana");

    restart();
    EXPECT_FALSE(shown("CanvasManager.CanvasLanguage"));
    EXPECT_TRUE(shown("CanvasManager.CanvasNews"));
    EXPECT_EQ(text("updateText1"), "Nowosci");
    EXPECT_EQ(text("rankingNickname"), "Ana#3141");
}

TEST_F(AccountScreens, TheRenameWorksEachTimeItIsOpened) {
    startAs("Ana");
    tap("CanvasManager.profileClicked");
    std::string previous = "Ana";
    // A single space passes as a name, while the empty text tried before each one is refused.
    // previous shows that the input opens with the name last accepted.
    for (const char* name : {"Bo", " ", "Жора"}) {
        tap("CanvasManager.showUsername");
        EXPECT_EQ(text("nicknameInput2"), previous);
        type("clickBox.nicknameInput2", "");
        tap("usernameNext2");
        wait(0.5F);
        EXPECT_EQ(scene().input("nicknameInput2").placeholderColor(), kRed);

        type("clickBox.nicknameInput2", name);
        tap("usernameNext2");
        wait(0.6F);
        EXPECT_FALSE(shown("CanvasManager.CanvasUsername2"));
        previous = name;
    }
    tap("CanvasManager.profileBack");
    EXPECT_EQ(tagOnRankingScreen(), "Жора#3917");
    restart();
    EXPECT_EQ(text("usernameTEXT"), "Жора");
}

TEST_F(AccountScreens, ANicknameOfThirteenCharactersIsLeftOutOfTheTag) {
    // 12 characters but 22 bytes in UTF-8, so the limit counts characters. The next name has 13:
    // the tag leaves it out, the other label keeps it whole.
    startAs("Двенадцать12");
    EXPECT_EQ(tagOnRankingScreen(), "Двенадцать12#3917");
    startAs("Thirteen chrs");
    EXPECT_EQ(tagOnRankingScreen(), "#3917");
    EXPECT_EQ(text("usernameTEXT"), "Thirteen chrs");
}

TEST_F(AccountScreens, ALongNicknameIsCutAtALegibleSizeWhereverItIsShown) {
    const std::string name = "Wilhelmina Augustine";
    startAs(name);
    const auto legible = [this](const char* where) {
        for (const CrampedText& cramped : crampedTexts()) ADD_FAILURE() << where << ": " << cramped.text;
    };
    legible("start");
    tap("CanvasManager.rankingClicked");
    wait(1);
    legible("ranking");
    EXPECT_EQ(text("rankingNickname"), "#3917");
    EXPECT_EQ(text("ranking.nickname"), name);
    tap("CanvasManager.rankingBack");
    tap("CanvasManager.profileClicked");
    wait(1);
    legible("profile");
}

TEST_F(AccountScreens, TheSpecialNicknameMustBeReplaced) {
    startAs(settings().specialNickname);
    type("clickBox.nicknameInput", settings().specialNickname);
    tap("usernameNext");
    // After a whole second the screen is there to stay, not just about to close.
    wait(1);
    EXPECT_TRUE(shown("CanvasManager.CanvasUsername"));

    type("clickBox.nicknameInput", "Marlo");
    tap("usernameNext");
    wait(1);
    EXPECT_FALSE(shown("CanvasManager.CanvasUsername"));
}

}  // namespace
}  // namespace tapmoor
