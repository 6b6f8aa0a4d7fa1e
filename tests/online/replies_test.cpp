#include <gtest/gtest.h>

#include "online/highscores.h"
#include "online/records.h"

namespace tapmoor {
namespace {

using Entries = std::vector<Highscore>;

TEST(PipeReply, GivesAnEntryForEachLineThatIsNotEmpty) {
    EXPECT_EQ(FormatHighscores("Fox#111|120|3\n\nOwl#222|7\n"), (Entries{{"Fox#111", 120}, {"Owl#222", 7}}));
    EXPECT_EQ(FormatHighscores(" a+b | +5 \r\n|-2147483648"), (Entries{{" a+b ", 5}, {"", -2147483647 - 1}}));
    EXPECT_EQ(FormatHighscores(""), Entries{});
}

TEST(PipeReply, OneBadLineSpoilsIt) {
    for (const char* line : {"Owl", "7", "Owl|", "Owl| ", "Owl|12a", "Owl|1 2", "Owl|2147483648", "\r"}) {
        EXPECT_EQ(FormatHighscores(std::string("Fox|1\n") + line), std::nullopt) << line;
    }
}

TEST(DatabaseReply, IsAWholeRecordOrNullOrAFailure) {
    EXPECT_EQ(readCountryRecord(R"({"clicks": -5, "userName": "a", "more": 1})", "b"), (CountryRecord{"a", -5}));
    EXPECT_EQ(readCountryRecord("null\n", "b"), (CountryRecord{"b", 0}));
    for (const char* reply : {"", "{}", "[]", "7", "<html>", R"({"clicks": 5})", R"({"userName": "a"})",
                              R"({"userName": "a", "clicks": "5"})", R"({"userName": "a", "clicks": 5.5})",
                              R"({"userName": "a", "clicks": 2147483648})"}) {
        EXPECT_EQ(readCountryRecord(reply, "b"), std::nullopt) << reply;
    }
}

TEST(DatabaseRecord, IsValidJsonWhateverTheNameHolds) {
    EXPECT_EQ(toJson(CountryRecord{"\"\xff", 3}), "{\"userName\":\"\\\"\uFFFD\",\"clicks\":3}");
}

}  // namespace
}  // namespace tapmoor
