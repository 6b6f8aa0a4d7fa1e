/*
 * Checks character counts, the repair of broken UTF-8, upper-casing and the escaping of a path
 * segment on short literals that mix scripts with invalid bytes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include "platform/web.h"

namespace tapmoor {
namespace {

TEST(Text, CountsCharactersAndTakesEachBadByteForOne) {
    // The first three characters take 1 + 2 + 4 = 7 bytes; the three bad bytes then bring the
    // count to 6.
    const std::string_view text = "aż😀\xff\xe2\x82";
    EXPECT_EQ(characterCount(text), 6U);
    EXPECT_EQ(characterOffset(text, 3), 7U);
    EXPECT_EQ(characterOffset(text, 99), text.size());
    EXPECT_EQ(validUtf8(text), "aż😀\uFFFD\uFFFD\uFFFD");
}

TEST(Text, UpperCaseKnowsTheGamesLanguagesAndLeavesBadBytes) {
    EXPECT_EQ(upperCase("zażółć да 1\xff"), "ZAŻÓŁĆ ДА 1\xff");
    EXPECT_TRUE(hasLowerCase("ABя"));
    EXPECT_FALSE(hasLowerCase(upperCase("straße ǆ 😀\xff")));
}

TEST(Text, APathSegmentFollowsTheLeaderboardsByteRules) {
    EXPECT_EQ(escapePathSegment("Red Fox#1234"), "Red+Fox%231234");
    EXPECT_EQ(escapePathSegment("azAZ09()*-._~"), "azAZ09()*-._~");
    EXPECT_EQ(escapePathSegment("/?+%|!'ë\n"), "%2f%3f%2b%25%7c%21%27%c3%ab%0a");
    EXPECT_EQ(escapePathSegment(std::string_view("\0\x7f", 2)), "%00%7f");
}

}  // namespace
}  // namespace tapmoor
