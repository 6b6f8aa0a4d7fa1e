/*
 * Flattens the node tree into a list by walking it depth first, a parent ahead of its children,
 * and multiplying transforms and tints on the way down. The same walk serves drawing and touching,
 * and the purpose decides which nodes drop out. A node that is turned away takes its whole subtree
 * with it.
 */
#include "engine/scene/placement.h"

#include <glm/gtc/quaternion.hpp>

namespace tapmoor {
namespace {

Transform localTransform(const Node& node, PlacedFor purpose) {
    Transform local = Transform::shift(node.anchoredPosition() + node.pose.shift + node.lag);
    if (node.pose.rotation != 0) local = local * Transform::turn(node.pose.rotation);
    if (node.rotation().w != 1) {
        // Seen from straight ahead; the world has y up, the canvas y down.
        const glm::mat3 axes = glm::mat3_cast(node.rotation());
        // Turning y over on both sides negates just the two mixed terms. A quarter turn about z
        // has axes[0] = (0, 1), which becomes (0, -1), up on the canvas.
        local = local * Transform{{axes[0].x, -axes[0].y}, {-axes[1].x, axes[1].y}};
    }
    // Touches ignore the sinking, so the area that can be hit does not shrink along with the
    // drawing.
    const float sunk = purpose == PlacedFor::Drawing ? node.sunk : 1;
    return local * Transform::scale(Vec2(node.scale()) * node.pose.scale * sunk);
}

void place(Node& node, const Placement& parent, PlacedFor purpose, std::vector<Placement>& placements) {
    if (!node.shown()) return;
    Placement placed{&node, parent.toCanvas * localTransform(node, purpose), parent.tint * node.pose.color,
                     parent.clip};
    placed.tint.a *= node.opacity();
    // Alpha multiplies downwards, so nothing beneath a fully transparent node could show. Touching
    // goes by blocksInput() instead, and an invisible node can still be hit.
    if (purpose == PlacedFor::Drawing ? placed.tint.a <= 0 : !node.blocksInput()) return;

    // A disabled input takes no more text, but keeps showing what it has.
    if (node.face == nullptr || node.face->enabled() || node.kind == Node::Kind::Input) {
        // Drops everything placed so far, ancestors included; a backdrop still fading in, with
        // alpha below 1, drops nothing.
        if (node.opaque && placed.tint.a >= 1) placements.clear();
        placements.push_back(placed);
    }
    // Done after the push, so a node's own bounds clip its children but not its own placement.
    if (node.clips) placed.clip = placed.clip.within(placed.bounds());
    for (Node* child : node.children()) place(*child, placed, purpose, placements);
}

}  // namespace

bool Placement::covers(Vec2 point) const {
    if (node->bleeds) return true;
    // flat() has to be asked before inverse(), as a transform squeezed flat has no inverse.
    return clip.contains(point) && !toCanvas.flat() && Rect::centred(node->size()).contains(toCanvas.inverse()(point));
}

void placeAll(Node& root, PlacedFor purpose, std::vector<Placement>& placements) {
    placements.clear();
    place(root, {nullptr, {}, kWhite, Rect::centred(kCanvasSize)}, purpose, placements);
}

}  // namespace tapmoor
