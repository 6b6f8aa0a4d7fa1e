// The frames around the arrival of the largest flag the game takes, 1024 by 1024, on the screen that shows it.
#include <fmt/core.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/draw/bitmap.h"
#include "session.h"
#include "support/loopback_server.h"

namespace tapmoor {
namespace {

/// Three stripes with a shade across them, as a waving flag has: a valid PNG of a usual size for its pixels.
std::string largeFlag(const ScratchFolder& folder) {
    constexpr int kSide = 1024;
    constexpr std::array<std::uint32_t, 3> kStripes{0xFFFFFFFF, 0xFFDC143C, 0xFF1E90FF};
    Texture flag{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t stripe = kStripes.at(static_cast<std::size_t>(y * 3 / kSide));
            const auto shade = static_cast<std::uint32_t>(x * 48 / kSide);
            const auto channel = [&](int shift) {
                return std::max<std::uint32_t>((stripe >> shift) & 0xFF, shade) - shade;
            };
            flag.pixels.push_back(0xFF000000 | channel(16) << 16 | channel(8) << 8 | channel(0));
        }
    }
    const std::string file = (folder / "flag.png").string();
    Bitmap(flag).savePng(file);
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

/// Each iteration is one game that opens the ranking and waits there for its flag. The time is that of the longest
/// frame, drawing included, from the reply's release to a few frames after the flag shows; beside it the median frame.
void FrameThatReceivesALargeFlag(benchmark::State& state) {
    const ScratchFolder folder;
    LoopbackServer server;
    const std::string flagFile = largeFlag(folder);
    server.answer("/flags/", {200, flagFile, "image/png"});
    Settings settings;
    settings.flagURL = server.origin() + "/flags/";

    std::vector<double> medians;
    for ([[maybe_unused]] auto iteration : state) {
        const ScratchFolder game;
        HeadlessPlayer player({.data = game / "data", .settings = settings});
        SoftwarePainter painter{Pixels(540, 960)};
        saveEverything(player.prefs());
        player.prefs().setInt("Detect", 1);
        player.prefs().setString("shortcut", "PL");
        server.hold("/flags/");
        player.start();
        pressWhenReady(player, "CanvasManager.rankingClicked");
        player.frames(30);
        player.runtime().renderer().draw(painter);
        server.release("/flags/");
        const RawImage& flag = References(player.runtime().stage(), "Localization").rawImage("YourRawImage");

        std::vector<double> frames;
        int afterShown = 0;
        constexpr int kFramesAfter = 10;
        constexpr std::size_t kMostFrames = 3'000;
        while (afterShown < kFramesAfter && frames.size() < kMostFrames) {
            frames.push_back(secondsFor([&] {
                player.frames(1);
                player.runtime().renderer().draw(painter);
            }));
            if (flag.texture()) ++afterShown;
        }
        if (!flag.texture()) return state.SkipWithError("the flag never came");
        state.SetIterationTime(std::ranges::max(frames));
        std::ranges::nth_element(frames, frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2));
        medians.push_back(frames[frames.size() / 2]);
    }
    std::ranges::sort(medians);
    state.counters["median_frame_ms"] = medians[medians.size() / 2] * 1000;
    state.counters["flag_kB"] = static_cast<double>(flagFile.size()) / 1000;
}
BENCHMARK(FrameThatReceivesALargeFlag)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapmoor
