// Duel tickets, and the countdown to the next one.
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
    void showCountdown();

    Wallet& wallet_;

    Label& ticketsTimerText_;
    Image& ticketsInTimer_;
    Label& ticketsDuelsText_;
    /// How many the tickets advert would add.
    Label& ticketsOffer_;
};

}  // namespace tapmoor
