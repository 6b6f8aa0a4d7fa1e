// Drawing only what changed since the last frame shows what drawing the whole frame would, on every screen.
#include <fmt/core.h>

#include "support/game_test.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

/// An uneven size, so that nothing lands on whole pixels by chance.
constexpr Pixels kWindow{333, 592};
/// A whole frame is drawn to compare with at every this many frames; the frames between are drawn in part.
constexpr int kComparedEvery = 7;

class Redrawing : public GameTest {
protected:
    Redrawing() {
        onEachFrame([this] {
            if (!running()) return;
            ++frames_;
            if (!runtime().renderer().draw(kept_)) ++unchanged_;
            if (frames_ % kComparedEvery == 0) compare();
        });
    }

    void compare() {
        SoftwarePainter whole(kWindow);
        runtime().renderer().drawAfresh(whole);
        ++compared_;
        for (int y = 0; y < kWindow.y; ++y) {
            for (int x = 0; x < kWindow.x; ++x) {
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

}  // namespace
}  // namespace tapmoor
