#include "state/tickets.h"

#include <algorithm>

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr float kCountdownMinutes = 9;
constexpr float kCountdownSeconds = 59;
constexpr float kTwoDigitSeconds = 10;
constexpr float kBannerTurnSeconds = 15;

}  // namespace

Tickets::Tickets(Wallet& wallet, const References& scene)
    : wallet_(wallet),
      ticketsTimerText_(scene.label("ticketsTimerText")),
      ticketsInTimer_(scene.image("ticketsInTimer")),
      ticketsDuelsText_(scene.label("ticketsDuelsText")),
      ticketsAD_(scene.image("ticketsAD")),
      gemAD_(scene.image("gemAD")),
      ticketsAndGems_(scene.image("ticketsAndGems")),
      ticketsText_(scene.label("ticketsText")),
      ticketsSprite_(scene.sprite("ticketsSprite")),
      gemsSprite_(scene.sprite("gemsSprite")) {}

void Tickets::update(float dt) {
    ticketsInTimer_.setEnabled(wallet_.tickets < kMaxTickets);
    countDown(dt);
    turnBanner(dt);
    ticketsDuelsText_.print(wallet_.tickets);
}

void Tickets::countDown(float dt) {
    float& minutes = wallet_.ticketsTimerMinutes;
    float& seconds = wallet_.ticketsTimerSeconds;

    // The label trails the clock by a frame, except in the last seconds of a minute.
    const float shownMinutes = minutes;
    const float shownSeconds = seconds - dt < kTwoDigitSeconds ? std::max(seconds - dt, 0.0F) : seconds;
    seconds -= dt;
    if (seconds <= 0) {
        seconds = kCountdownSeconds;
        minutes -= 1;
    }

    // The last ticket comes a minute early. With all of them held the clock runs on, and what it adds is lost.
    const bool lacksOne = wallet_.tickets == kMaxTickets - 1;
    const bool filledUp = lacksOne && minutes <= 0;
    if (filledUp) {
        wallet_.tickets = kMaxTickets;
    } else if (minutes < 0) {
        addTo(wallet_.tickets, 1);
        minutes = kCountdownMinutes;
    }
    wallet_.tickets = std::min(wallet_.tickets, kMaxTickets);

    ticketsTimerText_.setEnabled(!filledUp);
    if (wallet_.tickets == kMaxTickets) {
        ticketsTimerText_.setText("MAX");
    } else {
        ticketsTimerText_.print(plain(shownMinutes), ":", twoDigits(fixed(shownSeconds, 0)));
    }
}

void Tickets::turnBanner(float dt) {
    gemsTimer_ += dt;
    if (gemsTimer_ >= 2 * kBannerTurnSeconds) {
        gemsTimer_ = 0;
        return;
    }
    const bool tickets = gemsTimer_ < kBannerTurnSeconds;
    ticketsAD_.setEnabled(tickets);
    gemAD_.setEnabled(!tickets);
    ticketsAndGems_.setSprite(tickets ? ticketsSprite_ : gemsSprite_);
    ticketsText_.print(tickets ? wallet_.tickets : wallet_.gems);
}

}  // namespace tapmoor
