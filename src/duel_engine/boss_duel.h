// The boss fight, frame by frame, from the countdown to the next button.
#pragma once

#include "duel_engine/boss_attack.h"
#include "duel_engine/fight_end.h"
#include "duel_engine/fighter_attack.h"
#include "duel_engine/revive_offer.h"

namespace tapmoor {

/// It runs whatever screen is shown, and acts on the duel that the boss buttons set up.
class BossDuel {
public:
    /// `scene` is the screen manager's.
    BossDuel(clickBox& box, Duel& duel, Random& random, const References& scene);

    void update(float dt);
    void updateHitClip() { fighterAttack_.updateHitClip(); }
    void updateHealthLabels(float dt) { bars_.updateLabels(dt); }

private:
    void releaseHitSounds();
    void updateCountdown(float dt);

    clickBox& box_;
    Duel& duel_;
    HealthBars bars_;
    BattleText text_;
    FightStage stage_;
    FighterAttack fighterAttack_;
    BossAttack bossAttack_;
    SecondChance secondChance_;
    ReviveOffer reviveOffer_;
    FightEnd end_;
};

}  // namespace tapmoor
