#include "state/tickets.h"

#include <algorithm>

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr float kTwoDigitSeconds = 10;

}  // namespace

Tickets::Tickets(Wallet& wallet, const References& scene)
    : wallet_(wallet),
      ticketsTimerText_(scene.label("ticketsTimerText")),
      ticketsInTimer_(scene.image("ticketsInTimer")),
      ticketsDuelsText_(scene.label("ticketsDuelsText")),
      ticketsOffer_(scene.label("start.ticketsOffer")) {}

void Tickets::update(float dt) {
    ticketsInTimer_.setEnabled(wallet_.tickets < kMaxTickets);
    countDown(dt);
    ticketsDuelsText_.print(wallet_.tickets);
    ticketsOffer_.print("+", kMaxTickets - std::clamp(wallet_.tickets, 0, kMaxTickets));
}

void Tickets::countDown(float dt) {
    float& minutes = wallet_.ticketsTimerMinutes;
    float& seconds = wallet_.ticketsTimerSeconds;

    // The label trails the clock by a frame, except in the last seconds of a minute.
    if (seconds >= kTwoDigitSeconds) showCountdown();
    seconds -= dt;
    if (seconds <= 0) {
        seconds = kTicketSeconds;
        minutes -= 1;
    } else if (seconds < kTwoDigitSeconds) {
        showCountdown();
    }

    // The last ticket comes a minute early. With all of them held the clock runs on, and what it adds is lost.
    const bool lacksOne = wallet_.tickets == kMaxTickets - 1;
    const bool filledUp = lacksOne && minutes <= 0;
    if (filledUp) {
        wallet_.tickets = kMaxTickets;
    } else if (minutes < 0) {
        addTo(wallet_.tickets, 1);
        minutes = kTicketMinutes;
    }
    wallet_.tickets = std::min(wallet_.tickets, kMaxTickets);

    ticketsTimerText_.setEnabled(!filledUp);
    if (wallet_.tickets == kMaxTickets) ticketsTimerText_.setText("MAX");
}

void Tickets::showCountdown() {
    if (wallet_.tickets == kMaxTickets) return;
    ticketsTimerText_.print(plain(wallet_.ticketsTimerMinutes), ":", twoDigits(fixed(wallet_.ticketsTimerSeconds, 0)));
}

}  // namespace tapmoor
