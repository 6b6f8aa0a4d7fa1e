#include "services/local_services.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/settings_file.h"
#include "support/scratch_folder.h"

namespace tapmoor {
namespace {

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

TEST(HttpServer, RefusesAPortThatIsTaken) {
    const HttpServer first({});
    const int port = std::stoi(first.origin().substr(first.origin().rfind(':') + 1));
    EXPECT_THROW(HttpServer({}, port), std::runtime_error);
}

}  // namespace
}  // namespace tapmoor
