// The boss's turn: one laser, which the fighter dodges or takes.
#pragma once

#include "duel_engine/battle_text.h"
#include "duel_engine/fight_stage.h"
#include "platform/random.h"

namespace tapmoor {

class BossAttack {
public:
    BossAttack(clickBox& box, Duel& duel, HealthBars& bars, BattleText& text, FightStage& stage, Random& random,
               const References& scene);

    void updateTurn(float dt);

private:
    void attack(Boss boss, Fighter target);

    clickBox& box_;
    Duel& duel_;
    HealthBars& bars_;
    BattleText& text_;
    FightStage& stage_;
    Random& random_;
    AudioSource& robotHit_;
    const AudioClip& robotLaser_;
};

}  // namespace tapmoor
