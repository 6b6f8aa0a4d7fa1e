#include "services/local_services.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "engine/files.h"
#include "engine/settings_file.h"
#include "engine/web_client.h"
#include "support/scratch_folder.h"

namespace tapmoor {
namespace {

namespace fs = std::filesystem;
using testing::MatchesRegex;

class LocalServicesTest : public testing::Test {
protected:
    void restart() { services.emplace(folder.path(), Country{"PL", "Poland"}, std::vector<std::string>{"SPRING"}); }
    void SetUp() override {
        restart();
        settings = services->settings("");
        write = settings.webURL + settings.boards[0].privateCode;
        read = settings.webURL + settings.boards[0].publicCode;
    }
    HttpReply get(const std::string& target) { return services->answer({"GET", target}); }
    HttpReply put(const std::string& target, const std::string& body) {
        return services->answer({"PUT", target, body});
    }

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
    EXPECT_EQ(get(read + "/pipe/").body, "Red Fox/#1|120\nElk|9\nOwl|7\nx');DROP TABLE scores;--|-3\n");
    EXPECT_EQ(get(settings.webURL + settings.boards[1].publicCode + "/pipe/").body, "");

    get(write + "/delete/Red+Fox%2f%231");
    EXPECT_THAT(get(read + "/pipe/").body, testing::StartsWith("Elk|9\n"));
}

TEST_F(LocalServicesTest, ABadRequestIsRefusedAndStoresNothing) {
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
    for (const char* body : {"", "{", "7", "null"}) EXPECT_EQ(put("/db/Poland.json", body).status, 400) << body;

    EXPECT_EQ(get(read + "/pipe/").body, "");
    EXPECT_EQ(get("/db/Poland.json").body, "null");
}

TEST_F(LocalServicesTest, ANameWithDotsAndSlashesIsOnlyAName) {
    const auto before = std::distance(fs::directory_iterator(folder.path()), {});
    EXPECT_EQ(get(write + "/add/..%2f..%2fsettings.json/5").status, 200);
    EXPECT_EQ(get(write + "/add/../7").status, 200);
    EXPECT_EQ(get(read + "/pipe/").body, "..|7\n../../settings.json|5\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), before);
}

TEST_F(LocalServicesTest, ACountryRecordOfAnyOtherShapeIsRefusedAndStoresNothing) {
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
        EXPECT_EQ(get("/db/Germany.json").body, "null") << body;
    }
    // Negative counts are whole numbers too.
    for (const char* body : {R"({"userName":"Germany","clicks":420})", R"({"userName": "", "clicks": -5})"}) {
        EXPECT_EQ(put("/db/Germany.json", body).status, 200) << body;
        EXPECT_EQ(get("/db/Germany.json").body, body);
    }
}

TEST_F(LocalServicesTest, RecordNamesAreWordsAndTheirNumberIsBounded) {
    const auto before = std::distance(fs::directory_iterator(folder.path()), {});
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
    for (int record = 1; record < 1'000; ++record) {
        ASSERT_EQ(put(fmt::format("/db/player-{}.json", record), R"({"country": "Poland"})").status, 200);
    }
    EXPECT_EQ(put("/db/player-one-more.json", R"({"country": "Poland"})").status, 507);
    EXPECT_EQ(get("/db/player-one-more.json").body, "null");
    EXPECT_EQ(put("/db/player-7.json", R"({"country": "Turkey"})").status, 200);
    EXPECT_EQ(get("/db/player-7.json").body, R"({"country": "Turkey"})");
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
    EXPECT_EQ(readFile(settingsFile), before);
    services.reset();
    EXPECT_NO_THROW(restart());
}

TEST_F(LocalServicesTest, APromoCodePaysOnce) {
    const std::string redeem = settings.promoURL + settings.promoCode + "/redeem/";
    EXPECT_EQ(get(redeem + "WINTER").body, "ERROR|Unknown code");
    EXPECT_EQ(get(redeem + "SPRING").body, "OK|SPRING");
    restart();
    EXPECT_EQ(get(redeem + "SPRING").body, "ERROR|Code already used");
}

TEST_F(LocalServicesTest, WritesSettingsThatTheGameReadsAndNobodyElseCan) {
    const Settings loaded = loadSettings(services->writeSettings("http://127.0.0.1:8080"));
    EXPECT_EQ(loaded.webURL, "http://127.0.0.1:8080/lb/");
    EXPECT_THAT(loaded.boards[2].privateCode, MatchesRegex("[A-Za-z0-9_-]{44}"));
    EXPECT_THAT(loaded.boards[2].publicCode, MatchesRegex("[0-9a-f]{24}"));
    EXPECT_NE(loaded.boards[2].privateCode, loaded.boards[0].privateCode);

    using std::filesystem::perms;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none) << file;
    }
}

TEST(Countries, ComeFromACodeOrTheLocale) {
    EXPECT_EQ(findCountry("de").value().name, "Germany");
    EXPECT_EQ(findCountry("TR").value().name, "Turkey");
    EXPECT_FALSE(findCountry("ZZ"));
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    EXPECT_EQ(localeCountry().name, "Poland");
    unsetenv("LC_ALL");
}

/// Open, and sending nothing or only the start of a request.
std::vector<int> idleConnections(const std::string& origin, int count) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(origin.substr(origin.rfind(':') + 1))));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> connections;
    for (int index = 0; index < count; ++index) {
        const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const std::string_view start = index % 2 == 0 ? "" : "PUT /db/Poland.json HTTP/1.1\r\nContent-Length: 9";
        EXPECT_EQ(::send(connection, start.data(), start.size(), MSG_NOSIGNAL), std::ssize(start));
        connections.push_back(connection);
    }
    return connections;
}

TEST_F(LocalServicesTest, IdleAndHalfSentConnectionsHoldUpNoOneAndAreSoonClosed) {
    const HttpServer server([&](const HttpRequest& request) { return services->answer(request); });
    const std::vector<int> idle = idleConnections(server.origin(), 200);
    WebClient web;
    std::optional<WebReply> reply;
    const auto sent = std::chrono::steady_clock::now();
    web.get(server.origin() + "/json", [&](const WebReply& answer) { reply = answer; });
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
        EXPECT_LE(::recv(connection, &byte, 1, 0), 0);
        ::close(connection);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - sent, HttpServer::kRequestTime + std::chrono::seconds(5));
}

TEST(HttpServer, RefusesAPortThatIsTaken) {
    const HttpServer first({});
    const int port = std::stoi(first.origin().substr(first.origin().rfind(':') + 1));
    EXPECT_THROW(HttpServer({}, port), std::runtime_error);
}

/// The whole reply to one request, which the server ends by closing.
std::string replyTo(const std::string& origin, std::string_view request) {
    const std::vector<int> connection = idleConnections(origin, 1);
    EXPECT_EQ(::send(connection[0], request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
    std::string reply;
    std::array<char, 4096> part{};
    for (ssize_t got = 0; (got = ::recv(connection[0], part.data(), part.size(), 0)) > 0;)
        reply.append(part.data(), got);
    ::close(connection[0]);
    return reply;
}

TEST(HttpServer, LetsAPageOfAnyOriginCallIt) {
    const HttpServer server([](const HttpRequest& request) { return HttpReply{200, request.method}; });
    const std::string page = "Host: x\r\nOrigin: http://192.168.1.20:8000\r\n";

    // Before a PUT of JSON the browser asks whether it may send one.
    const std::string asked = replyTo(server.origin(), "OPTIONS /db/Poland.json HTTP/1.1\r\n" + page +
                                                           "Access-Control-Request-Method: PUT\r\n"
                                                           "Access-Control-Request-Headers: content-type\r\n\r\n");
    EXPECT_THAT(asked, testing::StartsWith("HTTP/1.1 204 "));
    for (const char* header : {"Access-Control-Allow-Origin: *\r\n", "Access-Control-Allow-Methods: GET, PUT\r\n",
                               "Access-Control-Allow-Headers: Content-Type\r\n"}) {
        EXPECT_THAT(asked, testing::HasSubstr(header));
    }
    for (const std::string& request : {"GET /lb/x/pipe/ HTTP/1.1\r\n" + page + "\r\n",
                                       "PUT /db/Poland.json HTTP/1.1\r\n" + page + "Content-Length: 2\r\n\r\n{}"}) {
        const std::string reply = replyTo(server.origin(), request);
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200 ")) << request;
        EXPECT_THAT(reply, testing::HasSubstr("Access-Control-Allow-Origin: *\r\n")) << request;
    }
}

}  // namespace
}  // namespace tapmoor
