// The half minute in which taps are worth double, and the short wait before it can be had again.
#pragma once

#include "model/economy.h"
#include "platform/references.h"

namespace tapmoor {

class DoubleTaps {
public:
    DoubleTaps(AdvertRecord& adverts, const References& scene);

    bool onOffer() const { return !adverts_.bonusX2 && !bonusWaitTimer_.running; }
    void begin();
    void update(float dt);

private:
    AdvertRecord& adverts_;
    /// Seconds left.
    float bonusX2Timer_ = 0;
    Timer bonusWaitTimer_;

    Animator& bonusTextButton_;
    Image& sign_;
};

}  // namespace tapmoor
