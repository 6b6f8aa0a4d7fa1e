/*
 * Turns the presses, moves and lifts of several fingers into clicks, drags, drops, scrolls and
 * slider moves. survey refreshes a shared list of placements, ordered from bottom to top, and hit
 * looks in it for what takes a point; pointers into the list last only until the next survey. down
 * records what a finger holds, move settles after some travel whether it drags or scrolls, and up
 * ends the hold and may click. The player's Back takes the same path, as a tap on a button that
 * can be reached.
 */
#include "engine/input/touches.h"

#include <glm/geometric.hpp>
#include <limits>
#include <utility>

#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

/// A finger that has moved less than this is still tapping.
constexpr float kTapSlop = 28;
constexpr float kPixelsPerNotch = 180;
constexpr int kEitherAxis = -1;
/// The finger that the player's Back presses with, which no real finger or mouse is numbered as.
constexpr Touches::FingerId kBackFinger = -2;
/// Where to try a finger on a button, in shares of its size from its centre.
constexpr std::array kSpots{0.0F, -0.15F, 0.15F, -0.3F, 0.3F, -0.45F, 0.45F};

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

/// Something that answers a finger by itself.
bool isControl(const Node& node) {
    return node.find<Control>() != nullptr || node.kind == Node::Kind::Scroll || node.dragHandler() != nullptr ||
           node.dropTarget() != nullptr;
}

bool isWithin(const Node& node, const Node& around) {
    for (const Node* above = node.parent(); above != nullptr; above = above->parent()) {
        if (above == &around) return true;
    }
    return false;
}

}  // namespace

const std::vector<Placement>& Touches::survey() {
    placeAll(stage_.root(), PlacedFor::Touching, placements_);
    return placements_;
}

// `assumed` counts as hit wherever the point lies, unless something above it stops the point.
// Otherwise the topmost object that stops the point is taken, and if that is no responding button,
// a button above it whose reach takes in the point may win instead.
const Placement* Touches::hit(Vec2 point, const Node* assumed) const {
    const auto topmost = std::find_if(placements_.rbegin(), placements_.rend(), [&](const Placement& placed) {
        const Node& node = *placed.node;
        const bool stops = node.blocks || node.dragHandler() != nullptr || node.dropTarget() != nullptr;
        return &node == assumed || (stops && placed.covers(point));
    });
    const Placement* found = topmost == placements_.rend() ? nullptr : &*topmost;
    if (found != nullptr && (found->node == assumed || responding<BoundButton>(*found->node) != nullptr)) return found;

    // Only buttons drawn above what the point hit can reach over it, and over a control (a slider, a field, a list,
    // something dragged or dropped on) only those within it.
    const Node* control = found != nullptr && isControl(*found->node) ? found->node : nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    // base() is the place just after the object hit, so only what is drawn later is tried; with
    // nothing hit, it is the whole list.
    for (auto above = topmost.base(); above != placements_.end(); ++above) {
        const Placement& placed = *above;
        if (placed.node->reach <= 0 || responding<BoundButton>(*placed.node) == nullptr) continue;
        if (control != nullptr && !isWithin(*placed.node, *control)) continue;
        if (!placed.clip.contains(point) || placed.toCanvas.flat() || !touchArea(placed).contains(point)) continue;
        const Rect picture = placed.bounds();
        const float distance = glm::length(glm::max(glm::max(picture.min - point, point - picture.max), Vec2(0)));
        // Of two as near, the one on top.
        if (distance <= nearest) {
            nearest = distance;
            found = &placed;
        }
    }
    return found;
}

Rect Touches::touchArea(const Placement& placed) {
    const Rect picture = placed.bounds();
    // Each axis grows to the reach by itself and never shrinks: a picture of 40 by 120 with a
    // reach of 88 gets 88 by 120.
    const Vec2 half = glm::max(picture.size(), Vec2(placed.node->reach)) / 2.0F;
    return {picture.centre() - half, picture.centre() + half};
}

std::optional<std::pair<const Placement*, Vec2>> Touches::backButton() {
    survey();
    // Nothing under the topmost object that covers the whole window can be reached.
    const auto cover = std::find_if(placements_.rbegin(), placements_.rend(),
                                    [](const Placement& placed) { return placed.node->bleeds && placed.node->blocks; });
    const auto end = cover == placements_.rend() ? cover : std::next(cover);
    for (auto placed = placements_.rbegin(); placed != end; ++placed) {
        if (!placed->node->back || responding<BoundButton>(*placed->node) == nullptr) continue;
        for (const float down : kSpots) {
            for (const float across : kSpots) {
                const Vec2 point = placed->toCanvas(placed->node->size() * Vec2(across, down));
                // hit must return this very button, so a spot under something else doesn't count.
                // Trying 7 by 7 spots, the centre first, can still find a button that is partly
                // covered.
                if (placed->clip.contains(point) && hit(point) == &*placed) return std::pair{&*placed, point};
            }
        }
    }
    return {};
}

Touches::Back Touches::back() {
    if (const auto button = backButton()) {
        // From here only the point is used: down surveys again, which refills the list that the
        // placement points into.
        const Vec2 point = button->second;
        down(kBackFinger, point);
        up(kBackFinger, point);
        return Back::Pressed;
    }
    const auto cover = std::find_if(placements_.rbegin(), placements_.rend(),
                                    [](const Placement& placed) { return placed.node->bleeds && placed.node->blocks; });
    // The nearest panel decides, starting from the cover itself; without a cover or a panel, Back
    // does nothing.
    for (const Node* node = cover == placements_.rend() ? nullptr : cover->node; node != nullptr;
         node = node->parent()) {
        if (node->kind == Node::Kind::Panel) return node->backLeaves ? Back::Leaves : Back::Nothing;
    }
    return Back::Nothing;
}

void Touches::down(FingerId id, Vec2 point) {
    auto found = fingers_.find(id);
    if (found == fingers_.end() && spare_.empty()) {
        found = fingers_.try_emplace(id).first;
    } else if (found == fingers_.end()) {
        // The map node of a finger lifted earlier is used again, so that this press needn't
        // allocate one.
        spare_.key() = id;
        spare_.mapped() = {};
        found = fingers_.insert(std::move(spare_)).position;
    }
    Finger& finger = found->second;
    // A second press without a lift between gives back the old hold first; merely overwritten, it
    // would leave the button's count of fingers too high.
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
        // Kept from the press, so that later moves reach the slider's own coordinates without
        // another survey.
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
    // On the first move past the slop, `last` is still the start, so no way is lost: after stops
    // at 10 and 30, the first delta is 30.
    const Vec2 delta = point - std::exchange(finger.last, point);
    if (finger.dragging) guarded("drag", [&] { finger.touched->dragHandler()->dragMoved(delta); });
    if (finger.scrolling != nullptr) finger.scrolling->drag(delta[finger.scrolling->axis()]);
}

void Touches::beginTravel(Finger& finger, Vec2 point) {
    finger.travelled = true;
    // The search includes this finger too, so its own `dragging` must not be set before it.
    const bool heldByAnother = compat::ranges::any_of(
        fingers_, [&](const auto& other) { return other.second.dragging && other.second.touched == finger.touched; });
    if (finger.touched->dragHandler() != nullptr && !heldByAnother) {
        finger.dragging = true;
        guarded("drag begin", [&] { finger.touched->dragHandler()->dragBegan(); });
    } else {
        const Vec2 way = glm::abs(point - finger.start);
        // Going 30 across and 10 down looks for a list of axis 0 first, then for one of either
        // axis.
        finger.scrolling = scrollViewAround(finger.touched, way.x > way.y ? 0 : 1);
        if (finger.scrolling == nullptr) finger.scrolling = scrollViewAround(finger.touched, kEitherAxis);
        // With nothing to scroll, the button stays held, and a lift over it still clicks.
        if (finger.scrolling == nullptr) return;
        finger.scrolling->grab();
    }
    // A drag or scroll takes the tap away. The pointer is cleared so that letGo doesn't count the
    // finger off twice.
    if (finger.button != nullptr) --std::exchange(finger.button, nullptr)->fingers;
}

void Touches::up(FingerId id, Vec2 point) {
    // The lift may be further on than the last move, so travel, drag and slider are brought up to
    // its point first.
    move(id, point);
    auto lifted = fingers_.extract(id);
    if (lifted.empty()) return;
    Finger& finger = lifted.mapped();

    survey();
    // Before letGo, so that the target gets the object before the drag is told of its end.
    if (finger.dragging) drop(finger, point);
    // A button may shrink from under a finger that has stayed still; only something on top of it takes the tap away.
    const Placement* under = hit(point, finger.travelled ? nullptr : finger.touched);
    BoundButton* clicked = under != nullptr && under->node == finger.touched ? finger.button : nullptr;
    letGo(finger);
    const bool answered = finger.answered;
    spare_ = std::move(lifted);
    // Runs last, when the finger holds nothing and is out of the map. The button may have stopped
    // responding while it was held, so it is asked again.
    if (clicked != nullptr && clicked->responds()) clicked->click(answered);
}

void Touches::drop(const Finger& finger, Vec2 point) {
    const Placement* under = hit(point);
    // The nearest drop target, from the object hit outwards, gets the drop; those further out are
    // not told.
    for (Node* node = under == nullptr ? nullptr : under->node; node != nullptr; node = node->parent()) {
        if (node->dropTarget() == nullptr) continue;
        guarded("drop", [&] { node->dropTarget()->dropped(*finger.touched); });
        return;
    }
}

// Leaves the fields set, so it may run only once for a hold: callers overwrite or discard the
// finger afterwards.
void Touches::letGo(Finger& finger) {
    if (finger.button != nullptr) --finger.button->fingers;
    if (finger.scrolling != nullptr) finger.scrolling->release();
    if (finger.dragging) guarded("drag end", [&] { finger.touched->dragHandler()->dragEnded(); });
}

void Touches::cancelAll() {
    // The map is emptied first, so that what runs at a drag's end finds none of these fingers in
    // it. Nothing is clicked or dropped.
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
