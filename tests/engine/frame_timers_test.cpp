/*
 * Steps timers by hand through advance and records what runs, to pin down the order of callbacks
 * and what becomes of those armed while others run.
 */
#include "engine/frame_timers.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace tapmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FrameTimers, RunInTheOrderTheyFallDueAndWhatTheyArmWaitsForALaterFrame) {
    FrameTimers timers;
    std::vector<std::string> ran;
    const auto note = [&](const std::string& what) { return [&ran, what] { ran.push_back(what); }; };
    timers.after(2, note("late"));
    timers.after(1, note("first of two"));
    timers.after(1, [&] {
        ran.emplace_back("second of two");
        // Both are already due, yet wait for the next advance; the one due earlier then goes
        // first, though armed second.
        timers.after(0, note("armed at once"));
        timers.after(-1, note("armed in the past"));
    });

    timers.advance(0.5F);
    EXPECT_THAT(ran, IsEmpty());
    timers.advance(0.5F);
    EXPECT_THAT(ran, ElementsAre("first of two", "second of two"));
    ran.clear();
    timers.advance(0);
    EXPECT_THAT(ran, ElementsAre("armed in the past", "armed at once"));
    ran.clear();
    timers.advance(1);
    EXPECT_THAT(ran, ElementsAre("late"));
}

TEST(FrameTimers, ARoutineThatArmsItselfAgainKeepsItsPeriod) {
    FrameTimers timers;
    std::vector<int> frames;
    int frame = 0;
    std::function<void()> refresh = [&] {
        frames.push_back(frame);
        // Armed from within its own run at 3, it falls due at 6 and then 9; 12 lies past the last
        // frame.
        timers.after(3, refresh);
    };
    timers.after(3, refresh);
    for (frame = 1; frame <= 10; ++frame) timers.advance(1);
    EXPECT_THAT(frames, ElementsAre(3, 6, 9));
}

}  // namespace
}  // namespace tapmoor
