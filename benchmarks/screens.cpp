// The cost of drawing without a GPU, at 540 by 960, into memory. TAPMOOR_EACH_SCREEN lists the figures of every screen.
#include <fmt/core.h>
#include <cstdlib>

#include "session.h"

namespace tapmoor {
namespace {

struct Worst {
    std::string screen;
    double seconds = 0;

    void consider(const std::string& candidate, double taken) {
        if (taken > seconds) *this = {candidate, taken};
    }
};

struct Findings {
    Worst opening;
    Worst drawing;
};

Findings walk() {
    constexpr int kOpeningFrames = 30;
    constexpr int kSteadyFrames = 60;
    Session session;
    Findings findings;
    const auto measure = [&](const std::string& screen, const std::function<void(int)>& act) {
        // Things pop in over a screen's first half second: the slowest frame of it is what a player would notice.
        double opening = 0;
        for (int frame = 0; frame < kOpeningFrames; ++frame) {
            opening = std::max(opening, secondsFor([&] { session.draw(); }));
            session.player.frames();
        }
        double drawing = 0;
        for (int frame = 0; frame < kSteadyFrames; ++frame) {
            act(frame);
            session.player.frames();
            // Once a frame, as in the game, so that what is rasterised on a first visit counts too.
            drawing += secondsFor([&] { session.draw(); }) / kSteadyFrames;
        }
        findings.opening.consider(screen, opening);
        findings.drawing.consider(screen, drawing);
        if (std::getenv("TAPMOOR_EACH_SCREEN") != nullptr) {
            fmt::print("{:42} opens in {:5.1f} ms, draws in {:4.1f} ms\n", screen, opening * 1e3, drawing * 1e3);
        }
    };

    HeadlessPlayer& player = session.player;
    takeTheTour(player, [&](const std::string& screen) { measure(screen, [](int) {}); });

    // The moments in which the most is moving.
    const auto pressAll = [&](std::initializer_list<const char*> handlers) {
        for (const char* handler : handlers) {
            pressWhenReady(player, handler);
            player.frames();
            session.draw();
        }
    };
    measure("ten taps a second", [&](int frame) { player.press("clickBox.boxClicked", frame % 6 == 0 ? 1 : 0); });
    player.rolls(1, 100, {1});
    pressAll({"CanvasManager.caseClicked", "CanvasManager.caseChromatic", "clickBox.firstChromaticCardClicked"});
    player.frames(50);
    measure("a case's prize", [](int) {});
    player.frames(300);
    pressAll({"CanvasManager.caseChromaticBack", "CanvasManager.backCase", "clickBox.adTickets"});
    measure("an advert", [](int) {});
    pressAll({"CanvasManager.DuelsClicked", "CanvasManager.clickExtremeBoss"});
    player.frames(330);
    measure("blows in a duel", [](int) {});
    return findings;
}

void Drawing(benchmark::State& state, Worst Findings::*which) {
    static const Findings findings = walk();
    for ([[maybe_unused]] auto iteration : state) state.SetIterationTime((findings.*which).seconds);
    state.SetLabel((findings.*which).screen);
}
BENCHMARK_CAPTURE(Drawing, BusiestScreen, &Findings::drawing)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Drawing, SlowestOpening, &Findings::opening)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapmoor
