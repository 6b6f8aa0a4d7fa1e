#include "duel_engine/shots.h"

namespace tapmoor {
namespace {

void judgeFrom(std::size_t first, Duel& duel, const Volley& volley) {
    const ShotThresholds& thresholds = volley.against(duel.chooseRobot);
    for (std::size_t index = first; index < volley.shots; ++index) {
        Shot& shot = duel.shots.at(index);
        shot.bulletsOneBool = shot.bullets > thresholds.at(index);
    }
}

}  // namespace

void rollShots(Duel& duel, const Volley& volley, Random& random) {
    for (std::size_t index = 0; index < volley.shots; ++index) {
        duel.shots.at(index).bullets = random.integer(kRollMin, kRollEnd);
    }
}

void judgeShots(Duel& duel, const Volley& volley) {
    judgeFrom(0, duel, volley);
}

void countShots(Duel& duel, Fighter main) {
    duel.bulletsALL = 0;
    for (const Shot& shot : duel.shots) duel.bulletsALL += shot.checkBoolBullet;

    // These two keep the rolls of an attack that was dodged; the others keep those of their last hit.
    if (main == Fighter::Marvix || main == Fighter::Dunro) judgeFrom(1, duel, kAttacks[main].volley);

    for (Shot& shot : duel.shots) shot.checkBoolBullet = shot.bulletsOneBool ? 1 : 0;
}

}  // namespace tapmoor
