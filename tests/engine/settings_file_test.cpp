/*
 * Writes sample texts to a real file, reads them back with loadSettings and checks either the
 * values that come out or the message of the exception thrown. Samples go through load(); only the
 * check on a file that is not there calls loadSettings directly.
 */
#include "engine/settings_file.h"

#include <gmock/gmock.h>

#include <fstream>

#include "support/scratch_folder.h"

namespace tapmoor {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

Settings load(std::string_view text) {
    const ScratchFolder folder;
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // one would still be open, its text perhaps unwritten, when loadSettings reads.
    std::ofstream(folder / "settings.json") << text;
    return loadSettings(folder / "settings.json");
}

TEST(SettingsFile, MembersAreOptionalAndAddressesGetTheirSlashRight) {
    const Settings settings = load(R"({"webURL": "https://a.example/lb", "geolocationURL": "http://b.example/",
                                       "boards": {"B": {"publicCode": "abc"}, "C": {}}, "fanPage": "fans"})");
    EXPECT_EQ(settings.webURL, "https://a.example/lb/");
    EXPECT_EQ(settings.geolocationURL, "http://b.example");
    EXPECT_EQ(settings.boards[1].publicCode, "abc");
    EXPECT_EQ(settings.fanPage, "fans");
    EXPECT_EQ(settings.databaseURL, "");
    EXPECT_EQ(settings.specialNickname, Settings().specialNickname);
}

TEST(SettingsFile, AFaultIsOneLineThatNamesItAndQuotesNoCode) {
    // SECRET marks text that must not show up in the message. An escaped line break in a member's
    // name has to come back escaped, or the message would take two lines. 1e999 is too big for a
    // double and counts as invalid JSON, not as a wrong type.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "settings.json:1: the settings are not valid JSON"},
        {"{\n\"promoCode\": \"SECRET", "settings.json:2: the settings are not valid JSON"},
        {R"({"gameID": 1e999})", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"web\nUrl": "SECRET"})", R"("web\nUrl" is not a setting)"},
        {R"({"gameID": 7})", R"("gameID" must be a text)"},
        {R"({"webURL": "file:///SECRET"})", R"("webURL" must be an http or https address)"},
        {R"({"boards": ["SECRET"]})", R"("boards" must be an object)"},
        {R"({"boards": {"D": {}}})", R"("boards.D" is not a setting)"},
        {R"({"boards": {"A": {"code": "SECRET"}}})", R"("boards.A.code" is not a setting)"},
        {R"({"boards": {"A": {"privateCode": "SECRET/"}}})", R"("boards.A.privateCode" may hold no)"},
    };
    for (const auto& each : cases) {
        const auto line = AllOf(HasSubstr(each.second), Not(HasSubstr("SECRET")), Not(HasSubstr("\n")));
        EXPECT_THAT([&] { load(each.first); }, ThrowsMessage<std::runtime_error>(line));
    }
    EXPECT_THAT([] { loadSettings("/nowhere.json"); }, ThrowsMessage<std::runtime_error>(HasSubstr("/nowhere.json")));
}

}  // namespace
}  // namespace tapmoor
