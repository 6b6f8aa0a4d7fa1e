// The walk through every screen in a real window, each screen drawn at the same moment of the headless player's
// clock on the window's screen, on the GPU where TAPMOOR_DRAW=gpu asks for it, and in memory: the two must look the
// same; what their textures hold stays within the bitmaps' budget; a screen at rest is shown once and then left as
// it is. Prints a line a screen, "SCREEN PSNR SHARE_OFF TEXTURE_MB BITMAP_MB FRAMES_SHOWN", FRAMES_SHOWN of ten, and at
// the end the most that the textures held. Usage: tapmoor-window-shots WIDTH HEIGHT [FOLDER], which gets both pictures
// of each screen.
#include <SDL.h>
#include <fmt/core.h>
#include <filesystem>

#include "engine/draw/picture_difference.h"
#include "engine/draw/renderer.h"
#include "engine/draw/screen.h"
#include "engine/window.h"
#include "support/scratch_folder.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

/// Past the slide of a screen coming in, but not its pulses and bobs.
constexpr int kFramesIn = 20;
/// Frames drawn after it as the game's window draws them, which shows them only if something changed.
constexpr int kFramesWatched = 10;
/// Screens on which nothing moves once they are in.
constexpr std::array<std::string_view, 3> kAtRest{"CanvasManager.CanvasProfile", "CanvasManager.CanvasDuels",
                                                  "CanvasManager.CanvasShop"};
/// Where the fighters' cards lie turned, their edges are smoothed as in memory: stair-stepped, they would be some
/// 46 dB apart.
constexpr std::string_view kTurnedCards = "CanvasManager.CanvasSkirmFightChoose";
constexpr double kLeastPsnrOfTurnedEdges = 52;

int walk(Pixels size, const std::string& folder) {
    const Desktop desktop;
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("Tapmoor", 0, 0, size.x, size.y, 0), SDL_DestroyWindow);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    const std::unique_ptr<Screen> screen = Screen::open(window.get());
    if (!screen->onGpu()) throw std::runtime_error("the window does not draw on the GPU: set TAPMOOR_DRAW=gpu");

    const ScratchFolder scratch;
    HeadlessPlayer player({.data = scratch / "data", .noteSounds = false});
    // Only the moments compared are drawn, and the frames after them: the imitated GPU would take most of the walk
    // drawing the frames between.
    bool drawing = false;
    int shown = 0;
    player.onEachFrame([&] {
        SDL_PumpEvents();
        if (!drawing) return;
        Painter& painter = screen->beginFrame();
        if (player.runtime().renderer().draw(painter)) {
            screen->present();
            ++shown;
        }
    });
    int still = 0;
    if (!folder.empty()) std::filesystem::create_directories(folder);
    int unlike = 0;
    std::size_t mostTextureBytes = 0;
    takeTheTour(player, [&](const std::string& name) {
        player.frames(kFramesIn);
        const Bitmap drawn = screen->drawnWhole(player.runtime().renderer());
        SoftwarePainter painter(drawn.size());
        player.runtime().renderer().drawAfresh(painter);
        const PictureDifference difference = differenceOf(drawn, painter.picture());
        const bool alike = difference.psnr > (name == kTurnedCards ? kLeastPsnrOfTurnedEdges : kLeastPsnr) &&
                           difference.shareOff < kMostShareOff;
        if (name == "CanvasManager.CanvasStart") {
            // The device is reset, as a system may reset it, and SDL says so: the same moment looks as before.
            SDL_Event reset{};
            reset.type = SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&reset);
            for (SDL_Event event; SDL_PollEvent(&event) != 0;) screen->handle(event);
            const PictureDifference again = differenceOf(drawn, screen->drawnWhole(player.runtime().renderer()));
            fmt::print("after a reset of the device {:.1f} {:.4f}\n", again.psnr, again.shareOff);
            unlike += again.psnr > kLeastPsnr && again.shareOff < kMostShareOff ? 0 : 1;
        }
        // The frame after one drawn whole is drawn again, as the next frame after an uncovered window is; then only
        // those in which something moved.
        shown = 0;
        drawing = true;
        player.frames(kFramesWatched);
        drawing = false;
        still += shown == 1 ? 1 : 0;
        const bool rests = std::ranges::find(kAtRest, name) == kAtRest.end() || shown == 1;
        // The bitmaps kept may pass their budget by what one frame uses; their textures take about as much.
        const bool withinBudget = liveTextureBytes() <= bitmapBudget() + bitmapBudget() / 10;
        mostTextureBytes = std::max(mostTextureBytes, liveTextureBytes());
        fmt::print("{} {:.1f} {:.4f} {:.1f} {:.1f} {}{}{}{}\n", name, difference.psnr, difference.shareOff,
                   static_cast<double>(liveTextureBytes()) / (1 << 20),
                   static_cast<double>(player.runtime().renderer().studio().bytes()) / (1 << 20), shown,
                   alike ? "" : " UNLIKE", rests ? "" : " MOVES", withinBudget ? "" : " OVER BUDGET");
        std::fflush(stdout);
        unlike += alike && rests && withinBudget ? 0 : 1;
        if (!folder.empty()) {
            drawn.savePng(folder + "/" + name + "-gpu.png");
            painter.picture().savePng(folder + "/" + name + "-memory.png");
        }
    });
    player.stop();
    fmt::print("textures at most {:.1f} MB; {} screens at rest\n", static_cast<double>(mostTextureBytes) / (1 << 20),
               still);
    return unlike;
}

}  // namespace
}  // namespace tapmoor

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        fmt::print(stderr, "usage: tapmoor-window-shots WIDTH HEIGHT [FOLDER]\n");
        return 2;
    }
    try {
        const int unlike = tapmoor::walk({std::atoi(argv[1]), std::atoi(argv[2])}, argc == 4 ? argv[3] : "");
        if (unlike > 0)
            fmt::print(stderr, "tapmoor-window-shots: {} screens are not drawn on the GPU as they should be\n", unlike);
        return unlike > 0 ? 1 : 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tapmoor-window-shots: {}\n", failure.what());
        return 1;
    }
}
