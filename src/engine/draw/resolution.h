// How much of the screen's resolution a picture drawn on the processor is drawn at, while frames run long.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tapmoor {

/// A slow phone whose browser draws without a GPU would drop frames at the screen's full resolution. So its share of
/// that resolution, across and down, falls while frames come late and the drawing is much of them, and rises a step
/// once the drawing, grown to the next step, would have taken little of a frame for a while. It
/// never falls below half. Each change redraws the whole screen, and its bitmaps at their new size, so the frames just
/// after one are not counted.
class Resolution {
public:
    static constexpr double kLowest = 0.5;
    static constexpr double kStep = 0.8;

    /// Notes a frame that began `interval` ms after the last, of which `drawing` ms went to drawing; true if the share
    /// changed.
    bool note(double interval, double drawing) {
        const std::size_t slot = counted_ % kFrames;
        late_[slot] = interval > kLate;
        drawing_[slot] = drawing;
        if (++counted_ < kSettling) return false;
        std::size_t late = 0;
        double drawn = 0;
        for (std::size_t index = 0; index < kFrames; ++index) {
            late += late_[index] ? 1 : 0;
            drawn += drawing_[index];
        }
        drawn /= kFrames;
        // As far as the drawing asks at once, since each change costs a long frame: to what would draw in the time
        // between the two bounds.
        if (late >= kLateToFall && drawn >= kFallingDrawing && share_ > kLowest) {
            return change(std::max(kLowest, share_ * std::min(kStep, std::sqrt(kAimedDrawing / drawn))));
        }
        // Drawing takes about as long as its pixels' count says. Frames that come late while the drawing is little of
        // them are late for other reasons, which more pixels would not change.
        const bool fits = drawn / (kStep * kStep) < kRisingDrawing;
        calm_ = fits ? calm_ + 1 : 0;
        if (calm_ >= kCalmToRise && share_ < 1) {
            return change(std::min(1.0, share_ / kStep));
        }
        return false;
    }

    double share() const { return share_; }

private:
    /// A frame at 60 a second comes 16.7 ms after the last; one that missed its moment, 33.
    static constexpr double kLate = 25;
    static constexpr std::size_t kFrames = 30;
    static constexpr std::size_t kLateToFall = 3;
    /// Of a frame's 16.7 ms: dropping pixels helps where drawing takes a third of it, and a share that took less
    /// than a quarter at the next step is raised; so that the share isn't raised straight back.
    static constexpr double kFallingDrawing = 5.5;
    static constexpr double kRisingDrawing = 4;
    static constexpr double kAimedDrawing = 4.5;
    /// Frames not counted after a change; frames one after the other whose drawing would fit a step up, before the
    /// share may rise.
    static constexpr std::size_t kSettling = kFrames + 10;
    static constexpr std::size_t kCalmToRise = 180;

    bool change(double share) {
        share_ = share;
        counted_ = 0;
        calm_ = 0;
        late_.fill(false);
        drawing_.fill(0);
        return true;
    }

    double share_ = 1;
    std::size_t counted_ = 0;
    std::size_t calm_ = 0;
    std::array<bool, kFrames> late_{};
    std::array<double, kFrames> drawing_{};
};

}  // namespace tapmoor
