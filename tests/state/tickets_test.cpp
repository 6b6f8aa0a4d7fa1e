/*
 * Checks the ticket countdown, the tickets it hands out and the advert that fills them up to four.
 * The tests save a ticket count or a time left, let the clock run or play the advert, and compare
 * the labels with the saved count.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

using TicketsTest = GameTest;

TEST_F(TicketsTest, TheCountdownPadsItsRoundedSeconds) {
    startWith({}, {{"seconds", 9.9F}});
    // The seconds are rounded and then padded: 9.9 reads 10, and 8.9 a second later reads 09.
    EXPECT_EQ(text("ticketsTimerText"), "9:10");
    wait(1);
    EXPECT_EQ(text("ticketsTimerText"), "9:09");
    wait(9);
    EXPECT_EQ(text("ticketsTimerText"), "8:59");
}

TEST_F(TicketsTest, TheTicketsAdvertSaysHowManyItAddsAndRestsOnceTheyAreFull) {
    // The offer is what is missing up to four, so 3 tickets give +1.
    for (const auto& [tickets, offer] : {std::pair{0, "+4"}, std::pair{3, "+1"}}) {
        startWith({{"tickets2", tickets}});
        EXPECT_TRUE(shown("start.ticketsOffer"));
        EXPECT_EQ(text("start.ticketsOffer"), offer);
        EXPECT_NE(text("ticketsTimerText"), "MAX");
        watchAdvert("adTickets");
        EXPECT_EQ(text("ticketsText"), "4");
        EXPECT_EQ(text("ticketsTimerText"), "MAX");
        EXPECT_FALSE(shown("start.ticketsOffer"));
    }
}

TEST_F(TicketsTest, ATicketComesAtTheEndOfTheCountdownAndTheLastAMinuteEarly) {
    struct Case {
        int tickets;
        float minutes;
        int after;
        std::string_view label;
    };
    // With 0.1 seconds left, the wait crosses a minute boundary. With a minute still to go, 2
    // tickets just move on to 0:59, while 3 tickets already get the fourth; a full count gains
    // nothing and hides the timer.
    for (const Case& row : {Case{2, 1, 2, "0:59"}, Case{2, 0, 3, "9:59"}, Case{3, 1, 4, "MAX"}, Case{4, 0, 4, "MAX"}}) {
        startWith({{"tickets2", row.tickets}}, {{"minutes", row.minutes}, {"seconds", 0.1F}});
        wait(0.2F);
        EXPECT_EQ(savedInt("tickets2"), row.after);
        EXPECT_EQ(text("ticketsTimerText"), row.label);
        EXPECT_EQ(shown("ticketsInTimer"), row.after < 4);
    }
}

}  // namespace
}  // namespace tapmoor
