// The streak bonus of steady tapping, and the gate that makes too fast or too long a run of taps rest.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

class TapStreak {
public:
    TapStreak(clickBox& box, const References& scene);

    /// Counts a tap in the gate's window, keeps the streak alive and raises its bonus.
    void countTap();
    /// Lowers the bonus to what the bonus upgrade allows.
    void capBonus();

    void updateGate(float dt);
    void updateStreak(float dt);

private:
    void ageWindow(float dt);

    Streak& streak_;
    TapGate& gate_;
    const Upgrades& upgrades_;
    Label& bonusX_;
    Label& checkClickerText_;
};

}  // namespace tapmoor
