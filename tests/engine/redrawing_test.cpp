// Drawing only what changed since the last frame shows what drawing the whole frame would, on every screen.
#include <fmt/core.h>

#include <set>

#include "engine/web/canvas_band.h"
#include "support/game_test.h"
#include "support/kernels.h"
#include "support/saves.h"
#include "support/tour.h"

namespace tapmoor {
namespace {

/// Uneven sizes, so that nothing lands on whole pixels or whole tiles by chance.
constexpr Pixels kWindow{333, 592};
constexpr Pixels kLargerWindow{611, 1087};

/// A page's canvas, which a band painter hands each area to as it is drawn: red, green, blue and alpha bytes.
class Canvas {
public:
    explicit Canvas(Pixels size) : size_(size), pixels_(static_cast<std::size_t>(size.x) * size.y, 0) {}

    /// Of the band, whose rows are `width` apart, the `extent` from column `at.x` of its first rows goes to `at`.
    void put(const std::uint32_t* band, int width, int rows, Pixels at, Pixels extent) {
        bands.insert({band, {width, rows}});
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x + extent.x <= std::min(size_.x, width) &&
                    at.y + extent.y <= size_.y && extent.y <= rows);
        for (int y = 0; y < extent.y; ++y) {
            std::copy_n(band + static_cast<std::ptrdiff_t>(y) * width + at.x, extent.x,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(at.y + y) * size_.x + at.x);
        }
    }

    /// In the picture's order, 0xAARRGGBB.
    std::uint32_t at(int x, int y) const {
        return redAndBlueSwapped(pixels_[static_cast<std::size_t>(y) * size_.x + x]);
    }

    /// Every band that was handed on: the page keeps one image over it, so it must always be the same.
    std::set<std::pair<const std::uint32_t*, std::pair<int, int>>> bands;

private:
    Pixels size_;
    std::vector<std::uint32_t> pixels_;
};

class Redrawing : public GameTest {
protected:
    Redrawing() {
        onEachFrame([this] {
            if (!running()) return;
            ++frames_;
            if (!runtime().renderer().draw(banded_ ? static_cast<Painter&>(*banded_) : kept_)) ++unchanged_;
            if (frames_ % comparedEvery_ == 0) compare();
        });
    }

    void SetUp() override { SKIP_WHERE_THE_KERNELS_CANNOT_RUN(); }

    /// A whole frame is drawn to compare with at every that many frames; the frames between are drawn in part.
    void compareEvery(int frames, Pixels window = kWindow) {
        comparedEvery_ = frames;
        kept_ = SoftwarePainter(window);
    }

    /// Each area is drawn in a band of that many rows, and goes on a canvas as a page's does.
    void drawInBands(Pixels window, int rows) {
        kept_ = SoftwarePainter(window);
        canvas_.emplace(window);
        banded_.emplace(window, rows, [this, rows](std::uint32_t* band, int width, const Rect& area) {
            putOnCanvas(band, width, rows, area,
                        [this](const std::uint32_t* pixels, int across, int down, Pixels at, Pixels extent) {
                            canvas_->put(pixels, across, down, at, extent);
                        });
        });
    }

    /// A returning player's start screen, left alone for `still` frames, then its box tapped `taps` times.
    void tapTheBox(int still, int taps) {
        saveEverything(prefs());
        start();
        screen_ = "the start screen";
        frames(still);
        screen_ = "the box, tapped";
        for (int tap = 0; tap < taps; ++tap) {
            press("clickBox.boxClicked");
            frames(6);
        }
    }

    void compare() {
        const Pixels window = kept_.size();
        SoftwarePainter whole(window);
        runtime().renderer().drawAfresh(whole);
        ++compared_;
        for (int y = 0; y < window.y; ++y) {
            for (int x = 0; x < window.x; ++x) {
                const std::uint32_t drawn = canvas_ ? canvas_->at(x, y) : kept_.picture().row(y)[x];
                const std::uint32_t wanted = whole.picture().row(y)[x];
                if (drawn == wanted) continue;
                ADD_FAILURE() << fmt::format("frame {} on {}: ({}, {}) is {:08x}, not {:08x}", frames_, screen_, x, y,
                                             drawn, wanted);
                return;
            }
        }
    }

    SoftwarePainter kept_{kWindow};
    std::optional<BandPainter> banded_;
    std::optional<Canvas> canvas_;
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
    tapTheBox(200, 16);
    EXPECT_GT(compared_, 100);
}

// A page draws each area in a band of rows that goes on its canvas at once, rather than keep a picture of its own:
// bands of an uneven height, and areas cut across them, make the same picture.
TEST_F(Redrawing, ShowsWhatAWholeRedrawShowsWhenEachAreaGoesOnACanvasAsItIsDrawn) {
    comparedEvery_ = 3;
    drawInBands(kLargerWindow, 45);
    tapTheBox(60, 8);
    press("CanvasManager.upgradesClicked");
    screen_ = "the upgrades";
    frames(40);
    EXPECT_GT(compared_, 40);
    EXPECT_EQ(canvas_->bands.size(), 1U);
}

}  // namespace
}  // namespace tapmoor
