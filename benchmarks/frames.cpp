// The cost of all that the frame loop runs but drawing, save bursts included: web replies, timers, the game's steps
// and the animations.
#include <cstdlib>
#include <new>

#include "session.h"

namespace {

thread_local std::size_t allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace tapmoor {
namespace {

constexpr float kFrame = HeadlessPlayer::kFrameSeconds;

/// Also tells the share of frames that allocate.
template <class BetweenFrames>
void timeLogic(benchmark::State& state, HeadlessPlayer& player, BetweenFrames&& betweenFrames) {
    double allocating = 0;
    for ([[maybe_unused]] auto iteration : state) {
        betweenFrames();
        player.moveClock(kFrame);
        const std::size_t before = allocations;
        state.SetIterationTime(secondsFor([&] { player.runtime().frame(kFrame); }));
        allocating += allocations != before ? 1 : 0;
    }
    state.counters["frames_that_allocate"] = allocating;
}

void IdleFrameLogic(benchmark::State& state) {
    Session session;
    session.startRich();
    timeLogic(state, session.player, [] {});
}
BENCHMARK(IdleFrameLogic)->UseManualTime()->Iterations(30'000)->Unit(benchmark::kMicrosecond);

void DuelFrameLogic(benchmark::State& state) {
    Session session;
    HeadlessPlayer& player = session.player;
    session.startRich();
    for (const char* handler : {"CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked", "clickBox.selectDunro",
                                "CanvasManager.clickExtremeBoss"}) {
        pressWhenReady(player, handler);
    }
    const References scene(player.runtime().stage(), "clickBox");
    const std::array bars{&scene.slider("hpSkirmer"), &scene.slider("hpMiddleRobot")};
    timeLogic(state, player, [&] {
        for (Slider* bar : bars) bar->setValue(bar->maximum());  // so that the duel never ends
    });
}
BENCHMARK(DuelFrameLogic)->UseManualTime()->Iterations(30'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapmoor
