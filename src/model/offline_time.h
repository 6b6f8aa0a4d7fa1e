// The time the player was away, and what it earns.
#pragma once

namespace tapmoor {

struct offlineTime {
    int levelOffline = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    /// The offer, and its double for an advert.
    double getOffline = 0;
    double getOffline2 = 0;

    /// Less than a minute away earns nothing.
    bool pending() const { return hours > 0 || minutes > 0; }
};

}  // namespace tapmoor
