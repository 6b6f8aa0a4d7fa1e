// The pass: the track of levels, and those of its rewards that are handed over by reaching a level.
#pragma once

#include <vector>

#include "model/click_box.h"

namespace tapmoor {

class LevelPass {
public:
    LevelPass(clickBox& box, const References& scene);

    /// Zarel is not saved, so this comes before the skins are marked.
    void grantZarel();
    /// Once in a saved game. The cap on cases is applied later in the frame.
    void grantLegendaryCases();
    /// The level and the way to the next, on the profile and along the track.
    void showProgress();
    /// Keeps the glitter on the VIP card as that scrolls.
    void placeGoldParticle();

private:
    /// A level with its bar of experience.
    struct Gauge {
        Label& level;
        Slider& experience;
    };

    clickBox& box_;
    const Slider& levelSlider_;
    std::array<Gauge, 2> gauges_;
    /// A tick for each level of the track, from level 1.
    std::vector<Image*> reached_;
    Image& vipLock_;
    const Panel& canvasBattle_;
    const SceneObject& goldPass_;
    SceneObject& goldParticle_;
    Animator& chestGot2_;
    Animator& particleGot_;
};

}  // namespace tapmoor
