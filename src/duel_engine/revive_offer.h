// The offer to revive a fallen fighter for an advert, at the price of a healthier boss.
#pragma once

#include "duel_engine/second_chance.h"

namespace tapmoor {

class ReviveOffer {
public:
    ReviveOffer(const clickBox& box, Duel& duel, const HealthBars& bars, const SecondChance& secondChance,
                const References& scene);

    /// The health that the boss would have after a revive.
    void updateBossHealth(float dt);
    void updateRequest(float dt);

private:
    bool due() const;

    const clickBox& box_;
    Duel& duel_;
    const HealthBars& bars_;
    const SecondChance& secondChance_;
    Panel& CanvasADMORE_;
    Animator& Admoreanimator_;
    Label& hpafterRevive_;
};

}  // namespace tapmoor
