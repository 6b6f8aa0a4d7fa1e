/*
 * One timer decides which half of a 30-second cycle the banner is in, and the images, the sprite
 * and the number all follow from that half.
 */
#include "state/advert_banner.h"

namespace tapmoor {
namespace {

constexpr float kTurnSeconds = 15;

}  // namespace

AdvertBanner::AdvertBanner(const Wallet& wallet, const References& scene)
    : wallet_(wallet),
      ticketsAD_(scene.image("ticketsAD")),
      gemAD_(scene.image("gemAD")),
      ticketsAndGems_(scene.image("ticketsAndGems")),
      ticketsText_(scene.label("ticketsText")),
      ticketsSprite_(scene.sprite("ticketsSprite")),
      gemsSprite_(scene.sprite("gemsSprite")) {}

void AdvertBanner::update(float dt) {
    gemsTimer_ += dt;
    // At 30 seconds the cycle starts over, and this one update leaves the banner as it stood.
    if (gemsTimer_ >= 2 * kTurnSeconds) {
        gemsTimer_ = 0;
        return;
    }
    const bool tickets = gemsTimer_ < kTurnSeconds;
    ticketsAD_.setEnabled(tickets);
    gemAD_.setEnabled(!tickets);
    ticketsAndGems_.setSprite(tickets ? ticketsSprite_ : gemsSprite_);
    ticketsText_.print(tickets ? wallet_.tickets : wallet_.gems);
}

}  // namespace tapmoor
