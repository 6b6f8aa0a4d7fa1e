// When a side may strike, and the three ways in which a turn ends.
#pragma once

#include "model/canvas_manager.h"

namespace tapmoor {

/// A side strikes while its turn is this old. A turn that gets older without a decision is lost.
inline constexpr float kWindowOpens = 0.5F;
inline constexpr float kWindowCloses = 0.6F;

inline void endFighterTurn(Duel& duel) {
    duel.startFight = false;
    duel.skirmer = false;
    duel.robot = true;
    duel.attackSkirmer = 0;
}

/// Nobody has the turn until the pause is over; then the fighter has it again.
inline void grantExtraAttack(Duel& duel) {
    endFighterTurn(duel);
    duel.robot = false;
    duel.checkRow = 2;
    duel.rowTimer.start();
}

inline void endBossTurn(Duel& duel) {
    duel.skirmer = true;
    duel.robot = false;
    duel.attackRobot = 0;
}

}  // namespace tapmoor
