// The five strips of look cards that scroll sideways, and their arrows.
#pragma once

#include <array>

#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class SkinStrips {
public:
    SkinStrips(const References& scene, const Handlers& handlers);

    /// Lights the arrow on the side where more cards lie, and greys out one that would lead nowhere.
    void updateArrows();

private:
    static constexpr std::size_t kStripCount = 5;

    struct Arrow;
    struct Layout;
    struct ArrowImages {
        Image& light;
        Image& idle;
    };
    struct Strip {
        const Layout& layout;
        SceneObject& object;
        ArrowImages left;
        ArrowImages right;

        float x() const { return object.position().x; }
        /// Where a press of that arrow would leave the strip.
        float leftTarget() const;
        float rightTarget() const;
        void moveTo(float target) const;
    };

    static const std::array<Layout, kStripCount> kLayouts;

    std::array<Strip, kStripCount> strips_;
};

}  // namespace tapmoor
