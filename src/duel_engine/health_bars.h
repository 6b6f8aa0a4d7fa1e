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

    void updateLabels();

private:
    Slider& hpSkirmer_;
    Slider& hpMiddleRobot_;
    Label& hpSkirmerText_;
    Label& hpMiddleRobotText_;
};

}  // namespace tapmoor
