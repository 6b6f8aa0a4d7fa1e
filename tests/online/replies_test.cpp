/*
 * Hands reply texts straight to the functions that read them, with no game or server in between.
 * FormatHighscores reads the boards' lines and readCountryRecord the database's JSON; both give
 * nullopt for a reply that is wrong anywhere, so a caller can't end up with half of one. The JSON
 * reader is tested first on chosen texts, then on thousands of small changes to good ones, with
 * the JSON library as the judge. The last test turns to toJson, which writes such records.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "online/highscores.h"
#include "online/records.h"

namespace tapmoor {
namespace {

using Entries = std::vector<Highscore>;

TEST(PipeReply, GivesAnEntryForEachLineThatIsNotEmpty) {
    // Only the first two fields count, so the 3 is passed over, as is the empty line.
    EXPECT_EQ(FormatHighscores("Fox#111|120|3\n\nOwl#222|7\n"), (Entries{{"Fox#111", 120}, {"Owl#222", 7}}));
    // Spaces stay in the name but not around the number, and a name may be empty. The lowest int
    // is written as a subtraction because 2147483648 alone doesn't fit an int.
    EXPECT_EQ(FormatHighscores(" a+b | +5 \r\n|-2147483648"), (Entries{{" a+b ", 5}, {"", -2147483647 - 1}}));
    EXPECT_EQ(FormatHighscores(""), Entries{});
}

TEST(PipeReply, OneBadLineSpoilsIt) {
    // A line with only a carriage return isn't empty, so it is bad too. 2147483648 is one more
    // than an int holds.
    for (const char* line : {"Owl", "7", "Owl|", "Owl| ", "Owl|12a", "Owl|1 2", "Owl|2147483648", "\r"}) {
        EXPECT_EQ(FormatHighscores(std::string("Fox|1\n") + line), std::nullopt) << line;
    }
}

TEST(PipeReply, FillsAListKeptFromOneReplyToTheNext) {
    Entries list;
    EXPECT_EQ(FormatHighscores("Fox|1\nOwl|2\nElk|3", list), 3U);
    // The result is the number of entries that this reply filled. The test checks only those, so a
    // caller shouldn't count on what the list holds after them.
    EXPECT_EQ(FormatHighscores("Cat|4\n", list), 1U);
    EXPECT_EQ(list.front(), (Highscore{"Cat", 4}));
    EXPECT_EQ(FormatHighscores("Fox|1\nOwl", list), std::nullopt);
}

TEST(DatabaseReply, IsAWholeRecordOrNullOrAFailure) {
    EXPECT_EQ(readCountryRecord(R"({"clicks": -5, "userName": "a", "more": 1})", "b"), (CountryRecord{"a", -5}));
    // The second argument names the record only when the reply is null; otherwise the name comes
    // from the reply.
    EXPECT_EQ(readCountryRecord("null\n", "b"), (CountryRecord{"b", 0}));
    for (const char* reply : {"", "{}", "[]", "7", "<html>", R"({"clicks": 5})", R"({"userName": "a"})",
                              R"({"userName": "a", "clicks": "5"})", R"({"userName": "a", "clicks": 5.5})",
                              R"({"userName": "a", "clicks": 2147483648})"}) {
        EXPECT_EQ(readCountryRecord(reply, "b"), std::nullopt) << reply;
    }
}

TEST(DatabaseReply, IsStrictJson) {
    using namespace std::string_literals;
    // Sized so that the whole reply is exactly 16384 bytes, the longest that is taken. The first
    // bad reply below has one space more and is refused for that alone.
    const std::string padding(16'384 - R"({"userName":"a","clicks":1,"pad":""})"s.size(), ' ');
    const std::pair<std::string, CountryRecord> good[] = {
        {"\xEF\xBB\xBF"
         R"({"userName":"a","clicks":1})",
         {"a", 1}},
        {R"({"userName":"x","clicks":"x","userName":"a","clicks":-0})", {"a", 0}},
        {R"({"user\u004eame":"\u00e9\ud83d\ude00\/\n","clicks":-2147483648})",
         {"\u00e9\U0001F600/\n", -2147483647 - 1}},
        {R"({"userName":"\u0000\u00e9\u20ac\ud800\udc00","clicks":1})", {"\0\u00e9\u20ac\U00010000"s, 1}},
        {R"({"userName":"a","clicks":1,"more":[{"b":[true,false,null,-1.5e-3,"\""]},[],{},0E+1]})", {"a", 1}},
        {R"({"userName":"a","clicks":1,"pad":")" + padding + "\"}", {"a", 1}},
        {" \t\r\n{\"userName\":\"a\",\"clicks\":1} \n", {"a", 1}},
        // The text ends at a NUL byte where a token could start.
        {"{\"userName\":\"a\",\"clicks\":1}\0junk"s, {"a", 1}},
        {"null\0junk"s, {"b", 0}},
    };
    for (const auto& [reply, record] : good) EXPECT_EQ(readCountryRecord(reply, "b"), record) << reply;
    // Among the names are bytes that aren't UTF-8: C0 AF is an overlong form, ED A0 80 a
    // surrogate, F4 90 80 80 lies beyond U+10FFFF, and E2 82 is cut short.
    const std::string bad[] = {
        R"({"userName":"a","clicks":1,"pad":")" + padding + " \"}",
        "\xEF\xBB"s + R"({"userName":"a","clicks":1})",
        R"({"userName":"a","clicks":1,})",
        R"({"userName":"a" "clicks":1})",
        R"({"userName":"a","clicks":01})",
        R"({"userName":"a","clicks":1e2})",
        R"({"userName":"a","clicks":-})",
        R"({"userName":"a","clicks":1.})",
        R"({"userName":"a","clicks":1,"clicks":1.0})",
        R"({"userName":"a","userName":null,"clicks":1})",
        R"({"userName":"\ud800","clicks":1})",
        R"({"userName":"\ud800\u0041","clicks":1})",
        R"({"userName":"\udc00","clicks":1})",
        R"({"userName":"\u12G4","clicks":1})",
        R"({"userName":"\q","clicks":1})",
        "{\"userName\":\"\xC0\xAF\",\"clicks\":1}",
        "{\"userName\":\"\xED\xA0\x80\",\"clicks\":1}",
        "{\"userName\":\"\xF4\x90\x80\x80\",\"clicks\":1}",
        "{\"userName\":\"\xE2\x82\",\"clicks\":1}",
        "{\"userName\":\"a\tb\",\"clicks\":1}",
        "{\"userName\":\"a\",\0\"clicks\":1}"s,
        R"({"userName":"a","clicks":1,"more":[1,]})",
        R"({"userName":"a","clicks":1,"more":[}})",
        R"({"userName":"a","clicks":1,"more":{"b"}})",
        R"({"userName":"a","clicks":1,"more":tru})",
        R"({"userName":"a","clicks":1}x)",
        R"({"userName":"a","clicks":1}{})",
        R"({"userName":"a","clicks":1)",
        R"({"userName":"a)",
        "nul",
        "null null",
        "\0"s,
    };
    for (const std::string& reply : bad) EXPECT_EQ(readCountryRecord(reply, "b"), std::nullopt) << reply;
}

/// Every reply within a few bytes' change of a record is taken or refused as the JSON library's document would have
/// it, and read the same.
TEST(DatabaseReply, IsReadAsTheJsonLibraryReadsIt) {
    const auto byTheLibrary = [](const std::string& reply) -> std::optional<CountryRecord> {
        using Json = nlohmann::ordered_json;
        using Limits = std::numeric_limits<int>;
        // With false as the last argument a bad text doesn't throw but gives a discarded value,
        // which is neither null nor an object and so ends as nullopt below.
        Json record = Json::parse(reply, nullptr, false);
        if (record.is_null()) return CountryRecord{"b", 0};
        const Json& clicks = record.is_object() ? record["clicks"] : record;
        // Worked out before userName is looked up: the lookup adds a missing key, and an
        // ordered_json object may then move its members, clicks among them. The comparison is made
        // in double, which holds every int exactly.
        const bool isInt = clicks.is_number_integer() && clicks.get<double>() >= Limits::min() &&
                           clicks.get<double>() <= Limits::max();
        if (!record.is_object() || !record["userName"].is_string() || !isInt) return std::nullopt;
        return CountryRecord{record["userName"].get<std::string>(), clicks.get<int>()};
    };
    const char* const seeds[] = {
        R"({"userName":"a\u00e9\ud83d\ude00","clicks":-12,"x":[{"y":null},true,1.5e+2,[]]})",
        "\xEF\xBB\xBF{\"userName\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"clicks\":2147483647}",
        R"( {"clicks":0,"userName":"","userName":"z","clicks":-0} )",
        "null",
    };
    const std::string replacements =
        std::string("\0 \t\n{}[]:,\"\\/-+.0129eEaflnrstu", 30) + "\x80\xBF\xC0\xED\xF4\xFF";
    int compared = 0;
    for (const std::string seed : seeds) {
        const auto compare = [&](const std::string& reply) {
            EXPECT_EQ(readCountryRecord(reply, "b"), byTheLibrary(reply)) << reply;
            ++compared;
        };
        // Runs one past the last byte so that insertions at the very end are tried too; there is
        // nothing to erase or replace there. For "null" this makes 4 erasures, 5 × 36 insertions
        // and 4 × 36 replacements, 328 replies in all.
        for (std::size_t at = 0; at <= seed.size(); ++at) {
            if (at < seed.size()) compare(std::string(seed).erase(at, 1));
            for (const char replacement : replacements) {
                compare(std::string(seed).insert(at, 1, replacement));
                if (at < seed.size()) compare(std::string(seed).replace(at, 1, 1, replacement));
            }
        }
    }
    // Guards the test itself: if the seeds or loops shrank, the comparisons would still pass while
    // proving little.
    EXPECT_GT(compared, 10'000);
}

TEST(DatabaseRecord, IsValidJsonWhateverTheNameHolds) {
    // The quote is escaped, and the byte that isn't UTF-8 becomes U+FFFD.
    EXPECT_EQ(toJson(CountryRecord{"\"\xff", 3}), "{\"userName\":\"\\\"\uFFFD\",\"clicks\":3}");
}

}  // namespace
}  // namespace tapmoor
