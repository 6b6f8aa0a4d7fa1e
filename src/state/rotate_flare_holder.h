// Keeps the light flare behind the box tumbling.
#pragma once

#include "platform/scene_object.h"

namespace tapmoor {

// Turns the flare about three axes at unequal rates, so that the turns combine into a tumble
// instead of a plain spin.
class RotateFlareHolder {
public:
    explicit RotateFlareHolder(SceneObject& flare) : flare_(flare) {}

    void update(float dt) {
        // Scaling by dt keeps the speed independent of the frame rate: half a second turns it 30
        // degrees about kDown.
        flare_.rotate(kDown, kDegreesAboutDown * dt);
        flare_.rotate(kLeft, kDegreesAboutLeft * dt);
        flare_.rotate(kBack, kDegreesAboutBack * dt);
    }

private:
    static constexpr Vec3 kDown{0, -1, 0};
    static constexpr Vec3 kLeft{-1, 0, 0};
    static constexpr Vec3 kBack{0, 0, -1};
    // Each second.
    static constexpr float kDegreesAboutDown = 60;
    static constexpr float kDegreesAboutLeft = 30;
    static constexpr float kDegreesAboutBack = 12;

    SceneObject& flare_;
};

}  // namespace tapmoor
