// The fighter's turn: one attack for all ten, fed by their tables.
#pragma once

#include "duel_engine/battle_text.h"
#include "duel_engine/fight_stage.h"
#include "platform/random.h"

namespace tapmoor {

class FighterAttack {
public:
    FighterAttack(clickBox& box, Duel& duel, HealthBars& bars, BattleText& text, FightStage& stage, Random& random,
                  const References& scene);

    /// Gives the hit source the main fighter's sound as its own clip.
    void updateHitClip();
    /// Hands the turn back to the fighter once the pause before Omira's extra attack is over.
    void updateExtraAttackPause(float dt);
    void updateTurn(float dt);

private:
    struct Rolls {
        int dodgeRobot = 0;
        int omiraRowChance = 0;
        int criticSkirmer = 0;
    };

    void attack(Fighter fighter);
    Rolls roll(Fighter fighter);
    void land(const AttackInfo& info, Hit hit);
    void decideTurn(int omiraRowChance);
    void timeOut(Fighter fighter);

    clickBox& box_;
    Duel& duel_;
    HealthBars& bars_;
    BattleText& text_;
    FightStage& stage_;
    Random& random_;
    AudioSource& skirmerHit_;
    EnumArray<Fighter, const AudioClip*> hitClips_;
};

}  // namespace tapmoor
