// More health in duels for opening our social page: the button, its tick and the dots that lead to it.
#pragma once

#include "model/canvas_manager.h"
#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/services.h"

namespace tapmoor {

class FollowBonus {
public:
    FollowBonus(const clickBox& box, CanvasManager& manager, Services& services, const References& scene,
                const Handlers& handlers);

    /// The button's picture and the reminder dots.
    void showOffer();
    /// Grants the bonus when its time has come, and shows the tick.
    void update(float dt);

private:
    const clickBox& box_;
    CanvasManager& manager_;
    Image& instagramBonusImage_;
    Pictures offered_;
    Pictures received_;
    /// Russian has no pictures of its own, so the button keeps the one it had, and this is laid over it.
    Image& receivedInRussian_;
    Image& instagramCheck_;
    const Sprite& agree_;
    const Sprite& denied_;
    Image& redNotification_;
    Image& redNotification2_;
    Animator& redBall_;
};

}  // namespace tapmoor
