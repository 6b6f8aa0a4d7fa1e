/*
 * Plays the code screen against a local HTTP server that stands in for the promo service. Creator
 * codes are judged inside the game, while one-time codes travel to the server and the reply
 * decides the reward. Both paths end in the saved values, which the tests read together with the
 * requests the server received. Replies are set up before a code is redeemed.
 */
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace tapmoor {
namespace {

using testing::ElementsAre;

class CodesTest : public GameTest {
protected:
    // The server member is already constructed when this body runs, so its origin can be used. The
    // settings are in place before any test starts the game.
    CodesTest() {
        settings().promoURL = server.origin() + "/pc/";
        settings().promoCode = "c0ffee";
    }

    void openCodes(Ints ints = {}) {
        startWith(ints);
        tap("CanvasManager.codeClicked");
    }
    void useCreatorCode(std::string_view code) {
        type("clickBox.inputAffilate", code);
        frames();
        tap("creatorCodeClicked");
    }
    // Settling gives the request and its reply time to finish, so the saved values can be read
    // straight afterwards.
    void redeem(std::string_view code) {
        type("clickBox.inputOneTime", code);
        tap("talvickPromoCode.RedeemCode");
        settle();
    }
    std::string entry() { return scene().input("inputAffilate").text(); }

    LoopbackServer server;
};

TEST_F(CodesTest, ARefusedCreatorCodeSaysWhyAndPaysNothing) {
    openCodes({{"all", 999}});
    useCreatorCode("1234A");
    EXPECT_EQ(text("infoText_Text"), "You need 1000 clicks to use Creator Code");

    // 999 clicks were refused and 1000 are enough, so from here on the code itself is judged.
    openCodes({{"all", 1000}});
    useCreatorCode("ŻÓ1");  // Five bytes, but three characters.
    EXPECT_EQ(text("infoText_Text"), "The code is invalid");
    std::string own = text("refferalCode");
    // Turns the last letter into its small form, for example F into f, to show that the player's
    // own code is recognised in either case. This needs a code that ends in a capital ASCII
    // letter.
    own.back() += 'a' - 'A';
    useCreatorCode(own);
    EXPECT_EQ(text("infoText_Text"), "You can't use your own code");
    EXPECT_EQ(entry(), "");
    EXPECT_EQ(savedInt("gems"), 0);
}

TEST_F(CodesTest, ACreatorCodePaysOnceAndLocksBothEntries) {
    openCodes({{"all", 1000}});
    useCreatorCode("żółwя");
    EXPECT_EQ(entry(), "ŻÓŁWЯ");
    EXPECT_EQ(savedInt("gems"), 15);
    EXPECT_EQ(savedFloat("coins2"), 100'000);
    tap("UpdateScore");
    EXPECT_EQ(text("affilateNumber"), "You invited: 2 players");

    restart();
    tap("CanvasManager.codeClicked");
    EXPECT_FALSE(scene().button("affilateButton").interactable());
    // Calls the handler past the disabled button: the handler must refuse by itself, and the gems
    // stay at 15.
    call("clickBox.creatorCodeClicked");
    EXPECT_EQ(savedInt("gems"), 15);
    redeem("SPRING");
    EXPECT_TRUE(server.requests().empty());
}

// A fresh game holds one legendary case, so 2 means that one was given. The reply needs status
// 200, the word OK and a second field. If that field is test, the entry is locked as well.
TEST_F(CodesTest, OnlyAnOkReplyGivesACase) {
    struct Case {
        HttpReply reply;
        int cases;
        int locked;
    };
    for (const Case& row :
         {Case{{200, "OK|SPRING"}, 2, 0}, Case{{200, "OK|test|more"}, 2, 1}, Case{{200, "ERROR|Code not found"}, 1, 0},
          Case{{200, "OK"}, 1, 0}, Case{{200, "FINE|test"}, 1, 0}, Case{{500, "OK|SPRING"}, 1, 0}}) {
        SCOPED_TRACE(row.reply.body);
        server.answer("/redeem/", row.reply);
        openCodes();
        redeem("SPRING");
        EXPECT_EQ(savedInt("caseLegendary"), row.cases);
        EXPECT_EQ(savedInt("oneTime"), row.locked);
    }
}

TEST_F(CodesTest, AReplyThatFindsTheLockClosedGivesNothing) {
    server.answer("/redeem/", {200, "OK|test"});
    // Holding the replies lets both taps send a request before either is answered. The first reply
    // then locks the entry and the second gives nothing, so the count is 2 and not 3.
    server.hold("/redeem/");
    openCodes();
    type("clickBox.inputOneTime", "SPRING");
    tap("talvickPromoCode.RedeemCode", 2);
    server.release("/redeem/");
    settle();
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(savedInt("caseLegendary"), 2);
}

TEST_F(CodesTest, ATypedCodeCannotChangeThePath) {
    openCodes();
    // The first three codes send nothing, which leaves one request. In the fourth the slash,
    // question mark, hash and both bytes of ż are escaped and the space becomes a plus, so the
    // text stays one path segment.
    for (const char* code : {"", ".", "..", "../a b?c#ż"}) redeem(code);
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].target, "/pc/c0ffee/redeem/..%2fa+b%3fc%23%c5%bc");
}

TEST_F(CodesTest, AMissingPublicCodeIsLogged) {
    settings().promoCode.clear();
    openCodes();
    redeem("SPRING");
    EXPECT_THAT(takeEvents().errors, ElementsAre("You forgot to set the public code variable"));
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace tapmoor
