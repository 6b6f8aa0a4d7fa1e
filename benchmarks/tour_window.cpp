// The walk through every screen, played in a real window of the size asked for and on the real sound device, each
// frame drawn and shown as the game's window does it. It tells what the whole process holds on each screen, and its
// peak at the end: `tapmoor-tour-window WIDTH HEIGHT` prints a line a screen, "SCREEN RESIDENT_MB PEAK_SO_FAR_MB",
// then "peak PEAK_MB".
#include <SDL.h>
#include <fmt/core.h>
#include <fstream>

#include "engine/draw/screen.h"
#include "engine/heap.h"
#include "engine/mixer.h"
#include "engine/window.h"
#include "support/scratch_folder.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

/// A figure of /proc/self/status, such as "VmHWM:", in megabytes.
double megabytes(std::string_view figure) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != figure) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void walk(Pixels size) {
    // As the game does, before any thread starts.
    keepHeapSmall();
    const Desktop desktop;
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("Tapmoor", 0, 0, size.x, size.y, SDL_WINDOW_ALLOW_HIGHDPI), SDL_DestroyWindow);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    const std::unique_ptr<Screen> screen = Screen::open(window.get());

    Mixer mixer;
    const ScratchFolder folder;
    HeadlessPlayer player({.data = folder / "data", .noteSounds = false, .speakers = &mixer});
    mixer.switchOn();
    player.onEachFrame([&] {
        SDL_PumpEvents();
        Painter& painter = screen->beginFrame();
        if (player.runtime().renderer().draw(painter)) screen->present();
    });
    takeTheTour(player, [&](const std::string& screenName) {
        fmt::print("{} {:.1f} {:.1f}\n", screenName, megabytes("VmRSS:"), megabytes("VmHWM:"));
        std::fflush(stdout);
    });
    player.stop();
    fmt::print("peak {:.1f}\n", megabytes("VmHWM:"));
}

}  // namespace
}  // namespace tapmoor

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: tapmoor-tour-window WIDTH HEIGHT\n");
        return 2;
    }
    try {
        tapmoor::walk({std::atoi(argv[1]), std::atoi(argv[2])});
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tapmoor-tour-window: {}\n", failure.what());
        return 1;
    }
}
