// Where each object in view lies on the canvas, back to front. Drawing and hit-testing both work from this list.
#pragma once

#include "engine/draw/transform.h"
#include "engine/scene/node.h"

namespace tapmoor {

struct Placement {
    Node* node;
    /// From the object's own pixels to the canvas, both counted from the centre.
    Transform toCanvas;
    Color tint;
    Rect clip;

    Rect bounds() const { return toCanvas.boundsOf(Rect::centred(node->size())); }
    bool covers(Vec2 point) const;
};

enum class PlacedFor { Drawing, Touching };

/// Refills `placements`. What lies under an opaque backdrop is left out.
void placeAll(Node& root, PlacedFor purpose, std::vector<Placement>& placements);

}  // namespace tapmoor
