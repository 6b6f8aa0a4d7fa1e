/*
 * Finds a canvas point where a touch lands on a given node, by trying a grid of spots on it
 * against the hit test. `reach` relies on the last survey, while `scrollToReach` takes a new one
 * first and after each view it scrolls, working outwards, and puts the contents back if no spot is
 * hit.
 */
#include "drive/reach.h"

namespace tapmoor {
namespace {

/// Where to try, in shares of the object's size from its centre.
constexpr std::array kSpots{0.0F, -0.15F, 0.15F, -0.3F, 0.3F, -0.45F, 0.45F};

const Placement* placementOf(const Touches& touches, const Node& node) {
    const auto found = std::ranges::find(touches.surveyed(), &node, &Placement::node);
    return found == touches.surveyed().end() ? nullptr : &*found;
}

}  // namespace

std::optional<Reach> reach(const Touches& touches, const Node& node) {
    const Placement* placed = placementOf(touches, node);
    if (placed == nullptr || !placed->clip.contains(placed->toCanvas.origin)) return {};
    for (const float down : kSpots) {
        for (const float across : kSpots) {
            // The centre is tried first. On a node 100 wide, 0.15 across is 15 from its centre.
            const Vec2 point = placed->toCanvas(node.size() * Vec2(across, down));
            if (touches.hit(point) == placed) return Reach{point, placed->bounds(), Touches::touchArea(*placed)};
        }
    }
    return {};
}

std::optional<Reach> scrollToReach(Touches& touches, const Node& node) {
    touches.survey();
    if (auto reached = reach(touches, node)) return reached;

    std::vector<std::pair<Node*, Vec3>> moved;
    for (const Node* around = node.parent(); around != nullptr; around = around->parent()) {
        auto* view = around->find<ScrollView>();
        if (view == nullptr || placementOf(touches, node) == nullptr || placementOf(touches, *around) == nullptr)
            continue;
        moved.emplace_back(&view->content(), view->content().position());
        const Vec2 way = placementOf(touches, *around)->toCanvas.origin - placementOf(touches, node)->toCanvas.origin;
        view->scrollBy((way + view->content().lag)[view->axis()]);
        // Placements change with the scroll, and the next view out measures its way from them.
        touches.survey();
    }
    if (auto reached = reach(touches, node)) return reached;
    for (const auto& [content, position] : moved) content->setPosition(position);
    return {};
}

}  // namespace tapmoor
