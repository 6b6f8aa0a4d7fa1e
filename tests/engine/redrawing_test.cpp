// Drawing only what changed since the last frame shows what drawing the whole frame would, on every screen.
#include <fmt/core.h>

#include "support/game_test.h"
#include "support/saves.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

/// Uneven sizes, so that nothing lands on whole pixels or whole tiles by chance.
constexpr Pixels kWindow{333, 592};
constexpr Pixels kLargerWindow{611, 1087};

class Redrawing : public GameTest {
protected:
    Redrawing() {
        onEachFrame([this] {
            if (!running()) return;
            ++frames_;
            if (!runtime().renderer().draw(kept_)) ++unchanged_;
            if (frames_ % comparedEvery_ == 0) compare();
        });
    }

    /// A whole frame is drawn to compare with at every that many frames; the frames between are drawn in part.
    void compareEvery(int frames, Pixels window = kWindow) {
        comparedEvery_ = frames;
        kept_ = SoftwarePainter(window);
    }

    void compare() {
        const Pixels window = kept_.size();
        SoftwarePainter whole(window);
        runtime().renderer().drawAfresh(whole);
        ++compared_;
        for (int y = 0; y < window.y; ++y) {
            for (int x = 0; x < window.x; ++x) {
                const std::uint32_t drawn = kept_.picture().row(y)[x];
                const std::uint32_t wanted = whole.picture().row(y)[x];
                if (drawn == wanted) continue;
                ADD_FAILURE() << fmt::format("frame {} on {}: ({}, {}) is {:08x}, not {:08x}", frames_, screen_, x, y,
                                             drawn, wanted);
                return;
            }
        }
    }

    SoftwarePainter kept_{kWindow};
    int comparedEvery_ = 7;
    std::string screen_ = "the first";
    int frames_ = 0;
    int compared_ = 0;
    int unchanged_ = 0;
};

TEST_F(Redrawing, ShowsWhatAWholeRedrawShowsOnEveryScreenWhileTappingAndInADuel) {
    takeTheTour(*this, [&](const std::string& screen) { screen_ = screen; });
    screen_ = "the box, tapped";
    for (int tap = 0; tap < 30; ++tap) {
        pressWhenReady(*this, "clickBox.boxClicked");
        frames(6);
    }
    screen_ = "a duel";
    for (const char* handler : {"CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked", "clickBox.selectDunro",
                                "CanvasManager.clickExtremeBoss"}) {
        pressWhenReady(*this, handler);
    }
    frames(600);

    EXPECT_GT(compared_, 1000);
    // Screens that stand still cost nothing.
    EXPECT_GT(unchanged_, 0);
}

// Larger, the flare's rays and the box's opaque middle span many tiles, which are told apart one by one: where the
// turning rays are clear, and where the box, at rest or squashed by a tap, hides what lies under it.
TEST_F(Redrawing, ShowsWhatAWholeRedrawShowsFrameByFrameOnTheStartScreenAtALargerSize) {
    compareEvery(2, kLargerWindow);
    saveEverything(prefs());
    start();
    screen_ = "the start screen";
    frames(200);
    screen_ = "the box, tapped";
    for (int tap = 0; tap < 16; ++tap) {
        press("clickBox.boxClicked");
        frames(6);
    }
    EXPECT_GT(compared_, 100);
}

}  // namespace
}  // namespace tapmoor
