// The hall of glory's help overlay, which leads to the fan page.
#pragma once

#include "platform/handlers.h"
#include "platform/references.h"
#include "platform/services.h"

namespace tapmoor {

class HallOfGlory {
public:
    HallOfGlory(Services& services, const References& scene, const Handlers& handlers);

    /// The fan page's button comes and goes with the overlay.
    void update() { buttonFanpage_.setEnabled(howToGetCanvas_.enabled()); }

private:
    void showHelp(bool shown);

    Image& howToGetCanvas_;
    Label& hallText_;
    Label& tutorialHall_;
    Image& buttonFanpage_;
};

}  // namespace tapmoor
