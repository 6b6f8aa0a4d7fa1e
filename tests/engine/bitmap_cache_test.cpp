// Before a frame makes more bitmaps, what the frame has not used goes, the longest unused first; what it uses stays.
// What came back soon after it went stays a while unused, unless a new screen needs the room.
#include <gtest/gtest.h>

#include "engine/draw/bitmap_cache.h"

namespace tapmoor {
namespace {

constexpr Pixels kSize{64, 64};
constexpr std::size_t kBytes = 4 * 64 * 64;

const Bitmap& fetch(BitmapCache& cache, const std::string& key) {
    return cache.get(key, [] { return Bitmap(kSize); });
}

TEST(BitmapCache, MakesRoomFromWhatTheFrameHasNotUsedAndKeepsWhatItHas) {
    BitmapCache cache;
    constexpr std::size_t kPlenty = 100 * kBytes;
    fetch(cache, "oldest");
    fetch(cache, "older");
    cache.endFrame(kPlenty);
    fetch(cache, "older");
    fetch(cache, "ordered");
    fetch(cache, "lent");
    cache.endFrame(kPlenty);

    // This frame has ordered one, been lent another, and is about to make a third.
    EXPECT_TRUE(cache.use("ordered"));
    EXPECT_FALSE(cache.use("missing"));
    const Bitmap& lent = fetch(cache, "lent");
    const std::uint64_t serial = lent.serial();

    struct Case {
        std::size_t budget;
        std::vector<std::string> kept;
        std::vector<std::string> gone;
    };
    // Beside the two in use and the one coming, two unused fit; then one; then none, and those in use stay.
    const std::vector<Case> cases{
        {5 * kBytes + 4096, {"oldest", "older", "ordered", "lent"}, {}},
        {4 * kBytes + 4096, {"older", "ordered", "lent"}, {"oldest"}},
        {0, {"ordered", "lent"}, {"oldest", "older"}},
    };
    for (const Case& each : cases) {
        cache.makeRoom(kBytes, each.budget);
        for (const std::string& key : each.kept) EXPECT_TRUE(cache.has(key)) << key << " within " << each.budget;
        for (const std::string& key : each.gone) EXPECT_FALSE(cache.has(key)) << key << " within " << each.budget;
    }
    // What was handed out is still the bitmap it was.
    EXPECT_EQ(lent.serial(), serial);
    EXPECT_EQ(lent.size(), kSize);
    EXPECT_EQ(&fetch(cache, "lent"), &lent);

    // What the frame used stays at its end as well, and goes once a frame passes without it.
    cache.endFrame(0);
    EXPECT_TRUE(cache.has("ordered"));
    cache.makeRoom(kBytes, 0);
    EXPECT_FALSE(cache.has("ordered"));
    EXPECT_FALSE(cache.has("lent"));
    EXPECT_EQ(cache.bytes(), 0);
}

TEST(BitmapCache, GivesUpWhatIsTakenButNotWhatIsLent) {
    BitmapCache cache;
    cache.put("made", Bitmap(kSize));
    fetch(cache, "lent");
    EXPECT_FALSE(cache.take("lent"));
    EXPECT_GT(cache.bytes(), 2 * kBytes);
    const std::optional<Bitmap> taken = cache.take("made");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size(), kSize);
    EXPECT_FALSE(cache.has("made"));
    EXPECT_LT(cache.bytes(), 2 * kBytes);

    // Once the frame is over, what was lent may go too, and nothing is left counted.
    cache.endFrame(0);
    EXPECT_TRUE(cache.take("lent"));
    EXPECT_EQ(cache.bytes(), 0);
}

TEST(BitmapCache, KeepsWhatComesBackSoonAfterItWentUntilItStaysAwayOrANewScreenNeedsRoom) {
    BitmapCache cache;
    // A screen that fills the budget by itself, and a flash that it shows now and then.
    constexpr std::size_t kBudget = 8 * kBytes;
    const auto frames = [&](int count, bool flash) {
        for (int frame = 0; frame < count; ++frame) {
            cache.get("screen", [] { return Bitmap(kSize * 3); });
            if (flash) fetch(cache, "flash");
            cache.endFrame(kBudget);
        }
    };
    frames(1, true);
    frames(1, false);
    EXPECT_FALSE(cache.has("flash")) << "nothing tells yet that it comes back";
    frames(1, true);
    frames(60, false);
    EXPECT_TRUE(cache.has("flash")) << "it came back soon after it went";
    const std::uint64_t serial = fetch(cache, "flash").serial();
    frames(1, true);
    EXPECT_EQ(fetch(cache, "flash").serial(), serial) << "kept, not made again";

    frames(600, false);
    EXPECT_FALSE(cache.has("flash")) << "long unused";

    frames(1, true);
    frames(1, false);
    frames(1, true);
    frames(10, false);
    EXPECT_TRUE(cache.has("flash")) << "it came back again";
    cache.makeRoom(kBytes, kBudget);
    EXPECT_TRUE(cache.has("flash")) << "a text more leaves it";
    constexpr std::size_t kNewScreen = 64U << 20U;
    cache.makeRoom(kNewScreen, kNewScreen);
    EXPECT_FALSE(cache.has("flash")) << "a new screen's drawings need the room";
}

}  // namespace
}  // namespace tapmoor
