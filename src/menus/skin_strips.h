// The five strips of look cards that scroll sideways, and their arrows.
#pragma once

#include <array>

#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class SkinStrips {
public:
    SkinStrips(const References& scene, const Handlers& handlers);

    /// Lights the arrow on the side where more cards lie.
    void updateArrows();

private:
    struct Strip {
        const SceneObject& object;
        Image& leftArrow;
        Image& rightArrow;
        float low;
        float high;
    };

    std::array<Strip, 5> strips_;
};

}  // namespace tapmoor
