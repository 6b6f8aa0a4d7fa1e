/*
 * Tests seeded random numbers, the mixer and the turning of app links into web pages. The mixer is
 * checked from outside, through SDL_mixer's global state: the tests number their sources in
 * play(), then ask the Mix_ functions about the channels and music stream these ended up on.
 */
#include "engine/system.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/mixer.h"

namespace tapmoor {
namespace {

TEST(SeededRandom, StaysInItsRangesAndRepeatsWithItsSeed) {
    SeededRandom random(7);
    SeededRandom twin(7);
    std::set<int> seen;
    for (int roll = 0; roll < 1000; ++roll) {
        // The upper bound of integer() is left out, so 1 to 4 gives 1, 2 or 3, yet 5 to 5 gives 5.
        // The twin has to draw as well, or the two sequences would fall out of step before real()
        // is compared.
        seen.insert(random.integer(1, 4));
        twin.integer(1, 4);
        const float value = random.real(1, 100);
        ASSERT_TRUE(value >= 1 && value <= 100);
        ASSERT_EQ(value, twin.real(1, 100));
    }
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(random.integer(5, 5), 5);
}

TEST(Mixer, PlaysMusicAndSoundsAtTheirSourcesVolumes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    mixer.play(1, assetFolder() / "audio/music.ogg", 1, true);
    // Set before the mixer is switched on, the volume must still hold afterwards: a quarter of
    // SDL_mixer's full 128 is 32.
    mixer.setVolume(1, 0.25F);
    mixer.switchOn();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    mixer.play(2, assetFolder() / "audio/win.ogg", 1, false);
    EXPECT_TRUE(Mix_PlayingMusic());

    mixer.setVolume(1, 0.5F);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // Channel 0 plays source 2, so it stays at full volume while source 1 is turned down.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    mixer.setVolume(2, 0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);

    mixer.stopAll();
    EXPECT_FALSE(Mix_PlayingMusic() || Mix_Playing(-1));
}

TEST(Mixer, LetsGoOfTheSoundsPlayedLongestAgoOnceTheyHaveFinished) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    mixer.switchOn();
    // The longest sound, then every other: all of them together are well over the budget.
    const std::filesystem::path longest = assetFolder() / "audio/unlock.ogg";
    mixer.play(1, longest, 1, false);
    ASSERT_TRUE(Mix_Playing(0));
    const Mix_Chunk* const sounding = Mix_GetChunk(0);
    for (const auto& file : std::filesystem::directory_iterator(assetFolder() / "audio")) {
        if (file.path() != longest && file.path().filename() != "music.ogg") mixer.play(2, file.path(), 1, false);
    }
    // Still sounding, the oldest is kept whole.
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_EQ(Mix_GetChunk(0), sounding);

    mixer.stopAll();
    mixer.play(2, assetFolder() / "audio/click.ogg", 1, false);
    EXPECT_GT(mixer.soundBytes(), 0U);
    EXPECT_LE(mixer.soundBytes(), Mixer::kKeptSoundBytes);
    // One that was let go is decoded again.
    mixer.play(1, longest, 1, false);
    EXPECT_GT(mixer.soundBytes(), 900U << 10U);
    EXPECT_TRUE(Mix_Playing(-1));
    mixer.stopAll();
}

TEST(Mixer, IsSilentWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    Mixer mixer;
    mixer.switchOn();
    mixer.play(1, assetFolder() / "audio/music.ogg", 1, true);
    mixer.setVolume(1, 0.5F);
    EXPECT_FALSE(Mix_PlayingMusic());
    // The environment is shared by the whole process, so the bad driver name must not stay for
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
}

TEST(WebPages, AnAppsLinkBecomesItsPageOnTheWebAndAnyOtherStaysAsItIs) {
    // With slashes and question mark escaped, a name cannot add path steps or a query. A name of
    // just two dots has nothing to escape but would still mean the parent folder, so it is
    // dropped.
    const std::pair<const char*, const char*> links[] = {
        {"market://details?id=org.tapmoor.game", "https://play.google.com/store/apps/details?id=org.tapmoor.game"},
        {"instagram://user?username=tapmoor", "https://www.instagram.com/tapmoor"},
        {"facebook://tapmoor", "https://www.facebook.com/tapmoor"},
        // What the settings hold stays within its place in the address.
        {"instagram://user?username=../a/b?c", "https://www.instagram.com/..%2fa%2fb%3fc"},
        {"facebook://..", "https://www.facebook.com/"},
        {"https://example.org/a", "https://example.org/a"},
    };
    for (const auto& [link, page] : links) EXPECT_EQ(webPageOf(link), page) << link;
}

}  // namespace
}  // namespace tapmoor
