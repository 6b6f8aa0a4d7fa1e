// Duel tickets: the countdown to the next one, and the banner that offers tickets and gems in turn.
#pragma once

#include "model/economy.h"
#include "platform/references.h"

namespace tapmoor {

class Tickets {
public:
    Tickets(Wallet& wallet, const References& scene);

    void update(float dt);

private:
    void countDown(float dt);
    void turnBanner(float dt);

    Wallet& wallet_;
    /// Seconds into the banner's cycle.
    float gemsTimer_ = 0;

    Label& ticketsTimerText_;
    Image& ticketsInTimer_;
    Label& ticketsDuelsText_;
    Image& ticketsAD_;
    Image& gemAD_;
    Image& ticketsAndGems_;
    Label& ticketsText_;
    const Sprite& ticketsSprite_;
    const Sprite& gemsSprite_;
};

}  // namespace tapmoor
