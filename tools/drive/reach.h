// Finds where a finger has to go to touch an object, by the game's own hit-testing.
#pragma once

#include "engine/input/touches.h"

namespace tapmoor {

struct Reach {
    /// In canvas pixels from the centre.
    Vec2 point;
    Rect bounds;
    /// Where it takes touches, its picture grown to the least a finger can hit.
    Rect area;
};

/// Nothing if the object is hidden, covered or more than half scrolled out of sight. It uses the last survey.
std::optional<Reach> reach(const Touches& touches, const Node& node);

/// Also scrolls the views around the object, and leaves them so if that helps.
std::optional<Reach> scrollToReach(Touches& touches, const Node& node);

}  // namespace tapmoor
