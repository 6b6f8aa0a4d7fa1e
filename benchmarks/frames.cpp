// The cost of all that the frame loop runs but drawing, save bursts included: web replies, timers, the game's steps
// and the animations. A steady frame allocates nothing, so a frame that does is reported as an error.
//
// Every allocation of the main thread is counted, from C++ and from the C libraries alike, since the program takes
// the place of malloc. To see where a frame allocates, run a case under a debugger with a breakpoint on
// tapmoor::allocatedInFrame.
#include <fmt/core.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "services/local_services.h"
#include "session.h"
#include "support/loopback_server.h"

// The C library's own allocator, which the functions below pass everything on to. Its names are reserved, being its.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace tapmoor {
namespace {

// Only the main thread runs frames; the writer of the preferences and the web's resolver run beside it.
thread_local bool measuring = false;
thread_local std::size_t allocations = 0;

}  // namespace

[[gnu::noinline]] void allocatedInFrame() {
    ++allocations;
    asm volatile("");  // kept as a place to break on
}

namespace {

void count() {
    if (measuring) allocatedInFrame();
}

}  // namespace
}  // namespace tapmoor

extern "C" {

void* malloc(std::size_t size) {
    tapmoor::count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    tapmoor::count();
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    tapmoor::count();
    return __libc_realloc(memory, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    tapmoor::count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    tapmoor::count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    tapmoor::count();
    void* const block = __libc_memalign(alignment, size);
    if (block == nullptr) return ENOMEM;
    *memory = block;
    return 0;
}
void free(void* memory) {
    __libc_free(memory);
}
}

namespace tapmoor {
namespace {

constexpr float kFrame = HeadlessPlayer::kFrameSeconds;
/// 20 minutes of play: longer than any of the game's periods (the board's refresh, a ticket, a boss's cooldown).
constexpr int kFrames = 72'000;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// What reading both clocks around a frame costs by itself, taken off each frame's processor time.
double clockReadingSeconds() {
    constexpr int kReadings = 1'000;
    double least = 1;
    for (int reading = 0; reading < kReadings; ++reading) {
        const double before = threadSeconds();
        static_cast<void>(secondsFor([] {}));
        least = std::min(least, threadSeconds() - before);
    }
    return least;
}

struct Counts {
    int allocatingFrames = 0;
    std::size_t allocations = 0;
};

enum class Allocating { IsAnError, IsCounted };

/// Each iteration delivers the frame's input, as the loop does, then runs the frame.
template <class BetweenFrames, class Input = void (*)()>
Counts timeLogic(
    benchmark::State& state, HeadlessPlayer& player, BetweenFrames&& betweenFrames,
    Allocating allocating = Allocating::IsAnError, Input&& input = [] {}) {
    Counts counts;
    double seconds = 0;
    double cpuSeconds = 0;
    const double clockReading = clockReadingSeconds();
    for ([[maybe_unused]] auto iteration : state) {
        betweenFrames();
        player.moveClock(kFrame);
        allocations = 0;
        measuring = true;
        const double cpuBefore = threadSeconds();
        const double taken = secondsFor([&] {
            input();
            player.runtime().frame(kFrame);
        });
        cpuSeconds += threadSeconds() - cpuBefore - clockReading;
        measuring = false;
        state.SetIterationTime(taken);
        seconds += taken;
        counts.allocatingFrames += allocations > 0 ? 1 : 0;
        counts.allocations += allocations;
    }
    const auto perFrame = [&](double total) { return total / static_cast<double>(state.iterations()) * 1e6; };
    // Beside the time by the clock, which a busy machine stretches, the processor time of the frames alone.
    state.counters["cpu_us_a_frame"] = perFrame(cpuSeconds);
    state.counters["frames_that_allocate"] = counts.allocatingFrames;
    state.counters["allocations"] = static_cast<double>(counts.allocations);
    if (counts.allocations > 0 && allocating == Allocating::IsAnError) {
        const std::string error = fmt::format(
            "{} of {} frames allocated, {} times in all ({:.1f} us a frame, {:.1f} us of processor time)",
            counts.allocatingFrames, state.iterations(), counts.allocations, perFrame(seconds), perFrame(cpuSeconds));
        state.SkipWithError(error.c_str());
    }
    return counts;
}

void IdleFrameLogic(benchmark::State& state) {
    Session session({540, 960}, false);
    session.startRich();
    timeLogic(state, session.player, [] {});
}
BENCHMARK(IdleFrameLogic)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void DuelFrameLogic(benchmark::State& state) {
    Session session({540, 960}, false);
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
    // The next button shows once a side has fallen.
    if (HeadlessPlayer::visible(player.reference("CanvasManager.nextButton"))) {
        state.SkipWithError("the duel was over before the frames were");
    }
}
BENCHMARK(DuelFrameLogic)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

/// Ten taps a second on the box, through the engine's own touch handling, with a rest of a few seconds each minute
/// so that the taps keep paying as they would for a player. A tap is an event, and what it needs may still grow once
/// in a while (the survey of what a finger can touch, when more shows than ever before), so allocations are counted
/// here, not taken for an error.
void TapFrameLogic(benchmark::State& state) {
    constexpr int kFramesATap = 6;
    constexpr int kTappingFrames = 60 * 60;
    constexpr int kRestingFrames = 4 * 60;
    constexpr int kWarmingFrames = 10 * 60;
    Session session({540, 960}, false);
    HeadlessPlayer& player = session.player;
    session.startRich();
    std::optional<Vec2> box;
    for (const auto& button : player.buttons()) {
        const bool onTheBox = std::ranges::find(button.handlers, "clickBox.boxClicked") != button.handlers.end();
        if (onTheBox) box = button.reach.point;
    }
    if (!box) return state.SkipWithError("no finger reaches the box");
    Touches& touches = player.runtime().touches();
    int frame = 0;
    int taps = 0;
    const auto tapWhenDue = [&] {
        const int inCycle = frame++ % (kTappingFrames + kRestingFrames);
        if (inCycle >= kTappingFrames || inCycle % kFramesATap != 0) return;
        touches.down(0, *box);
        touches.up(0, *box);
        ++taps;
    };
    // The first taps make room once for what taps need: the finger, the coins in the air, the survey of the screen.
    for (int warming = 0; warming < kWarmingFrames; ++warming) {
        tapWhenDue();
        player.moveClock(kFrame);
        player.runtime().frame(kFrame);
    }
    taps = 0;
    timeLogic(
        state, player, [] {}, Allocating::IsCounted, tapWhenDue);
    state.counters["taps"] = taps;
}
BENCHMARK(TapFrameLogic)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

/// With every service at hand on this machine: the frames that take replies, and the timed routines that send the
/// next requests, show what a request costs. The steady round of requests (the country records each second, board A
/// each half minute) allocates nothing on this thread; the transfers themselves run on a thread of their own. What
/// happens once after the start (finding the country, its flag, the first uploads of the scores) is let pass before
/// the frames are counted. Frames run faster than the replies come, so the requests are fewer than in a game played
/// in real time.
void OnlineFrameLogic(benchmark::State& state) {
    constexpr int kWarmingSeconds = 40;
    constexpr int kFramesASecond = 60;
    const ScratchFolder folder;
    LocalServices services(folder / "services", Country{"PL", "Poland"}, {});
    LoopbackServer server([&](const HttpRequest& request) { return services.answer(request); });
    Session session({540, 960}, false);
    HeadlessPlayer& player = session.player;
    player.settings() = services.settings(server.origin());
    session.startRich();
    player.settle();
    // Each second's requests are answered before the next second, as they would be in a game played in real time.
    for (int second = 0; second < kWarmingSeconds; ++second) {
        for (int frame = 0; frame < kFramesASecond; ++frame) {
            player.moveClock(kFrame);
            player.runtime().frame(kFrame);
        }
        player.settle();
    }
    const std::uint64_t sentBefore = player.runtime().web().requestsSent();
    const Counts counts = timeLogic(state, player, [] {});
    const auto sent = static_cast<double>(player.runtime().web().requestsSent() - sentBefore);
    state.counters["requests"] = sent;
    state.counters["allocations_a_request"] = sent > 0 ? static_cast<double>(counts.allocations) / sent : 0;
}
BENCHMARK(OnlineFrameLogic)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapmoor
