#include "duel_engine/revive_offer.h"

#include <algorithm>

namespace tapmoor {
namespace {

constexpr float kOfferDelay = 1;
constexpr float kHealthTakenFor = 0.5F;

}  // namespace

ReviveOffer::ReviveOffer(const clickBox& box, Duel& duel, const HealthBars& bars, const SecondChance& secondChance,
                         const References& scene)
    : box_(box),
      duel_(duel),
      bars_(bars),
      secondChance_(secondChance),
      CanvasADMORE_(scene.panel("CanvasADMORE")),
      Admoreanimator_(scene.animator("Admoreanimator")),
      hpafterRevive_(scene.label("hpafterRevive")) {}

void ReviveOffer::updateBossHealth(float dt) {
    if (duel_.reviveFloat.running && !duel_.reviveFloat.expires(dt, kHealthTakenFor)) {
        duel_.hpRevive = bars_.boss().value() * kBossHealthAfterRevive;
    }
    duel_.hpRevive = std::min(duel_.hpRevive, bars_.boss().maximum());
    hpafterRevive_.setText(fixed(duel_.hpRevive, 0));
}

// Until it is answered the offer is asked for again and again, so it calls for attention every second.
void ReviveOffer::updateRequest(float dt) {
    Timer& request = duel_.admoretimer;
    // An answer given in the timer's last frame must not bring the offer back.
    if (request.expires(dt, kOfferDelay) && !duel_.showReview) {
        CanvasADMORE_.show();
        duel_.reviveFloat.start();
        Admoreanimator_.play("admore");
    }
    if (duel_.showReview) request.running = false;
    if (duel_.battleTime.seconds < kRescueFromSeconds) {
        request.running = false;
        CanvasADMORE_.hide();
    }
    if (due()) request.start();
}

bool ReviveOffer::due() const {
    if (!bars_.fighterFell() || duel_.showReview) return false;
    if (!box_.shardFighters[ShardFighter::Vandrel].unlocked()) return true;
    if (secondChance_.granted()) return duel_.vandrelShowed && !secondChance_.overlayShown();
    return duel_.battleTime.seconds >= kRescueFromSeconds;
}

}  // namespace tapmoor
