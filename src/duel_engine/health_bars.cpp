#include "duel_engine/health_bars.h"

namespace tapmoor {

HealthBars::HealthBars(const References& scene)
    : hpSkirmer_(scene.slider("clickBox.hpSkirmer")),
      hpMiddleRobot_(scene.slider("clickBox.hpMiddleRobot")),
      hpSkirmerText_(scene.label("clickBox.hpSkirmerText")),
      hpMiddleRobotText_(scene.label("clickBox.hpMiddleRobotText")) {}

void HealthBars::updateLabels() {
    hpMiddleRobotText_.setText(fixed(hpMiddleRobot_.value(), 0));
    hpSkirmerText_.setText(plain(hpSkirmer_.value()));
}

}  // namespace tapmoor
