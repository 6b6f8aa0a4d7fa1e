/*
 * Checks the art and the audio themselves: a drawing or layered sprite must leave enough visible
 * pixels, and the peak of a sound must lie between two bounds. Drawings are found by walking the
 * folder, sprites and sounds by walking the assets of the running stage.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/draw/svg.h"
#include "support/game_test.h"

namespace tapmoor {
namespace {

using Assets = GameTest;

// Counts the pixels whose top byte is above 16. The shift binds tighter than the comparison, so it
// needs no brackets.
int inkedPixels(const Bitmap& bitmap) {
    std::ptrdiff_t inked = 0;
    for (int y = 0; y < bitmap.size().y; ++y) {
        const std::uint32_t* row = bitmap.row(y);
        inked += std::count_if(row, row + bitmap.size().x, [](auto pixel) { return pixel >> 24 > 16; });
    }
    return static_cast<int>(inked);
}

TEST_F(Assets, EveryDrawingAndSpriteShowsSomething) {
    constexpr int kLeastInk = 40;
    int drawings = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(assetFolder() / "art")) {
        if (!file.is_regular_file()) continue;
        ++drawings;
        EXPECT_GT(inkedPixels(rasterise(ArtLayer{file.path()}, {96, 96}, 1)), kLeastInk) << file;
    }
    // Without this, an empty folder would pass.
    EXPECT_GT(drawings, 100);

    start();
    Studio& studio = runtime().renderer().studio();
    for (const auto& [name, asset] : runtime().stage().assets()) {
        const auto* sprite = dynamic_cast<const LayeredSprite*>(asset.get());
        if (sprite == nullptr) continue;
        EXPECT_GT(inkedPixels(studio.sprite(*sprite, {800, 600}, 0.2F)), kLeastInk) << name;
        studio.endFrame(0);
    }
}

TEST_F(Assets, EverySoundIsAudibleAndNoneIsClipped) {
    // The dummy driver needs no sound card, and the override priority beats a driver named in the
    // environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    start();
    int sounds = 0;
    for (const auto& [name, asset] : runtime().stage().assets()) {
        const auto* sound = dynamic_cast<const SoundFile*>(asset.get());
        if (sound == nullptr) continue;
        ++sounds;
        const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(sound->file.c_str()), Mix_FreeChunk);
        ASSERT_TRUE(chunk) << name;
        // Mix_LoadWAV converts to the format opened above, so the samples are 16-bit whatever the
        // file holds. alen counts bytes, hence its half below.
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const auto [lowest, highest] = std::minmax_element(samples, samples + chunk->alen / 2);
        // Both signs promote to int: negating -32768 gives 32768, and std::max gets two arguments
        // of one type.
        EXPECT_THAT(std::max(-*lowest, +*highest), testing::AllOf(testing::Gt(3000), testing::Lt(32000))) << name;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    using Folder = std::filesystem::directory_iterator;
    EXPECT_EQ(sounds, std::distance(Folder(assetFolder() / "audio"), Folder()));
}

}  // namespace
}  // namespace tapmoor
