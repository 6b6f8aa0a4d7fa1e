// The rainbow that the VIP pass lets run through the player's name.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

class NameEffect {
public:
    NameEffect(clickBox& box, const References& scene, const Handlers& handlers);

    void update(float dt);

private:
    void markChoice(const SceneObject& entry);
    void cycleColours(float dt);

    Cosmetics& cosmetics_;
    const Experience& experience_;
    /// Seconds into the cycle, which resumes from here after a pause.
    float rainbowFloat_ = 0;
    Label& usernameTEXT_;
    const SceneObject& nickType1_;
    const SceneObject& nickType2_;
    SceneObject& nickTypeAnimator_;
    Image& rainbowLock_;
};

}  // namespace tapmoor
