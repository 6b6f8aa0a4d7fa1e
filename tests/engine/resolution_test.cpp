#include "engine/draw/resolution.h"

#include <gtest/gtest.h>

namespace tapmoor {
namespace {

constexpr double kOnTime = 1000.0 / 60;
constexpr double kLate = 2 * kOnTime;

/// The share after that many frames alike, drawing taking as long as its pixels' count says at each share.
double after(Resolution& resolution, int frames, double interval, double drawingAtWhole) {
    for (int frame = 0; frame < frames; ++frame) {
        resolution.note(interval, drawingAtWhole * resolution.share() * resolution.share());
    }
    return resolution.share();
}

TEST(Resolution, FallsWhileFramesComeLateFromDrawingAndRisesAStepAtATimeOnceTheyWouldFitAgain) {
    Resolution resolution;
    EXPECT_EQ(after(resolution, 1000, kOnTime, 3), 1) << "frames on time";
    EXPECT_EQ(after(resolution, 1000, kLate, 1), 1) << "late frames whose drawing is little of them";

    // A busy screen, two frames out of three late: as far as its drawing asks at once, and never below half.
    Resolution busy;
    EXPECT_EQ(after(busy, 39, kLate, 10), 1) << "before the frames have been counted";
    const double share = after(busy, 1, kLate, 10);
    EXPECT_LT(share, Resolution::kStep);
    EXPECT_GT(share, Resolution::kLowest);
    EXPECT_EQ(after(busy, 1000, kLate, 10), share) << "late still, but now from what the drawing does not take";
    EXPECT_EQ(after(busy, 1000, kLate, 40), Resolution::kLowest);

    // Then, as the screen calms, back a step at a time, each after three seconds, even with frames late for other
    // reasons.
    EXPECT_EQ(after(busy, 170, kOnTime, 2), Resolution::kLowest);
    EXPECT_GT(after(busy, 60, kOnTime, 2), Resolution::kLowest);
    EXPECT_LT(busy.share(), Resolution::kLowest / Resolution::kStep / Resolution::kStep);
    EXPECT_EQ(after(busy, 1000, kLate, 2), 1);

    // Drawing that falls a step because it took a third of a frame would take as much again a step up: it stays.
    Resolution steady;
    EXPECT_DOUBLE_EQ(after(steady, 40, kLate, 6), Resolution::kStep);
    EXPECT_DOUBLE_EQ(after(steady, 2000, kOnTime, 6), Resolution::kStep);
}

}  // namespace
}  // namespace tapmoor
