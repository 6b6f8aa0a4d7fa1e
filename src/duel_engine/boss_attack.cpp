/*
 * Runs the boss's turn from a clock that grows while duel_.robot is set. Once the window opens,
 * the turn ends in that same update, with at most one attack. An attack rolls for dodge and
 * critical, then passes the result to the stage, the text and the health bar.
 */
#include "duel_engine/boss_attack.h"

#include <utility>

#include "duel_engine/turns.h"

namespace tapmoor {

BossAttack::BossAttack(clickBox& box, Duel& duel, HealthBars& bars, BattleText& text, FightStage& stage, Random& random,
                       const References& scene)
    : box_(box),
      duel_(duel),
      bars_(bars),
      text_(text),
      stage_(stage),
      random_(random),
      robotHit_(scene.audio("clickBox.robotHit")),
      robotLaser_(scene.audioClip("clickBox.robotLaser")) {}

void BossAttack::updateTurn(float dt) {
    if (!duel_.robot) return;
    duel_.attackRobot += dt;
    if (duel_.attackRobot < kWindowOpens) return;

    const Fighter target = box_.team.selectedNumber;
    // A frame long enough to jump past the window's close costs the boss its attack, but the turn
    // still ends.
    if (duel_.attackRobot < kWindowCloses && duel_.chooseRobot != Boss::None && target != Fighter::None) {
        attack(duel_.chooseRobot, target);
    }
    endBossTurn(duel_);
}

void BossAttack::attack(Boss boss, Fighter target) {
    if (!std::exchange(box_.sounds.robotHitBool, true)) robotHit_.playOnce(robotLaser_);
    duel_.checkRow = 0;
    stage_.bossAttacks();
    const int dodgeSkirmer = random_.integer(kRollMin, kRollEnd);
    const int criticRobot = random_.integer(kRollMin, kRollEnd);

    // The two limits differ at the edge: a roll equal to dodgesAbove is a hit, while one equal to
    // criticalUpTo is still critical.
    if (dodgeSkirmer > kAttacks[target].dodgesAbove) {
        stage_.fighterDodges();
        text_.fighterDodged();
        return;
    }

    const BossBlow blow = blowOf(boss, target);
    const Hit hit = criticRobot <= blow.criticalUpTo ? Hit::Critical : Hit::Normal;
    const auto damage = static_cast<float>(hit == Hit::Critical ? blow.critical : blow.normal);
    stage_.bossHits(hit);
    if (hit == Hit::Critical) {
        text_.criticalTaken(damage);
    } else {
        text_.damageTaken(damage);
    }
    bars_.hurtFighter(damage);
}

}  // namespace tapmoor
