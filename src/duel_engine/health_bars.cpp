#include "duel_engine/health_bars.h"

namespace tapmoor {

HealthBars::HealthBars(const References& scene)
    : hpSkirmer_(scene.slider("clickBox.hpSkirmer")),
      hpMiddleRobot_(scene.slider("clickBox.hpMiddleRobot")),
      hpSkirmerText_(scene.label("clickBox.hpSkirmerText")),
      hpMiddleRobotText_(scene.label("clickBox.hpMiddleRobotText")) {}

void HealthBars::updateLabels(float dt) {
    hpMiddleRobotText_.setText(fixed(robotShown_.follow(hpMiddleRobot_, dt), 0));
    hpSkirmerText_.setText(plain(skirmerShown_.follow(hpSkirmer_, dt)));
}

// A bar that fills, or is full, is a new fight or a revive, never a blow.
float HealthBars::Shown::follow(const Slider& bar, float dt) {
    const float now = bar.value();
    if (now > health || now >= bar.maximum()) {
        wanted = health = now;
        wait = 0;
    } else if (now != wanted) {
        wanted = now;
        wait = blowLands;
    } else if (wait > 0 && (wait -= dt) <= 0) {
        health = wanted;
    }
    return health;
}

}  // namespace tapmoor
