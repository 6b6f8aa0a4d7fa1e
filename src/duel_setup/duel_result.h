// The ways out of a boss duel: turning down the revive offer, and the next button, which pays for a win.
#pragma once

#include "model/badges.h"
#include "model/canvas_manager.h"
#include "platform/handlers.h"

namespace tapmoor {

class DuelResult {
public:
    DuelResult(clickBox& box, Duel& duel, BadgeAwards& badges, const References& scene, const Handlers& handlers);

private:
    void declineRevive();
    void payWin(Boss boss);
    void closeDuel();

    clickBox& box_;
    Duel& duel_;
    BadgeAwards& badges_;
    const Slider& hpMiddleRobot_;
    Slider& taskSlider_;
    Panel& reviveOffer_;
    Panel& fightScreen_;
    Panel& canvasDuels_;
    Panel& canvasStart_;
};

}  // namespace tapmoor
