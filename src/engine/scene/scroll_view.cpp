/*
 * Scrolls content by dragging, by a roll that dies down after release, and by easing towards
 * positions that code sets. Drags and the roll go through scrollBy(), which notes the resulting
 * offset; tickInView() takes any other offset for a move by code and hides the jump in the
 * content's lag. setContent() has to come first, since the rest dereferences the content.
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/controls.h"

namespace tapmoor {
namespace {

constexpr float kSpeedTrackingRate = 30;
constexpr float kFrictionRate = 3.5F;
constexpr float kCatchUpRate = 16;
/// Pixels a second.
constexpr float kSlowestRoll = 20;

}  // namespace

void ScrollView::setContent(Node& content, std::optional<Vec2> range) {
    content_ = &content;
    range_ = range;
}

Vec2 ScrollView::range() const {
    if (range_) return *range_;
    // Content of 900 pixels in a window of 500 has 400 to spare, so it travels 200 pixels either
    // way from the centre.
    const float spare = std::max(0.0F, content_->size()[axis_] - object().size()[axis_]) / 2 / kPixelsPerUnit;
    const float centre = object().position()[axis_];
    return {centre - spare, centre + spare};
}

void ScrollView::scrollBy(float pixels) {
    Vec3 position = content_->position();
    const Vec2 limits = range();
    const float now = position[axis_];
    // The limits stretch to include the present position, so content that code left outside does
    // not snap back. With limits of 0 and 5 and content at 7, it can move between 0 and 7.
    position[axis_] = std::clamp(now + pixels / pixelsPerUnit(), std::min(limits.x, now), std::max(limits.y, now));
    content_->setPosition(position);
    content_->lag = Vec2(0);
    lastOffset_ = content_->anchoredPosition()[axis_];
}

void ScrollView::grab() {
    held_ = true;
    speed_ = 0;
    draggedThisFrame_ = 0;
}

void ScrollView::drag(float pixels) {
    draggedThisFrame_ += pixels;
    scrollBy(pixels);
}

void ScrollView::cameIntoView() {
    speed_ = 0;
    content_->lag = Vec2(0);
    lastOffset_ = content_->anchoredPosition()[axis_];
}

void ScrollView::tickInView(float dt) {
    float& lag = content_->lag[axis_];
    if (const float offset = content_->anchoredPosition()[axis_]; offset != lastOffset_) {
        // A move from 100 to 160 adds -60 to the lag, so the content is still drawn at 100 and
        // then catches up.
        lag += std::exchange(lastOffset_, offset) - offset;
        speed_ = 0;
    }
    // The decay alone would never reach zero, so the last pixel is dropped.
    lag = std::abs(lag) < 1 ? 0 : lag * (1 - settling(kCatchUpRate, dt));

    if (held_ && dt > 0) {
        // Frames without a drag count as speed 0, so a finger that rests before letting go leaves
        // little or no roll.
        speed_ = std::lerp(speed_, std::exchange(draggedThisFrame_, 0) / dt, settling(kSpeedTrackingRate, dt));
    } else if (!held_ && std::abs(speed_) > kSlowestRoll) {
        scrollBy(speed_ * dt);
        speed_ *= 1 - settling(kFrictionRate, dt);
    }
}

}  // namespace tapmoor
