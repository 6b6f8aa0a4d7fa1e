/*
 * begin() sets the shared bonusX2 flag and a 30-second countdown; update() clears the flag when
 * that runs out and starts the 3-second wait, during which onOffer() stays false.
 */
#include "state/double_taps.h"

namespace tapmoor {
namespace {

constexpr float kBonusSeconds = 30;
constexpr float kWaitSeconds = 3;

}  // namespace

DoubleTaps::DoubleTaps(AdvertRecord& adverts, const References& scene)
    : adverts_(adverts), bonusTextButton_(scene.animator("bonusTextButton")), sign_(scene.image("bonusTextButton")) {}

void DoubleTaps::begin() {
    adverts_.bonusX2 = true;
    bonusX2Timer_ = kBonusSeconds;
    bonusTextButton_.replay("bonusTextButton");
}

void DoubleTaps::update(float dt) {
    // The countdown starts out at 0, so a flag already set at construction is cleared by the first
    // update.
    if (adverts_.bonusX2) {
        bonusX2Timer_ -= dt;
        if (bonusX2Timer_ <= 0) {
            adverts_.bonusX2 = false;
            bonusWaitTimer_.start();
        }
    }
    sign_.setEnabled(adverts_.bonusX2);
    bonusWaitTimer_.expires(dt, kWaitSeconds);
}

}  // namespace tapmoor
