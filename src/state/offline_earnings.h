// The share of the coins that builds up while the game is closed, and the popup that offers it.
#pragma once

#include "model/canvas_manager.h"
#include "model/click_box.h"
#include "model/offline_time.h"
#include "platform/handlers.h"
#include "platform/services.h"

namespace tapmoor {

/// Notes that the game is running now; the next start measures the time away from the last such note.
void storeOfflineReference(Services& services);

class OfflineEarnings {
public:
    OfflineEarnings(offlineTime& offline, clickBox& box, const CanvasManager& manager, Services& services,
                    const References& scene, const Handlers& handlers);

    /// Measures the time away.
    void start();
    /// Back from the background: the time away since the last frame is measured as at a start, and added to what is
    /// still offered, so that a glance at another app costs no offer.
    void resume();
    void update();

    bool pending() const { return offline_.pending(); }
    /// Pays the offer twice over, and closes the popup.
    void claimDoubled() { claim(offline_.getOffline2); }

private:
    /// The time since the offline reference, or none if there is no reference.
    std::optional<Instant::duration> timeAway() const;
    void setTimeAway(Instant::duration time);
    void claim(double coins);
    void showOffer(const Text* capReached);

    offlineTime& offline_;
    clickBox& box_;
    const CanvasManager& manager_;
    Services& services_;

    Panel& canvasOffline_;
    Label& timeOffline_;
    Label& getOfflineText_;
    Label& getOfflineHOW_;
    Label& getOfflineHOWVIDEO_;
};

}  // namespace tapmoor
