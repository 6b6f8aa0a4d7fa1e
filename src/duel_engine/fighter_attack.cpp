/*
 * Runs the fighter's turn as a clock: the turn ages by each frame's time, strikes inside the
 * window and is lost after it. An attack rolls its numbers, compares them with the tables for the
 * fighter and boss, and either lands, is dodged or stays undecided. A decided attack passes the
 * turn to the boss, unless Omira's roll gives the fighter more. The turn flags and timers live in
 * the shared Duel, where the stage and the boss's side see them too.
 */
#include "duel_engine/fighter_attack.h"

#include <utility>

#include "duel_engine/shots.h"
#include "duel_engine/turns.h"

namespace tapmoor {
namespace {

constexpr int kOmiraRollEnd = 200;
// A roll of 20 still brings the extra attack; 21 doesn't.
constexpr int kExtraAttackUpTo = 20;
constexpr float kExtraAttackPause = 0.5F;

struct Habits {
    std::string_view hitClip;
    /// A lost turn doesn't count towards the row of attacks.
    bool timeOutClearsRow;
};

constexpr EnumArray<Fighter, Habits> kHabits{
    Habits{"clickBox.marvixHit", true},  Habits{"clickBox.quibiHit", true}, Habits{"clickBox.dunroHit", true},
    Habits{"clickBox.haggorHit", false}, Habits{"clickBox.bokraHit", true}, Habits{"clickBox.yuvaHit", true},
    Habits{"clickBox.ravikHit", true},   Habits{"clickBox.jexiHit", false}, Habits{"clickBox.korrinHit", false},
    Habits{"clickBox.wistraHit", false},
};

}  // namespace

FighterAttack::FighterAttack(clickBox& box, Duel& duel, HealthBars& bars, BattleText& text, FightStage& stage,
                             Random& random, const References& scene)
    : box_(box),
      duel_(duel),
      bars_(bars),
      text_(text),
      stage_(stage),
      random_(random),
      skirmerHit_(scene.audio("clickBox.skirmerHit")),
      hitClips_(mapEnum<Fighter>([&](Fighter fighter) { return &scene.audioClip(kHabits[fighter].hitClip); })) {}

void FighterAttack::updateHitClip() {
    // Jexi's sound is only ever played over the clip that the source has.
    const Fighter main = box_.team.selectedNumber;
    if (main != Fighter::None && main != Fighter::Jexi) skirmerHit_.setClip(*hitClips_[main]);
}

void FighterAttack::updateExtraAttackPause(float dt) {
    // Neither side has the turn during this pause, so the fighter's clock stands still until the
    // flag is set again below.
    if (!duel_.rowTimer.expires(dt, kExtraAttackPause)) return;
    stage_.extraAttackBegins();
    duel_.skirmer = true;
}

void FighterAttack::updateTurn(float dt) {
    // Renews the opening turn each frame until endFighterTurn clears startFight.
    if (duel_.startFight) duel_.skirmer = true;
    if (!duel_.skirmer) return;
    duel_.attackSkirmer += dt;

    const Fighter main = box_.team.selectedNumber;
    if (main == Fighter::None) return;
    // The close is tested first, so a frame that takes the turn from 0.45 to 0.62 seconds loses it
    // without an attack.
    if (duel_.attackSkirmer >= kWindowCloses) {
        timeOut(main);
    } else if (duel_.attackSkirmer >= kWindowOpens && duel_.chooseRobot != Boss::None) {
        attack(main);
    }
}

// An attack that decides nothing is made again in the window's next frame.
void FighterAttack::attack(Fighter fighter) {
    const AttackInfo& info = kAttacks[fighter];
    stage_.fighterAttacks(info.firesShots() ? duel_.bulletsALL : 1);
    const Rolls rolls = roll(fighter);
    rollShots(duel_, info.volley, random_);
    // The exchange sets the flag and returns its old value, so attacks repeated in the same window
    // don't start the sound again.
    if (!std::exchange(box_.sounds.skirmerHitBool, true)) skirmerHit_.playOnce(*hitClips_[fighter]);
    ++duel_.checkRow;

    const Aim aim = aimOf(fighter, duel_.chooseRobot);
    if (rolls.dodgeRobot <= aim.hitsUpTo) {
        land(info, rolls.criticSkirmer <= info.criticalUpTo ? Hit::Critical : Hit::Normal);
        decideTurn(rolls.omiraRowChance);
    } else if (rolls.dodgeRobot >= aim.dodgedFrom) {
        stage_.bossDodges();
        text_.bossDodged();
        decideTurn(rolls.omiraRowChance);
    }
}

FighterAttack::Rolls FighterAttack::roll(Fighter fighter) {
    // Haggor draws Omira's number before the dodge number, the others after it. Changing the order
    // would give each roll a different number from the same random sequence.
    const bool omiraFirst = fighter == Fighter::Haggor;
    Rolls rolls;
    if (omiraFirst) rolls.omiraRowChance = random_.integer(kRollMin, kOmiraRollEnd);
    rolls.dodgeRobot = random_.integer(kRollMin, kRollEnd);
    if (!omiraFirst) rolls.omiraRowChance = random_.integer(kRollMin, kOmiraRollEnd);
    rolls.criticSkirmer = random_.integer(kRollMin, kRollEnd);
    return rolls;
}

void FighterAttack::land(const AttackInfo& info, Hit hit) {
    stage_.fighterHits(hit);
    // This marks the new rolls but leaves bulletsALL alone, so the damage below still uses the
    // count from earlier shots.
    judgeShots(duel_, info.volley);

    const float damage = damageOf(box_.team, duel_.chooseRobot, hit, duel_.bulletsALL);
    if (hit == Hit::Critical) {
        text_.criticalDealt(damage);
    } else if (info.firesShots()) {
        text_.shotsLanded(duel_.bulletsALL, info.volley.shownOutOf, damage);
    } else {
        text_.damageDealt(damage);
    }
    bars_.hurtBoss(damage);
}

// Omira's luck on any attack but the first of a row leaves the window open, and the fighter strikes again at once.
void FighterAttack::decideTurn(int omiraRowChance) {
    if (!box_.shardFighters[ShardFighter::Omira].unlocked() || omiraRowChance > kExtraAttackUpTo) {
        endFighterTurn(duel_);
    } else if (duel_.checkRow == 1) {
        grantExtraAttack(duel_);
    }
}

void FighterAttack::timeOut(Fighter fighter) {
    endFighterTurn(duel_);
    // Ending the turn leaves checkRow as it was, so for Haggor, Jexi, Korrin and Wistra the row
    // goes on after a lost turn.
    if (kHabits[fighter].timeOutClearsRow) duel_.checkRow = 0;
    if (kAttacks[fighter].firesShots()) duel_.shots = {};
}

}  // namespace tapmoor
