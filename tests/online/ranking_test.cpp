// The real game against the real stand-in, over sockets.

#include <fmt/core.h>

#include "online/records.h"
#include "services/local_services.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace tapmoor {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view kAdvertRows = "highscoreFields";
constexpr std::string_view kTapRows = "highscoreFields2";

// Runs the game against LocalServices through a real socket. The server hands a request to
// services.answer unless a test has set, or is holding, the reply for it, and the constructor
// points the game's settings at the server before the game starts.
class RankingTest : public GameTest {
protected:
    RankingTest() { settings() = services.settings(server.origin()); }

    /// Starts as Red Fox#3917, with 57 taps and 4 adverts.
    void startAsFox() {
        prefs().setString("input2", "Red Fox");
        startWith({{"checkRandom", 1},
                   {"random1", 3},
                   {"random2", 9},
                   {"random3", 1},
                   {"random4", 7},
                   {"all", 57},
                   {"adWatched", 4}});
    }
    /// Lets the seconds pass one by one, with every reply delivered in between.
    void play(int seconds) {
        // Settles once before the first second, so play(0) passes no time and only delivers the
        // replies that are due.
        for (settle(); seconds > 0; --seconds) {
            frames(4, 0.25F);
            settle();
        }
    }

    std::string row(std::string_view list, int number) {
        // Rows are numbered from 1 as on the screen, while the game's list starts at 0.
        return text(fmt::format("DisplayHighscores.{}[{}]", list, number - 1));
    }
    void storeClicks(const std::string& group, int clicks) {
        // Goes to the services directly and not through the server, so the test's own reads and
        // writes don't show up in the requests it counts. The same holds for storedClicks and
        // board.
        services.answer({"PUT", "/db/" + group + ".json", toJson(CountryRecord{group, clicks})});
    }
    int storedClicks(const std::string& group) {
        return readCountryRecord(services.answer({"GET", "/db/" + group + ".json"}).body, "").value().clicks;
    }
    std::string board(std::size_t index) {
        return services.answer({"GET", "/lb/" + settings().boards.at(index).publicCode + "/pipe/"}).body;
    }
    std::size_t requests(std::string_view match) { return server.requests(match).size(); }

    // The order matters: services works in this folder and the server's handler uses services, so
    // each is built after what it needs and destroyed before it.
    ScratchFolder servicesFolder;
    LocalServices services{servicesFolder.path(), {"PL", "Poland"}, {}};
    LoopbackServer server{[this](const HttpRequest& request) { return services.answer(request); }};
};

TEST_F(RankingTest, TheScreenShowsThePlayerOnBothBoardsWithCountryAndFlag) {
    services.answer({"GET", "/lb/" + settings().boards[1].privateCode + "/add/Owl/1999"});
    startAsFox();
    play(1);
    tap("CanvasManager.rankingClicked");

    EXPECT_EQ(row(kAdvertRows, 1), "1. Red Fox#3917        4");
    // 1999 is cut down to whole thousands, not rounded up to 2.00K.
    EXPECT_EQ(row(kTapRows, 1), "1. Owl        1.00K");
    EXPECT_EQ(row(kTapRows, 2), "2. Red Fox#3917        57");
    EXPECT_EQ(row(kTapRows, 10), "10. ");
    EXPECT_EQ(row("highscoreFields3", 3), "3. Fetching...");
    EXPECT_FALSE(shown("DisplayHighscores.highscoreFields3[0]"));
    EXPECT_EQ(text("yourScoreADs"), "4");
    EXPECT_EQ(text("yourScoreAllClicks"), "57");
    EXPECT_EQ(text("Localization.textCountry"), "Poland");
    EXPECT_TRUE(scene().rawImage("Localization.YourRawImage").texture());
    // ElementsAre with one matcher also says that this is the only PUT: with no taps made, no
    // country total is written.
    EXPECT_THAT(server.requests("PUT"), ElementsAre(Field(&HttpRequest::body, R"({"country":"Poland"})")));

    tap("CanvasManager.rankingBack");
    EXPECT_FALSE(shown("CanvasManager.CanvasRanking"));
}

// A longer nickname is left out of the ranking tag.
TEST_F(RankingTest, TheRecordOfAPlayerWithTheLongestRankedNicknameIsStored) {
    std::string nickname;
    // Each of these characters takes four bytes in UTF-8, so the nickname is 48 bytes long. With
    // the five of "#3917" that makes 53, or 106 hex digits, and "player-" brings the key to 113.
    for (int character = 0; character < 12; ++character) nickname += "😀";
    prefs().setString("input2", nickname);
    startWith({{"checkRandom", 1}, {"random1", 3}, {"random2", 9}, {"random3", 1}, {"random4", 7}});
    play(1);
    std::string key = "player-";
    // The cast keeps bytes above 0x7F at two digits where char is signed.
    for (const char byte : nickname + "#3917") key += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    EXPECT_EQ(key.size(), 113U);
    EXPECT_EQ(services.answer({"GET", "/db/" + key + ".json"}).body, R"({"country":"Poland"})");
}

TEST_F(RankingTest, AnIdleGameKeepsToItsSchedule) {
    startAsFox();
    tap("boxClicked", 3);
    play(9);
    // One upload for each of the two boards. The three taps don't send any of their own; they go
    // along with a later one, which brings 57 to 60.
    EXPECT_EQ(requests("/add/"), 2U);
    play(52);
    EXPECT_EQ(requests("/add/"), 4U);
    EXPECT_EQ(board(1), "Red Fox#3917|60\n");

    EXPECT_EQ(requests(settings().boards[0].publicCode), 2U + 3U) << "after each upload, and every 30 seconds";
    EXPECT_EQ(requests(settings().boards[1].publicCode), 2U);
    // The totals are read about once a second. The margin of one allows for a read at either end
    // of the 61 seconds.
    EXPECT_NEAR(static_cast<double>(requests("GET /db/Turkey.json")), 61, 1);
    EXPECT_EQ(requests("/flags/PL/flat/64.png"), 1U);

    restart();
    play(1);
    // The count runs on across the restart, so 1 means that the second start didn't ask again.
    EXPECT_EQ(requests("GET /json"), 1U) << "the country is saved";
}

TEST_F(RankingTest, ARenameDeletesTheOldTagEscaped) {
    startAsFox();
    play(11);
    type("clickBox.nicknameInput2", "a/b?");
    call("clickBox.usernameNext2");
    settle();
    // The two boards are joined, so the result is empty only if the old tag is gone from both.
    EXPECT_EQ(board(0) + board(1), "");

    restart();
    settle();
    EXPECT_EQ(board(0), "a/b?#3917|4\n");
    // The second rename has to delete the tag with the awkward characters. Unescaped, the slash
    // would split the path, the question mark would begin a query and the hash a fragment, and the
    // service would be asked to delete another name.
    call("clickBox.usernameNext2");
    settle();
    EXPECT_EQ(board(0) + board(1), "");
    EXPECT_THAT(server.requests("/delete/").back().target, EndsWith("/delete/a%2fb%3f%233917"));
}

TEST_F(RankingTest, LeavingTheRenameChangesAndSendsNothing) {
    startAsFox();
    play(11);
    tap("CanvasManager.profileClicked");
    tap("CanvasManager.showUsername");
    type("clickBox.nicknameInput2", "Bo");
    tap("renameBack");
    wait(0.5F);
    EXPECT_FALSE(shown("CanvasManager.CanvasUsername2"));
    EXPECT_EQ(text("usernameTEXT"), "Red Fox");
    settle();
    EXPECT_THAT(server.requests("/delete/"), IsEmpty());

    // The restart shows that "Bo" wasn't saved either: the field and the board both come back with
    // the old name.
    restart();
    play(1);
    EXPECT_EQ(text("nicknameInput2"), "Red Fox");
    EXPECT_EQ(board(0), "Red Fox#3917|4\n");
}

TEST_F(RankingTest, BadRepliesLeaveTheRowsAndTotalsAsTheyWere) {
    storeClicks("Poland", 500);
    startAsFox();
    play(11);
    // Each reply has its own trap: a good row under a failure status, a good row before a bad
    // line, a record without a name, and two million newlines, which as a list would hold no
    // entries and could blank the rows.
    const std::vector<HttpReply> replies{
        {500, "Owl|1\n"}, {200, "Owl|1\n<html>"}, {200, R"({"clicks": 1})"}, {200, std::string(2'000'000, '\n')}};
    for (const HttpReply& reply : replies) {
        server.answer("GET /", reply);
        // Thirty seconds, so that the advert board's timed download falls due under each of the
        // replies, as well as the reads of the totals.
        play(30);
        EXPECT_EQ(row(kAdvertRows, 1), "1. Red Fox#3917        4");
        EXPECT_EQ(text("Localization.polishClicks"), "500");
    }
}

TEST_F(RankingTest, TapsBeforeASlowFirstReadAreAddedToIt) {
    storeClicks("Poland", 500);
    // With the country already saved and marked as detected, the taps belong to Poland from the
    // start and no detection gets in between.
    prefs().setString("country", "Poland");
    prefs().setInt("Detect", 1);
    server.hold("GET /db/Poland.json");
    startAsFox();
    ASSERT_TRUE(server.awaitRequests("GET /db/Poland.json", 1));
    tap("boxClicked", 7);
    wait(3);

    server.release("GET /db/Poland.json");
    settle();
    // Three seconds went by, yet no second read was sent while the first was unanswered. The taps
    // waited for it too, so the one write carries 500 + 7.
    EXPECT_EQ(requests("GET /db/Poland.json"), 1U);
    EXPECT_THAT(server.requests("PUT"), SizeIs(1));
    EXPECT_EQ(storedClicks("Poland"), 507);
    EXPECT_EQ(text("Localization.polishClicks"), "507");
}

TEST_F(RankingTest, TapsCountForTheExactCountryWhileTheGateIsOpen) {
    // The name has to match letter for letter: "poland" isn't "Poland", so the taps go to Others.
    server.answer("GET /json", {200, R"({"country": "poland", "countryCode": "PL"})"});
    startAsFox();
    play(0);
    tap("boxClicked", 330);
    settle();
    EXPECT_EQ(storedClicks("Others"), 319);
    EXPECT_EQ(storedClicks("Poland"), 0);

    // Counted again just before the tap, because the 330 taps above have already led to writes
    // that would otherwise hide this one.
    const std::size_t writes = requests("PUT /db/Others.json");
    tap("boxClicked");
    settle();
    EXPECT_EQ(requests("PUT /db/Others.json"), writes + 1) << "a tap that doesn't count is still written";
}

TEST_F(RankingTest, TotalsAreShownInWholeUnits) {
    startAsFox();
    const std::vector<std::pair<int, std::string>> cases{{-5, "-5"},           {999, "999"},
                                                         {1'999, "1.00K"},     {999'999, "999.00K"},
                                                         {1'000'000, "1.00M"}, {999'999'999, "999.00M"}};
    for (const auto& [clicks, label] : cases) {
        storeClicks("Poland", clicks);
        play(1);
        EXPECT_EQ(text("Localization.polishClicks"), label);
    }
    // The same total reads differently by group: Poland's label stops at 999.00M, while Germany's
    // goes on to 1500.00M.
    for (const char* group : {"Poland", "Germany"}) storeClicks(group, 1'500'000'000);
    play(1);
    EXPECT_EQ(text("Localization.polishClicks"), "999.00M");
    EXPECT_EQ(text("Localization.germanyClicks"), "1500.00M");
}

TEST_F(RankingTest, ADetectionThatFailsIsTriedAgainAtTheNextStart) {
    // In turn: a good body under a failure status, no country code, an empty country, a country
    // name of 5000 characters, and a text that isn't JSON.
    const std::vector<HttpReply> replies{
        {429, R"({"country": "Poland", "countryCode": "PL"})"},
        {200, R"({"country": "Poland"})"},
        {200, R"({"country": "", "countryCode": "PL"})"},
        {200, R"({"country": ")" + std::string(5'000, 'x') + R"(", "countryCode": "PL"})"},
        {200, "<html>"},
    };
    server.answer("GET /json", replies.front());
    startAsFox();
    for (const HttpReply& reply : replies) {
        // The detection of the start before has to be answered before the reply is swapped, or it
        // would get the next one and a case would go untested.
        play(0);
        server.answer("GET /json", reply);
        restart();
        play(1);
        EXPECT_EQ(savedInt("Detect"), 0);
        EXPECT_EQ(text("Localization.textCountry"), "");
    }
    EXPECT_THAT(server.requests("/flags/"), IsEmpty());

    server.answerNormally("GET /json");
    restart();
    settle();
    EXPECT_EQ(savedInt("Detect"), 1);
}

TEST_F(RankingTest, AFlagThatFailsIsAskedForEveryThirtySecondsUnderItsEscapedCode) {
    server.answer("GET /json", {200, R"({"country": "Nowhere", "countryCode": "../x?"})"});
    startAsFox();
    play(29);
    // The dots stay as they are, but the slash and the question mark are escaped, so the code
    // remains one segment of the path.
    EXPECT_EQ(requests("/flags/..%2fx%3f/flat/64.png"), 1U);
    play(3);
    EXPECT_EQ(requests("/flags/"), 2U);
}

TEST_F(RankingTest, ACountryCodeOfDotsIsNotSent) {
    server.answer("GET /json", {200, R"({"country": "Nowhere", "countryCode": ".."})"});
    // Escaping can't help here, as dots aren't escaped and a segment of two dots means the folder
    // above. The request is dropped, while the detection itself still counts as done.
    startAsFox();
    play(2);
    EXPECT_EQ(savedInt("Detect"), 1);
    EXPECT_EQ(requests("/flat/"), 0U);
}

TEST_F(RankingTest, TheThirdBoardIsFetchedOnlyWhenAskedFor) {
    services.answer({"GET", "/lb/" + settings().boards.at(2).privateCode + "/add/Owl/7"});
    startAsFox();
    play(1);
    EXPECT_EQ(row("highscoreFields3", 1), "1. Fetching...");
    call("Highscores3.DownloadHighscores");
    settle();
    EXPECT_EQ(row("highscoreFields3", 1), "1. Owl        7");
}

TEST_F(RankingTest, WithNoServiceTheGamePlaysOn) {
    // The first case has no addresses at all; the second has addresses at a port where no service
    // is expected to listen.
    for (const Settings& absent : {Settings{}, services.settings("http://127.0.0.1:1")}) {
        settings() = absent;
        // Puts the saved taps back to 57 on each pass, so both end at 60.
        startAsFox();
        tap("boxClicked", 3);
        play(11);
        EXPECT_EQ(text("yourScoreAllClicks"), "60");
        EXPECT_EQ(row(kAdvertRows, 10), "10. Fetching...");
    }
}

}  // namespace
}  // namespace tapmoor
