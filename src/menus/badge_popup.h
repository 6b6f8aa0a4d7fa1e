// Sends the badge-won popup away: the badge flies off to the collection.
#pragma once

#include "model/timer.h"
#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class BadgePopup {
public:
    /// Both belong to `CanvasManager`.
    BadgePopup(const References& scene, const Handlers& handlers);

    void update(float dt);

private:
    void clickBackgroundBadge();
    void callOffFlight();

    /// From the dismissal until the popup is gone.
    Timer badgeAdded_;
    /// From the dismissal until the animations are back at rest.
    Timer checkBadgeFloat_;
    Panel& canvasShowBadge_;
    Image& backgroundBadge_;
    Label& textBadgeGet_;
    Animator& badgeShow_;
    Animator& transformBadge_;
};

}  // namespace tapmoor
