/*
 * Checks what watching an advert gives: doubled tap pay, tickets, gems, another task, a support
 * slot count and a legendary case. Each test saves a starting state, plays adverts to their end
 * through watchAdvert or showsAdvert, then compares labels and saved values. Most of them also ask
 * for the same advert again, to pin when it is refused.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

class AdvertRewardsTest : public GameTest {
protected:
    /// Calls the handler and watches the advert that it shows, if any; says whether there was one.
    bool showsAdvert(std::string_view handler) {
        // Empties the event list first, so an advert found below can only come from this call.
        events();
        call(qualified("clickBox", handler));
        const bool showing = !events().adverts.empty();
        if (showing) endAdvert(AdvertResult::Finished);
        frames(2);
        return showing;
    }
};

TEST_F(AdvertRewardsTest, TapsAreDoubledForHalfAMinuteAndThenAWaitFollows) {
    startWith({{"levelfirst", 6}});
    watchAdvert("x2Bonus");
    EXPECT_EQ(text("perclickText"), "152.51K/click");
    wait(29.5F);
    EXPECT_TRUE(shown("bonusTextButton"));
    EXPECT_FALSE(showsAdvert("x2Bonus"));
    wait(3);
    EXPECT_EQ(text("perclickText"), "76256/click");
    EXPECT_FALSE(showsAdvert("x2Bonus"));
    wait(0.6F);
    EXPECT_TRUE(showsAdvert("x2Bonus"));
}

TEST_F(AdvertRewardsTest, TheBannerOffersTicketsAndThenGems) {
    startWith({{"tickets2", 1}, {"randomtask", 4}});
    EXPECT_FALSE(canPress("clickBox.adGem"));
    watchAdvert("adTickets");
    EXPECT_EQ(text("ticketsText"), "4");
    EXPECT_FALSE(showsAdvert("adTickets"));

    wait(15);
    watchAdvert("adGem");
    EXPECT_EQ(text("ticketsText"), "7");
    EXPECT_FALSE(showsAdvert("adGem"));
    wait(3);
    watchAdvert("adGem");
    // Each adGem advert pays 7, and the tickets advert counts towards the task as well, so the
    // third advert adds the task's 5.
    EXPECT_EQ(savedInt("gems"), 7 + 7 + 5) << "the third advert finishes the task";
    EXPECT_EQ(savedInt("adWatched"), 3);
}

TEST_F(AdvertRewardsTest, AChangedTaskIsAnotherOneAndPaysNothing) {
    // The first two rolls repeat the task already held, 4, so the expected task comes from the 2.
    // Progress stands at 2 of 3, so this advert would finish the old task if it were counted.
    rolls(1, 6, {4, 4, 2});
    startWith({{"randomtask", 4}}, {{"taskSlider2", 2}});
    watchAdvert("changeTask");
    frames(3);
    EXPECT_EQ(text("textTask"), "Beat Medium Boss");
    EXPECT_EQ(text("textScoreTask"), "0/3");
    EXPECT_EQ(savedInt("gems"), 0);
}

TEST_F(AdvertRewardsTest, TheSupportSlotsCountStopsAtZero) {
    startWith({{"ad", 1}});
    EXPECT_TRUE(showsAdvert("adSkirmerOneMore"));
    EXPECT_FALSE(showsAdvert("adSkirmerOneMore"));
    wait(2);
    EXPECT_TRUE(showsAdvert("adSkirmerOneMore"));
    EXPECT_EQ(savedInt("ad"), 0);
}

TEST_F(AdvertRewardsTest, ALegendaryCaseIsGivenOnlyToAPlayerWithNone) {
    startWith({{"caseLegendary", 0}});
    EXPECT_TRUE(showsAdvert("adLegendary"));
    wait(3.1F);
    EXPECT_FALSE(showsAdvert("adLegendary"));
    EXPECT_EQ(savedInt("caseLegendary"), 1);
}

}  // namespace
}  // namespace tapmoor
