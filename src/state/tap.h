// One tap on the box: what it counts towards, and the coins or the shard that it earns.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/services.h"
#include "state/shard_drop.h"
#include "state/tap_streak.h"

namespace tapmoor {

class Tap {
public:
    Tap(clickBox& box, TapStreak& streak, ShardDrop& shards, Services& services, const References& scene,
        const Handlers& handlers);

    /// Keeps the fountain of coins going for as long as the taps do, and invites a new player's first tap.
    void update(float dt);

private:
    void boxClicked();
    void gainExperience();
    void payCoins();

    clickBox& box_;
    TapStreak& streak_;
    ShardDrop& shards_;
    Services& services_;
    Timer timerParticle_;

    const Panel& canvasStart_;
    Slider& taskSlider_;
    ParticleSystem& particle_;
    Animator& boxInvite_;
};

}  // namespace tapmoor
