// The two health bars of the fight screen, which are also where the duel keeps both sides' health.
#pragma once

#include "platform/references.h"

namespace tapmoor {

class HealthBars {
public:
    explicit HealthBars(const References& scene);

    Slider& fighter() const { return hpSkirmer_; }
    bool fighterFell() const { return hpSkirmer_.value() == 0; }
    void hurtFighter(float damage) { hpSkirmer_.setValue(hpSkirmer_.value() - damage); }

    Slider& boss() const { return hpMiddleRobot_; }
    bool bossFell() const { return hpMiddleRobot_.value() == 0; }
    void hurtBoss(float damage) { hpMiddleRobot_.setValue(hpMiddleRobot_.value() - damage); }

    bool fightOver() const { return fighterFell() || bossFell(); }

    /// A blow's damage is shown as the blow lands, a little after it is dealt; anything else at once.
    void updateLabels(float dt);

private:
    /// The health that a label shows, and how long a lower one has still to wait.
    struct Shown {
        /// How long after the damage the blow is seen to land, less the frame in which the label learns of it.
        float blowLands;
        float health = 0;
        float wanted = 0;
        float wait = 0;

        float follow(const Slider& bar, float dt);
    };

    Slider& hpSkirmer_;
    Slider& hpMiddleRobot_;
    Label& hpSkirmerText_;
    Label& hpMiddleRobotText_;
    /// The boss's laser strikes at once; the fighter's missiles take their flight.
    Shown skirmerShown_{.blowLands = 0.035F};
    Shown robotShown_{.blowLands = 0.125F};
};

}  // namespace tapmoor
