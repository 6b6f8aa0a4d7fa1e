// The game in its window: options, settings and the frame loop.
#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "engine/heap.h"
#include "engine/mixer.h"
#include "engine/preference_file.h"
#include "engine/settings_file.h"
#include "engine/system.h"
#include "engine/window.h"
#include "game/game.h"

namespace tapmoor {
namespace {

using FrameClock = std::chrono::steady_clock;
// Integer division gives 16,666 microseconds, a hair over 60 frames a second.
constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 60);
// Caps the time that one frame may report: after a stall of 5 seconds the game moves on by a third
// of a second, not by 5.
constexpr float kLongestFrameSeconds = 1.0F / 3;

void runFrames(const Desktop& desktop, const Host& host, Mixer& mixer) {
    // The scene loads while the window opens.
    auto loading = std::async(std::launch::async, [&] { return std::make_unique<Runtime>(host); });
    // If this throws, the future's destructor still waits for the loader, so the lambda's
    // reference to host stays valid until it is done.
    Window window(desktop, host.assets / "art" / "icon.svg");
    // Waits for the scene, and throws here whatever the loader threw.
    std::unique_ptr<Runtime> runtime = loading.get();
    runtime->start();
    runtime->frame(0);
    window.show(*runtime);
    logDebug("shown the first frame");
    mixer.switchOn();

    auto last = FrameClock::now();
    for (auto due = last; !window.closed(); window.deliverEvents(*runtime)) {
        if (runtime->wantsRestart()) {
            // The new game is built before the assignment destroys the old one, so for a moment
            // both exist on the same host.
            runtime = std::make_unique<Runtime>(host);
            runtime->start();
        }
        const auto now = FrameClock::now();
        runtime->frame(std::min(std::chrono::duration<float>(now - last).count(), kLongestFrameSeconds));
        last = now;
        window.show(*runtime);

        // A frame done early waits for its slot; a late one moves the schedule instead of causing
        // a burst to catch up. With due at 0 ms, finishing at 10 sleeps until about 16.7, while
        // finishing at 40 makes due 40.
        due = std::max(due + kShortestFrame, FrameClock::now());
        std::this_thread::sleep_until(due);
    }
    runtime->suspend();
}

void play(const std::filesystem::path& data, const std::filesystem::path& settingsFile) {
    keepHeapSmall();
    adoptLocaleDecimalSeparator();
    const Settings settings = settingsFile.empty() ? Settings{} : loadSettings(settingsFile);
    // First of all that may start a thread: the preferences' writer, the scene loader, the drawing workers.
    const Desktop desktop;
    PreferenceFile preferences(data.empty() ? defaultDataFolder() : data);

    SeededRandom random(std::random_device{}());
    const SystemClock clock;
    SystemLinks links;
    Mixer mixer;
    // The Runtime lives and dies inside runFrames, so the preferences and the mixer are still
    // there when it goes.
    runFrames(desktop, {assetFolder(), makeGame, settings, random, clock, preferences, links, {mixer}}, mixer);
}

}  // namespace
}  // namespace tapmoor

int main(int argc, char** argv) {
    try {
        CLI::App options("Tapmoor: tap the box, gather fighters, beat the robots.", "tapmoor");
        std::string data;
        std::string settings;
        options.set_version_flag("--version", "Tapmoor " TAPMOOR_VERSION);
        options.add_option("--data", data, "Keep the save in this folder")->type_name("DIR");
        options.add_option("--settings", settings, "Read the web services' addresses from this file")
            ->type_name("FILE");
        try {
            options.parse(argc, argv);
        } catch (const CLI::Success& request) {
            // Help and version requests arrive as exceptions too; real parse errors pass on to the
            // outer handler and return 1.
            return options.exit(request);
        }
        tapmoor::play(data, settings);
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tapmoor: {}\n", failure.what());
        return 1;
    }
}
