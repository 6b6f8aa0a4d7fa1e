// The start screen's banner, which shows the tickets and the gems in turn, each beside its advert.
#pragma once

#include "model/economy.h"
#include "platform/references.h"

namespace tapmoor {

class AdvertBanner {
public:
    AdvertBanner(const Wallet& wallet, const References& scene);

    void update(float dt);

private:
    const Wallet& wallet_;
    /// Seconds into the banner's cycle.
    float gemsTimer_ = 0;

    Image& ticketsAD_;
    Image& gemAD_;
    Image& ticketsAndGems_;
    Label& ticketsText_;
    const Sprite& ticketsSprite_;
    const Sprite& gemsSprite_;
};

}  // namespace tapmoor
