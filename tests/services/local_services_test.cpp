/*
 * Checks the local services by handing requests straight to the object that answers them, and then
 * over loopback sockets through a web server that passes requests on to a handler. The fixture
 * keeps one folder for a whole test and can rebuild the services on it, so what a test reads after
 * a restart has been kept on disk. The socket helpers send raw bytes and read until the server
 * closes, which lets the tests send requests that an ordinary client would not produce.
 */
#include "services/local_services.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/files.h"
#include "engine/settings_file.h"
#include "engine/web_client.h"
#include "support/scratch_folder.h"

namespace tapmoor {
namespace {

namespace fs = std::filesystem;
using testing::MatchesRegex;
using testing::Not;

class LocalServicesTest : public testing::Test {
protected:
    // emplace destroys the old instance before it builds the new one. That order is needed,
    // because a second instance on a folder still in use is refused.
    void restart() { services.emplace(folder.path(), Country{"PL", "Poland"}, std::vector<std::string>{"SPRING"}); }
    void SetUp() override {
        restart();
        // The codes are fetched once and stay in use after a restart, so the tests that restart
        // also rely on the codes being kept in the folder.
        settings = services->settings("");
        write = settings.webURL + settings.boards[0].privateCode;
        read = settings.webURL + settings.boards[0].publicCode;
    }
    HttpReply get(const std::string& target) { return services->answer({"GET", target}); }
    HttpReply put(const std::string& target, const std::string& body) {
        return services->answer({"PUT", target, body});
    }

    // Declared before the services that work in it, so that it is destroyed after them.
    ScratchFolder folder;
    std::optional<LocalServices> services;
    Settings settings;
    std::string write;
    std::string read;
};

TEST_F(LocalServicesTest, ABoardKeepsEachNamesBestScoreBestFirst) {
    for (const char* entry :
         {"Owl/7", "Red+Fox%2f%231/120", "Owl/5", "x');DROP+TABLE+scores;--/-3", "Elk/1", "Elk/9"}) {
        EXPECT_EQ(get(write + "/add/" + entry).status, 200) << entry;
    }
    restart();
    // Owl keeps 7 although 5 came later, and Elk rises from 1 to 9. Names are decoded before they
    // are stored, with + as a space, %2f as a slash and %23 as a number sign, and a name full of
    // quotes and SQL is just text.
    EXPECT_EQ(get(read + "/pipe/").body, "Red Fox/#1|120\nElk|9\nOwl|7\nx');DROP TABLE scores;--|-3\n");
    // The second board has a code of its own and must see nothing of what was added to the first.
    EXPECT_EQ(get(settings.webURL + settings.boards[1].publicCode + "/pipe/").body, "");

    get(write + "/delete/Red+Fox%2f%231");
    EXPECT_THAT(get(read + "/pipe/").body, testing::StartsWith("Elk|9\n"));
}

TEST_F(LocalServicesTest, ABadRequestIsRefusedAndStoresNothing) {
    // The public code may not write and the private one may not read. %7c, %0a and %0d stand for
    // the bar and the line breaks that separate fields and rows in a board's reply, so a name
    // holding one would garble the list. 2147483648 is one above the largest 32-bit integer, and a
    // percent sign needs two hex digits after it.
    const std::vector<std::string> targets{read + "/add/Owl/1",
                                           write + "/pipe/",
                                           "/lb//add/Owl/1",
                                           write + "/add/a%7cb/1",
                                           write + "/add/a%0ab/1",
                                           write + "/add/a%0db/1",
                                           write + "/add//1",
                                           write + "/add/Owl/2147483648",
                                           write + "/add/Owl/1x",
                                           write + "/add/Owl",
                                           write + "/add/ev%zzil/1",
                                           write + "/add/evil%/1",
                                           write + "/add/evil%4/1",
                                           write + "/add/%%41/1",
                                           write + "/delete/ev%zzil",
                                           "/pc/wrong/redeem/SPRING",
                                           "/flags/..%2fpl/flat/64.png",
                                           "/flags/QQ/flat/64.png",
                                           "/",
                                           ""};
    for (const std::string& target : targets) EXPECT_EQ(get(target).status / 100, 4) << target;
    // "7" and "null" are valid JSON but not objects, so parsing alone is not enough to accept a
    // body.
    for (const char* body : {"", "{", "7", "null"}) EXPECT_EQ(put("/db/Poland.json", body).status, 400) << body;

    EXPECT_EQ(get(read + "/pipe/").body, "");
    // A record that was not stored reads as null, so this shows that none of the refused bodies
    // was kept.
    EXPECT_EQ(get("/db/Poland.json").body, "null");
}

TEST_F(LocalServicesTest, ANameWithDotsAndSlashesIsOnlyAName) {
    // The entries of the folder are counted before and after, so a name that was used as a path
    // inside it would show as an extra file.
    const auto before = std::distance(fs::directory_iterator(folder.path()), {});
    EXPECT_EQ(get(write + "/add/..%2f..%2fsettings.json/5").status, 200);
    // Here the dots arrive unescaped. Resolving them as a path would swallow the "/add" part, but
    // the board has to get a player called ".." with a score of 7.
    EXPECT_EQ(get(write + "/add/../7").status, 200);
    EXPECT_EQ(get(read + "/pipe/").body, "..|7\n../../settings.json|5\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), before);
}

TEST_F(LocalServicesTest, ACountryRecordOfAnyOtherShapeIsRefusedAndStoresNothing) {
    // 3e9 is a whole number but exceeds 2147483647, as 2147483648 does by one. A missing field, an
    // extra field and an object wrapped in a list are refused just like a wrong type.
    const char* const wrong[] = {
        R"({"userName": "Germany", "clicks": "420"})",
        R"({"userName": "Germany", "clicks": 420.5})",
        R"({"userName": "Germany", "clicks": 3e9})",
        R"({"userName": "Germany", "clicks": 2147483648})",
        R"({"userName": "Germany", "clicks": null})",
        R"({"userName": 7, "clicks": 420})",
        R"({"clicks": 420})",
        R"({"userName": "Germany"})",
        R"({"userName": "Germany", "clicks": [420]})",
        R"({"userName": "Germany", "clicks": 1, "admin": true})",
        R"([{"userName": "Germany", "clicks": 420}])",
    };
    for (const char* body : wrong) {
        EXPECT_EQ(put("/db/Germany.json", body).status, 400) << body;
        // Reading after each refusal ties a record that slipped in to the body that caused it.
        EXPECT_EQ(get("/db/Germany.json").body, "null") << body;
    }
    // Negative counts are whole numbers too.
    for (const char* body : {R"({"userName":"Germany","clicks":420})", R"({"userName": "", "clicks": -5})"}) {
        EXPECT_EQ(put("/db/Germany.json", body).status, 200) << body;
        // The two bodies differ in their spacing, and each must come back character for character,
        // so the text is kept as it was sent.
        EXPECT_EQ(get("/db/Germany.json").body, body);
    }
}

TEST_F(LocalServicesTest, RecordNamesAreWordsAndTheirNumberIsBounded) {
    const auto before = std::distance(fs::directory_iterator(folder.path()), {});
    // These names hold separators, dots, quotes, control bytes or broken escapes, or nothing at
    // all before the ending. The one of 513 characters is a single character over the limit, as
    // the 512 accepted further down show.
    const std::vector<std::string> wrong{"..%2fsettings.json",
                                         "..%2f..%2fx.json",
                                         "a%00b.json",
                                         "a%22b.json",
                                         "a'b.json",
                                         "a.b.json",
                                         ".json",
                                         "a+b.json",
                                         "%2e%2e.json",
                                         std::string(513, 'w') + ".json",
                                         "ev%zz.json"};
    for (const std::string& name : wrong) {
        EXPECT_EQ(put("/db/" + name, R"({"country": "Poland"})").status, 400) << name;
        EXPECT_EQ(get("/db/" + name).status, 400) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), before);

    EXPECT_EQ(put("/db/" + std::string(512, 'w') + ".json", R"({"country": "Poland"})").status, 200);
    // The loop stores 999 records, which with the long name above makes 1,000 and fills the store.
    for (int record = 1; record < 1'000; ++record) {
        ASSERT_EQ(put(fmt::format("/db/player-{}.json", record), R"({"country": "Poland"})").status, 200);
    }
    EXPECT_EQ(put("/db/player-one-more.json", R"({"country": "Poland"})").status, 507);
    EXPECT_EQ(get("/db/player-one-more.json").body, "null");
    // Writing to a name that already exists does not raise the number of records, so it must still
    // work when the store is full.
    EXPECT_EQ(put("/db/player-7.json", R"({"country": "Turkey"})").status, 200);
    EXPECT_EQ(get("/db/player-7.json").body, R"({"country": "Turkey"})");
}

/// The address of a player's record, as the game makes it from the ranking tag.
std::string playerRecord(std::string_view tag) {
    std::string name = "/db/player-";
    // Each byte becomes two lower-case hex digits, so "Fox#1234" gives 466f782331323334. Without
    // the cast, a byte above 0x7f would be negative where char is signed and would print with a
    // minus sign.
    for (const char byte : tag) name += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return name + ".json";
}

TEST_F(LocalServicesTest, TheGamesOwnRecordsAreTakenWhenOthersFillTheirPlaces) {
    // These names fill all 1,000 ordinary places, so whatever is accepted from here on must have a
    // place reserved for it.
    for (int record = 0; record < 1'000; ++record) {
        ASSERT_EQ(put(fmt::format("/db/junk-{}.json", record), "{}").status, 200);
    }
    const std::string country = R"({"country": "Poland"})";
    // Nothing that merely looks like a player's record gets in: no tag, four digits short, upper case, odd length.
    for (const std::string& name :
         {std::string("/db/junk-more.json"), playerRecord("Fox"), playerRecord("Fox#123"),
          std::string("/db/player-466F782331323334.json"), std::string("/db/player-466f7823313233343.json")}) {
        EXPECT_EQ(put(name, country).status, 507) << name;
    }

    for (const char* group : {"Poland", "Germany", "Turkey", "Others"}) {
        const std::string record = fmt::format(R"({{"userName":"{}","clicks":1}})", group);
        EXPECT_EQ(put(fmt::format("/db/{}.json", group), record).status, 200) << group;
        EXPECT_EQ(get(fmt::format("/db/{}.json", group)).body, record) << group;
    }
    const std::string fox = playerRecord("Red Fox#3917");
    // A player's record holds a country text and nothing else. The reserved place does not loosen
    // that check, so these get 400 and not 507.
    for (const char* body : {R"({"country": 7})", R"({"country": "Poland", "clicks": 1})", R"({"userName": "x"})"}) {
        EXPECT_EQ(put(fox, body).status, 400) << body;
    }
    EXPECT_EQ(put(fox, country).status, 200);
    // The record has to outlive the instance that took it, with the ordinary places still full.
    restart();
    EXPECT_EQ(get(fox).body, country);

    // Players keep to a number of their own: the one written longest ago gives way.
    for (int player = 0; player < 1'000; ++player) {
        ASSERT_EQ(put(playerRecord(fmt::format("Owl {}#1234", player)), country).status, 200);
    }
    // Red Fox was written before the 1,000 owls, so it is the oldest of 1,001 records and the
    // single one that has to go. Owl 0, the next oldest, must still be there.
    EXPECT_EQ(get(fox).body, "null");
    EXPECT_EQ(get(playerRecord("Owl 0#1234")).body, country);
    EXPECT_EQ(put("/db/Turkey.json", R"({"userName":"Turkey","clicks":2})").status, 200);
    // Dropping an old player frees a place among the players, not among the ordinary records,
    // which stay full.
    EXPECT_EQ(put("/db/junk-more.json", "{}").status, 507);
}

TEST_F(LocalServicesTest, ASecondInstanceOnTheSameFolderRefusesAndLeavesTheSettings) {
    const fs::path settingsFile = services->writeSettings("http://127.0.0.1:8080");
    const std::string before = readFile(settingsFile);
    EXPECT_THAT(
        [&] {
            LocalServices second(folder.path(), Country{"DE", "Germany"}, {});
        },
        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("the data folder " + folder.path().string() +
                                                                      " is in use by another tapmoor-services")));
    // The refusal must come before anything is written, or the running instance would be left with
    // settings that are not its own.
    EXPECT_EQ(readFile(settingsFile), before);
    // Destroying the first instance has to give up the folder at once, so that a new one can start
    // in the same process.
    services.reset();
    EXPECT_NO_THROW(restart());
}

TEST_F(LocalServicesTest, APromoCodePaysOnce) {
    const std::string redeem = settings.promoURL + settings.promoCode + "/redeem/";
    // The fixture offers SPRING alone, so any other code is unknown and not merely used up.
    EXPECT_EQ(get(redeem + "WINTER").body, "ERROR|Unknown code");
    EXPECT_EQ(get(redeem + "SPRING").body, "OK|SPRING");
    // That a code has been used must be kept on disk; if it were held in memory, a restart would
    // let it pay again.
    restart();
    EXPECT_EQ(get(redeem + "SPRING").body, "ERROR|Code already used");
}

TEST_F(LocalServicesTest, WritesSettingsThatTheGameReadsAndNobodyElseCan) {
    // The file is read back through the game's own loader, so a change of format on one side alone
    // fails here.
    const Settings loaded = loadSettings(services->writeSettings("http://127.0.0.1:8080"));
    EXPECT_EQ(loaded.webURL, "http://127.0.0.1:8080/lb/");
    EXPECT_THAT(loaded.boards[2].privateCode, MatchesRegex("[A-Za-z0-9_-]{44}"));
    EXPECT_THAT(loaded.boards[2].publicCode, MatchesRegex("[0-9a-f]{24}"));
    // Each board needs its own private code, or the right to write to one would open the others.
    EXPECT_NE(loaded.boards[2].privateCode, loaded.boards[0].privateCode);

    using std::filesystem::perms;
    // The settings hold the private codes, so no entry in the folder may give its group or other
    // users any permission, whatever it is called.
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none) << file;
    }
}

TEST(Countries, ComeFromACodeOrTheLocale) {
    EXPECT_EQ(findCountry("de").value().name, "Germany");
    EXPECT_EQ(findCountry("TR").value().name, "Turkey");
    EXPECT_FALSE(findCountry("ZZ"));
    // LC_ALL overrides the other locale variables, so the result does not depend on the machine's
    // own settings. The environment belongs to the whole process, which is why the variable is
    // removed again at the end.
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    EXPECT_EQ(localeCountry().name, "Poland");
    unsetenv("LC_ALL");
}

int portOf(const std::string& origin) {
    return std::stoi(origin.substr(origin.rfind(':') + 1));
}

/// A connection to the server. A small receive buffer and segments make a reader as slow as a phone's on a poor
/// network, who takes a large reply in many parts.
int connectTo(const std::string& origin, bool slow = false) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(portOf(origin)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Both options have to be set before connecting, since the window and the segment size are
    // announced in the handshake. Set later, they would not limit the first part of the reply in
    // the same way.
    if (slow) {
        const int buffer = 1'024;
        const int segment = 536;
        ::setsockopt(connection, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        ::setsockopt(connection, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
    }
    EXPECT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The caller owns the descriptor and has to close it.
    return connection;
}

/// Open, and sending nothing or only the start of a request.
std::vector<int> idleConnections(const std::string& origin, int count) {
    std::vector<int> connections;
    for (int index = 0; index < count; ++index) {
        const int connection = connectTo(origin);
        // Even entries send nothing. Odd ones stop inside the header, before the blank line, so
        // the server cannot treat the request as complete.
        const std::string_view start = index % 2 == 0 ? "" : "PUT /db/Poland.json HTTP/1.1\r\nContent-Length: 9";
        // MSG_NOSIGNAL turns a connection already closed by the server into a failed send instead
        // of a SIGPIPE that would end the whole test program.
        EXPECT_EQ(::send(connection, start.data(), start.size(), MSG_NOSIGNAL), std::ssize(start));
        connections.push_back(connection);
    }
    return connections;
}

TEST_F(LocalServicesTest, IdleAndHalfSentConnectionsHoldUpNoOneAndAreSoonClosed) {
    // The handler reaches the services through the fixture, which outlives this local server. A
    // restart() while the server runs would replace the instance under it.
    const WebServer server([&](const HttpRequest& request) { return services->answer(request); });
    const std::vector<int> idle = idleConnections(server.origin(), 1'000);
    WebClient web;
    std::optional<WebReply> reply;
    const auto sent = std::chrono::steady_clock::now();
    web.get(server.origin() + "/json", [&](const WebReply& answer) { reply = answer; });
    // The 30 seconds are just a stop for a hung server, so that the test fails instead of looping
    // for ever. The limit that counts is the one second checked below.
    while (!reply && std::chrono::steady_clock::now() - sent < std::chrono::seconds(30)) {
        web.wait(std::chrono::milliseconds(100));
        web.poll();
    }
    const auto waited = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, R"({"country":"Poland","countryCode":"PL"})");
    EXPECT_LT(waited, std::chrono::seconds(1));

    // Closed by the server: reading finds the end, well before this test's own limit.
    for (const int connection : idle) {
        const timeval patience{.tv_sec = 20, .tv_usec = 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char byte = 0;
        // An orderly close gives 0 and a reset gives -1, and either will do. The timeout keeps a
        // connection that is left open from blocking the test.
        EXPECT_LE(::recv(connection, &byte, 1, 0), 0);
        ::close(connection);
    }
    // The connections were opened together, so their limits must run side by side: the whole batch
    // has to be gone after about one request time, with five seconds to spare.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, WebServer::kRequestTime + std::chrono::seconds(5));
}

TEST(WebServer, RefusesAPortThatIsTaken) {
    // No request is sent, so neither server needs a handler.
    const WebServer first({});
    EXPECT_THROW(WebServer({}, {.port = portOf(first.origin())}), std::runtime_error);
}

/// What the server sends back, to its end, read in parts of that size with a pause before each.
std::string readAll(int connection, std::size_t part = 4'096,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
    // If the server neither sends nor closes for 20 seconds, recv fails and the part received so
    // far is returned, so a stuck reply shows up as a short one.
    const timeval patience{.tv_sec = 20, .tv_usec = 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string reply;
    std::vector<char> buffer(part);
    while (true) {
        // Pausing before each read lets the receive buffer fill up, which forces the server to
        // hold back the rest of the reply.
        std::this_thread::sleep_for(pause);
        const ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
        // Zero is the end of the reply and a negative result an error or the timeout; both end the
        // loop. The descriptor is closed here as well, so callers must not close it again.
        if (got <= 0) break;
        reply.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(connection);
    return reply;
}

/// The whole reply to one request, which the server ends by closing.
std::string replyTo(const std::string& origin, std::string_view request) {
    const int connection = connectTo(origin);
    // The whole request has to go out in one call, or a reply to half of it would be judged. A
    // short send is reported as a failure of its own.
    EXPECT_EQ(::send(connection, request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
    return readAll(connection);
}

std::string hostOf(const WebServer& server) {
    return "Host: " + server.origin().substr(std::string_view("http://").size()) + "\r\n";
}

std::string bodyOf(const std::string& reply) {
    const std::size_t end = reply.find("\r\n\r\n");
    // The body begins after the four characters of the blank line. A reply cut off inside its
    // header has no body and gives an empty text.
    return end == std::string::npos ? "" : reply.substr(end + 4);
}

TEST_F(LocalServicesTest, ASlowReaderGetsTheWholeOfALargeReply) {
    const WebServer server([&](const HttpRequest& request) { return services->answer(request); });
    const std::string flag = flagOf("BT").value();
    // The picture must be far larger than the reader's small buffer, or the server could hand it
    // over in one piece and the test would prove nothing.
    ASSERT_GT(flag.size(), 50'000U);
    // All four requests are sent before any reply is read, so the server has to keep the place in
    // several unfinished replies at once.
    std::vector<int> readers;
    for (int reader = 0; reader < 4; ++reader) {
        readers.push_back(connectTo(server.origin(), true));
        const std::string request = "GET /flags/BT/flat/64.png HTTP/1.1\r\n" + hostOf(server) + "\r\n";
        ASSERT_EQ(::send(readers.back(), request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
    }
    for (const int reader : readers) {
        // At most 512 bytes are taken after each pause of a millisecond, so 50,000 bytes need
        // about a hundred reads.
        const std::string reply = readAll(reader, 512, std::chrono::milliseconds(1));
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200 "));
        // The comparison is wrapped in EXPECT_TRUE so that a failure prints two sizes instead of
        // two binary pictures.
        EXPECT_TRUE(bodyOf(reply) == flag) << "got " << bodyOf(reply).size() << " of " << flag.size() << " bytes";
    }
}

TEST_F(LocalServicesTest, AnswersOnlyRequestsAddressedToItself) {
    const WebServer server([&](const HttpRequest& request) { return services->answer(request); });
    const std::string port = std::to_string(portOf(server.origin()));
    // The other port must differ from the server's own even if that happens to be 80.
    const std::string otherPort = std::to_string(portOf(server.origin()) == 80 ? 81 : 80);
    // The two accepted names match in any letter case, but the port must be present and written
    // exactly. A sign in front of it is refused, and so are extra digits: for port 8080 the last
    // row asks for 080800. Status 421 tells the client that the request was sent to the wrong
    // server.
    const std::vector<std::pair<std::string, int>> hosts{
        {"127.0.0.1:" + port, 200},
        {"localhost:" + port, 200},
        {"LocalHost:" + port, 200},
        {"127.0.0.1:" + otherPort, 421},
        {"127.0.0.1", 421},
        {"127.0.0.2:" + port, 421},
        {"[::1]:" + port, 421},
        {"scores.example:" + port, 421},
        {"127.0.0.1.example:" + port, 421},
        {"127.0.0.1:+" + port, 421},
        {"127.0.0.1:0" + port + "0", 421},
    };
    for (std::size_t index = 0; index < hosts.size(); ++index) {
        const auto& [host, status] = hosts[index];
        // Every row writes a record of its own, so the check at the end of the loop shows whether
        // a refused request still reached the store.
        const std::string record = fmt::format("/db/host-{}.json", index);
        const std::string reply = replyTo(
            server.origin(), fmt::format("PUT {} HTTP/1.1\r\nHost: {}\r\nContent-Length: 2\r\n\r\n{{}}", record, host));
        EXPECT_THAT(reply, testing::StartsWith(fmt::format("HTTP/1.1 {} ", status))) << host;
        EXPECT_EQ(get(record).body, status == 200 ? "{}" : "null") << host;
    }
}

TEST_F(LocalServicesTest, LetsOnlyTheGamesOwnPageCallItFromABrowser) {
    // The page's address is given here with a slash at the end, while browsers send an Origin
    // without one, so the two must match all the same.
    const WebServer server([&](const HttpRequest& request) { return services->answer(request); },
                           {.pageOrigins = {"http://127.0.0.1:8000/"}});
    const auto from = [&](const std::string& origin) {
        return hostOf(server) + (origin.empty() ? "" : "Origin: " + origin + "\r\n");
    };
    // Browsers send this question before a PUT from another origin, and go on with the PUT only if
    // the reply allows the origin, the method and the header.
    const auto preflight = [&](const std::string& origin) {
        return replyTo(server.origin(), "OPTIONS /db/Poland.json HTTP/1.1\r\n" + from(origin) +
                                            "Access-Control-Request-Method: PUT\r\n"
                                            "Access-Control-Request-Headers: content-type\r\n\r\n");
    };
    const auto putGermany = [&](const std::string& origin, int clicks) {
        const std::string body = fmt::format(R"({{"userName":"Germany","clicks":{}}})", clicks);
        // The length is taken from the finished body, so it stays right when the number of clicks
        // has more digits.
        return replyTo(server.origin(), fmt::format("PUT /db/Germany.json HTTP/1.1\r\n{}Content-Length: {}\r\n\r\n{}",
                                                    from(origin), body.size(), body));
    };
    // The local name hides the fixture's member, which is why the member is reached through this,
    // here and at the end.
    const std::string read = "GET " + this->read + "/pipe/ HTTP/1.1\r\n";

    // The page that ./play web serves, by either of its names; and the desktop game, which sends no origin.
    for (const std::string page : {"http://127.0.0.1:8000", "http://localhost:8000"}) {
        const std::string asked = preflight(page);
        EXPECT_THAT(asked, testing::StartsWith("HTTP/1.1 204 ")) << page;
        for (const std::string& header : {"Access-Control-Allow-Origin: " + page + "\r\n",
                                          std::string("Access-Control-Allow-Methods: GET, PUT\r\n"),
                                          std::string("Access-Control-Allow-Headers: Content-Type\r\n")}) {
            EXPECT_THAT(asked, testing::HasSubstr(header)) << page;
        }
        EXPECT_THAT(putGermany(page, 5), testing::HasSubstr("Access-Control-Allow-Origin: " + page + "\r\n"));
        EXPECT_THAT(replyTo(server.origin(), read + from(page) + "\r\n"),
                    testing::HasSubstr("Access-Control-Allow-Origin: " + page + "\r\n"));
    }
    EXPECT_THAT(putGermany("", 6), testing::StartsWith("HTTP/1.1 200 "));
    // The 6 comes from the request without an origin, the last write that is allowed. It is the
    // value that the refused pages below must leave in place.
    EXPECT_EQ(get("/db/Germany.json").body, R"({"userName":"Germany","clicks":6})");

    // Any other page may read what the game shows anyway, without the browser letting it see the reply, and change
    // nothing.
    for (const std::string other : {"http://127.0.0.1:8001", "http://scores.example", "null", "*"}) {
        EXPECT_THAT(preflight(other), testing::StartsWith("HTTP/1.1 403 ")) << other;
        const std::string put = putGermany(other, 2'147'483'647);
        EXPECT_THAT(put, testing::StartsWith("HTTP/1.1 403 ")) << other;
        // Adding a score is a plain GET, which browsers send without asking first. The server
        // therefore has to refuse it by its origin; leaving out the header that permits reading
        // would hide the reply but still store the score.
        const std::string add =
            replyTo(server.origin(), "GET " + write + "/add/Evil/9 HTTP/1.1\r\n" + from(other) + "\r\n");
        EXPECT_THAT(add, testing::StartsWith("HTTP/1.1 403 ")) << other;
        const std::string redeemed = replyTo(
            server.origin(), "GET /pc/" + settings.promoCode + "/redeem/SPRING HTTP/1.1\r\n" + from(other) + "\r\n");
        EXPECT_THAT(redeemed, testing::StartsWith("HTTP/1.1 403 ")) << other;
        const std::string shown = replyTo(server.origin(), read + from(other) + "\r\n");
        EXPECT_THAT(shown, testing::StartsWith("HTTP/1.1 200 ")) << other;
        for (const std::string& reply : {put, add, shown}) {
            EXPECT_THAT(reply, Not(testing::HasSubstr("Access-Control-Allow-Origin"))) << other;
        }
    }
    EXPECT_EQ(get("/db/Germany.json").body, R"({"userName":"Germany","clicks":6})");
    EXPECT_EQ(get(this->read + "/pipe/").body, "");
    // The code still pays, so none of the refused attempts used it up.
    EXPECT_EQ(get(settings.promoURL + settings.promoCode + "/redeem/SPRING").body, "OK|SPRING");
}

TEST(WebServer, RefusesWhatTheProtocolForbids) {
    // The handler accepts everything with 200, so each other status in the table comes from the
    // server's own checks.
    const WebServer server([](const HttpRequest& request) { return HttpReply{200, request.method}; });
    const std::string host = hostOf(server);
    // Most rows change one thing in a request that would otherwise pass. substr(6) cuts off "Host:
    // ", so that row differs just by the space before the colon. 16384 bytes is the largest body
    // taken; the row with one byte more sends no body at all, so the refusal must come from the
    // declared length.
    const std::vector<std::pair<std::string, int>> requests{
        {"GET /json HTTP/1.1\r\n" + host + "\r\n", 200},
        {"GET /json HTTP/1.1\r\n" + host + "Accept : */*\r\n\r\n", 400},
        {"GET /json HTTP/1.1\r\nHost : " + host.substr(6) + "\r\n", 400},
        {"GET /js\x01on HTTP/1.1\r\n" + host + "\r\n", 400},
        {"GET /js\x7fon HTTP/1.1\r\n" + host + "\r\n", 400},
        {"GET /js\ton HTTP/1.1\r\n" + host + "\r\n", 400},
        {"GET /js on HTTP/1.1\r\n" + host + "\r\n", 400},
        {"GET xjson HTTP/1.1\r\n" + host + "\r\n", 400},
        {"OPTIONS * HTTP/1.1\r\n" + host + "\r\n", 400},
        {"GET /json HTTP/1.1\r\n\r\n", 400},
        {"GET /json HTTP/1.1\r\n" + host + host + "\r\n", 400},
        {"PUT /db/a.json HTTP/1.1\r\n" + host + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
        {"PUT /db/a.json HTTP/1.1\r\n" + host + "Content-Length: 1x\r\n\r\n{}", 400},
        {"PUT /db/a.json HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 501},
        {"PUT /db/a.json HTTP/1.1\r\n" + host + "Content-Length: 16385\r\n\r\n", 413},
        {"PUT /db/a.json HTTP/1.1\r\n" + host + "Content-Length: 16384\r\n\r\n" + std::string(16'384, ' '), 200},
        {"GET /json HTTP/1.1\r\n" + host + "X: " + std::string(8'200, 'x') + "\r\n\r\n", 431},
        {"GET /json HTTP/1.1\r\n" + host + "X: " + std::string(40'000, 'x') + "\r\n\r\n", 431},
        {"POST /db/a.json HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}", 405},
        {"HEAD /json HTTP/1.1\r\n" + host + "\r\n", 405},
    };
    for (const auto& [request, status] : requests) {
        // Some requests hold control characters or thousands of bytes, so a failure shows the
        // first 80 characters in escaped form.
        EXPECT_THAT(replyTo(server.origin(), request), testing::StartsWith(fmt::format("HTTP/1.1 {} ", status)))
            << testing::PrintToString(request.substr(0, 80));
    }
}

}  // namespace
}  // namespace tapmoor
