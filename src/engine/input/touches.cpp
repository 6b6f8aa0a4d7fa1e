#include "engine/input/touches.h"

#include <glm/geometric.hpp>
#include <utility>

#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

/// A finger that has moved less than this is still tapping.
constexpr float kTapSlop = 28;
constexpr float kPixelsPerNotch = 180;
constexpr int kEitherAxis = -1;

ScrollView* scrollViewAround(const Node* node, int axis) {
    for (; node != nullptr; node = node->parent()) {
        auto* view = node->find<ScrollView>();
        if (view != nullptr && (axis == kEitherAxis || view->axis() == axis)) return view;
    }
    return nullptr;
}

template <class Kind>
Kind* responding(const Node& node) {
    auto* control = node.find<Kind>();
    return control != nullptr && control->responds() ? control : nullptr;
}

}  // namespace

const std::vector<Placement>& Touches::survey() {
    placeAll(stage_.root(), PlacedFor::Touching, placements_);
    return placements_;
}

const Placement* Touches::hit(Vec2 point, const Node* assumed) const {
    const auto topmost = std::find_if(placements_.rbegin(), placements_.rend(), [&](const Placement& placed) {
        const Node& node = *placed.node;
        const bool stops = node.blocks || node.dragHandler() != nullptr || node.dropTarget() != nullptr;
        return &node == assumed || (stops && placed.covers(point));
    });
    return topmost == placements_.rend() ? nullptr : &*topmost;
}

void Touches::down(FingerId id, Vec2 point) {
    auto found = fingers_.find(id);
    if (found == fingers_.end() && spare_.empty()) {
        found = fingers_.try_emplace(id).first;
    } else if (found == fingers_.end()) {
        spare_.key() = id;
        spare_.mapped() = {};
        found = fingers_.insert(std::move(spare_)).position;
    }
    Finger& finger = found->second;
    letGo(finger);
    finger = {.start = point, .last = point};
    stage_.dropFocus();
    survey();
    const Placement* placed = hit(point);
    if (placed == nullptr) return;

    Node& node = *placed->node;
    finger.touched = &node;
    if (auto* view = scrollViewAround(&node, kEitherAxis)) {
        view->grab();  // a touch stops a rolling list
        view->release();
    }
    if (auto* field = responding<TextField>(node)) field->takeFocus();
    finger.button = responding<BoundButton>(node);
    if (finger.button != nullptr) {
        ++finger.button->fingers;
        // A touch that may yet become a scroll waits to be a tap before it sounds.
        finger.answered = scrollViewAround(&node, kEitherAxis) == nullptr;
        if (finger.answered) finger.button->answer();
    }
    finger.slider = responding<BarSlider>(node);
    if (finger.slider != nullptr) {
        finger.toSlider = placed->toCanvas.inverse();
        finger.slider->slideTo(finger.toSlider(point).x);
    }
}

void Touches::move(FingerId id, Vec2 point) {
    const auto found = fingers_.find(id);
    if (found == fingers_.end() || found->second.touched == nullptr) return;
    Finger& finger = found->second;
    if (finger.slider != nullptr) {
        finger.slider->slideTo(finger.toSlider(point).x);
        return;
    }
    if (!finger.travelled) {
        if (glm::distance(point, finger.start) < kTapSlop) return;
        beginTravel(finger, point);
    }
    const Vec2 delta = point - std::exchange(finger.last, point);
    if (finger.dragging) guarded("drag", [&] { finger.touched->dragHandler()->dragMoved(delta); });
    if (finger.scrolling != nullptr) finger.scrolling->drag(delta[finger.scrolling->axis()]);
}

void Touches::beginTravel(Finger& finger, Vec2 point) {
    finger.travelled = true;
    const bool heldByAnother = compat::ranges::any_of(
        fingers_, [&](const auto& other) { return other.second.dragging && other.second.touched == finger.touched; });
    if (finger.touched->dragHandler() != nullptr && !heldByAnother) {
        finger.dragging = true;
        guarded("drag begin", [&] { finger.touched->dragHandler()->dragBegan(); });
    } else {
        const Vec2 way = glm::abs(point - finger.start);
        finger.scrolling = scrollViewAround(finger.touched, way.x > way.y ? 0 : 1);
        if (finger.scrolling == nullptr) finger.scrolling = scrollViewAround(finger.touched, kEitherAxis);
        if (finger.scrolling == nullptr) return;
        finger.scrolling->grab();
    }
    if (finger.button != nullptr) --std::exchange(finger.button, nullptr)->fingers;
}

void Touches::up(FingerId id, Vec2 point) {
    move(id, point);
    auto lifted = fingers_.extract(id);
    if (lifted.empty()) return;
    Finger& finger = lifted.mapped();

    survey();
    if (finger.dragging) drop(finger, point);
    // A button may shrink from under a finger that has stayed still; only something on top of it takes the tap away.
    const Placement* under = hit(point, finger.travelled ? nullptr : finger.touched);
    BoundButton* clicked = under != nullptr && under->node == finger.touched ? finger.button : nullptr;
    letGo(finger);
    const bool answered = finger.answered;
    spare_ = std::move(lifted);
    if (clicked != nullptr && clicked->responds()) clicked->click(answered);
}

void Touches::drop(const Finger& finger, Vec2 point) {
    const Placement* under = hit(point);
    for (Node* node = under == nullptr ? nullptr : under->node; node != nullptr; node = node->parent()) {
        if (node->dropTarget() == nullptr) continue;
        guarded("drop", [&] { node->dropTarget()->dropped(*finger.touched); });
        return;
    }
}

void Touches::letGo(Finger& finger) {
    if (finger.button != nullptr) --finger.button->fingers;
    if (finger.scrolling != nullptr) finger.scrolling->release();
    if (finger.dragging) guarded("drag end", [&] { finger.touched->dragHandler()->dragEnded(); });
}

void Touches::cancelAll() {
    for (auto& [id, finger] : std::exchange(fingers_, {})) letGo(finger);
}

void Touches::wheel(Vec2 point, float notches) {
    survey();
    const Placement* under = hit(point);
    if (auto* view = scrollViewAround(under == nullptr ? nullptr : under->node, kEitherAxis)) {
        view->scrollBy(notches * kPixelsPerNotch);
    }
}

}  // namespace tapmoor
