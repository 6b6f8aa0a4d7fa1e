/*
 * Brings a fallen fighter back in steps that share flags in Duel: a request sets doubleChance, the
 * start marks the chance as used and shows the overlay, and a timed sequence heals, announces the
 * fight and returns the turn.
 */
#include "duel_engine/second_chance.h"

#include <algorithm>

namespace tapmoor {
namespace {

constexpr float kLuckyBelow = 40;

constexpr float kHealFromSeconds = 2;
constexpr float kCallFromSeconds = 3;
constexpr float kSequenceSeconds = 4;
constexpr float kHealPerFrame = 150;

}  // namespace

SecondChance::SecondChance(const clickBox& box, Duel& duel, HealthBars& bars, BattleText& text, const References& scene)
    : box_(box),
      duel_(duel),
      bars_(bars),
      text_(text),
      vandrelDoubleChanceImage_(scene.image("vandrelDoubleChanceImage")),
      vandrelDoubleChanceBackground_(scene.image("vandrelDoubleChanceBackground")) {}

bool SecondChance::granted() const {
    // With a limit of 40, a roll of 39 is lucky and 40 is not. A value below kRollMin doesn't
    // count as a roll.
    return box_.shardFighters[ShardFighter::Vandrel].unlocked() && duel_.vandrelDoubleChance >= kRollMin &&
           duel_.vandrelDoubleChance < kLuckyBelow;
}

void SecondChance::requestIfDue() {
    if (granted() && !duel_.vandrelShowed && bars_.fighterFell() && duel_.battleTime.seconds >= kRescueFromSeconds) {
        duel_.doubleChance = true;
    }
}

void SecondChance::startIfRequested() {
    if (!duel_.doubleChance || !granted() || duel_.vandrelShowed) return;
    duel_.vandrelShowed = true;
    duel_.vandrelDoubleChanceTimer.start();
    showOverlay(true);
}

void SecondChance::updateSequence(float dt) {
    Timer& timer = duel_.vandrelDoubleChanceTimer;
    if (!timer.advance(dt)) return;

    if (timer.seconds >= kHealFromSeconds) {
        Slider& health = bars_.fighter();
        // Added each frame up to half the maximum: with a maximum of 1000 the bar goes 150, 300,
        // 450, 500.
        health.setValue(std::min(health.value() + kHealPerFrame, health.maximum() / 2));
    }
    if (timer.seconds >= kCallFromSeconds) text_.announceFight();
    if (timer.seconds >= kSequenceSeconds) {
        showOverlay(false);
        timer.reset();
        duel_.doubleChance = false;
        // FightEnd takes the turn from both sides while the bar is empty, so the duel needs this
        // to go on.
        duel_.skirmer = true;
    }
}

void SecondChance::showOverlay(bool shown) {
    vandrelDoubleChanceImage_.setEnabled(shown);
    vandrelDoubleChanceBackground_.setEnabled(shown);
}

}  // namespace tapmoor
