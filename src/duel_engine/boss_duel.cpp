#include "duel_engine/boss_duel.h"

#include "duel_engine/shots.h"

namespace tapmoor {
namespace {

/// How long "Fight!" shows after the countdown.
constexpr float kCallSeconds = 2;

}  // namespace

BossDuel::BossDuel(clickBox& box, Duel& duel, Random& random, const References& scene)
    : box_(box),
      duel_(duel),
      bars_(scene),
      text_(box.language, scene),
      stage_(box, duel, bars_, scene),
      fighterAttack_(box, duel, bars_, text_, stage_, random, scene),
      bossAttack_(box, duel, bars_, text_, stage_, random, scene),
      secondChance_(box, duel, bars_, text_, scene),
      reviveOffer_(box, duel, bars_, secondChance_, scene),
      end_(box.sounds, duel, bars_, text_, secondChance_, scene) {}

// The order matters. The end comes before the turns, so a side that fell never strikes back. The fighter comes before
// the boss, so the boss's turn counts the frame in which it begins and the fighter's doesn't.
void BossDuel::update(float dt) {
    text_.updateFont();
    releaseHitSounds();
    fighterAttack_.updateExtraAttackPause(dt);
    if (!stage_.shown()) secondChance_.cancelSequence();
    duel_.battleTime.advance(dt);
    secondChance_.updateSequence(dt);
    text_.setShown(!end_.nextButtonShown());
    reviveOffer_.updateBossHealth(dt);
    end_.resetWhileFighting();
    secondChance_.startIfRequested();
    if (secondChance_.overlayShown()) text_.setShown(false);
    end_.update(dt);
    countShots(duel_, box_.team.selectedNumber);
    reviveOffer_.updateRequest(dt);
    fighterAttack_.updateTurn(dt);
    bossAttack_.updateTurn(dt);
    stage_.updatePortrait();
    updateCountdown(dt);
    stage_.updateScenery();
}

// A side's sound plays once a turn, however many frames its attack takes.
void BossDuel::releaseHitSounds() {
    if (!duel_.skirmer) box_.sounds.skirmerHitBool = false;
    if (!duel_.robot) box_.sounds.robotHitBool = false;
}

void BossDuel::updateCountdown(float dt) {
    if (!duel_.startBattleBool) return;
    const float secondsLeft = duel_.startBattle;
    duel_.startBattle -= dt;

    if (duel_.startBattle > 0) {
        text_.announce(fixed(secondsLeft, 0));
    } else if (duel_.startBattle > -kCallSeconds) {
        text_.announceFight();
    } else {
        text_.announce("");
        duel_.startFight = true;
        duel_.startBattleBool = false;
        duel_.startBattle = Duel::kCountdownSeconds;
    }
}

}  // namespace tapmoor
