/*
 * Turns a tap on the box into progress for the task, the streak and the experience, and then into
 * either a shard or coins, not both. The streak counts the tap before the gate is asked, so the
 * gate's counters already include it. Coins use the multiplier that TapStreak::updateStreak() last
 * worked out, so a raise from this tap pays from a later one.
 */
#include "state/tap.h"

#include "model/counter.h"
#include "state/offline_earnings.h"
#include "state/tap_value.h"

namespace tapmoor {
namespace {

constexpr float kLeastExperience = 0.5F;
constexpr float kMostExperience = 4;
/// From this level on, the pass doubles the experience of a tap.
constexpr int kPassExperienceLevel = 2;

/// For this long after a run's first coins, each tap pays a second time.
constexpr float kWelcomeSeconds = 3;
constexpr float kFountainSeconds = 1;

}  // namespace

Tap::Tap(clickBox& box, TapStreak& streak, ShardDrop& shards, Services& services, const References& scene,
         const Handlers& handlers)
    : box_(box),
      streak_(streak),
      shards_(shards),
      services_(services),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")),
      taskSlider_(scene.slider("taskSlider")),
      particle_(scene.particles("particle")),
      boxInvite_(scene.animator("start.boxInvite")) {
    // The handler keeps the address of this object, so the Tap has to stay where it was built for
    // as long as the box can be clicked.
    handlers.add("boxClicked", [this] { boxClicked(); });
}

void Tap::boxClicked() {
    storeOfflineReference(services_);
    advanceTask(box_.task, TaskKind::Taps, taskSlider_);
    streak_.countTap();
    grantFreeChromaticCase(box_.experience, box_.wallet);
    const float randomShards = services_.random.real(0, 100);
    if (box_.gate.open()) addTo(box_.statistics.allClicks, 1);
    gainExperience();

    // Both sides are percentages: at a shardsLevel of 0.005, an even roll drops a shard about once
    // in 20,000 taps.
    if (randomShards <= box_.upgrades.shardsLevel) {
        shards_.drop();
    } else {
        payCoins();
    }
}

void Tap::gainExperience() {
    Experience& experience = box_.experience;
    // Both ends of the range are scaled, so a tap gives 0.5 to 4 without the pass and 1 to 8 with
    // it.
    const float factor = experience.vipPass == 1 && experience.level >= kPassExperienceLevel ? 2 : 1;
    experience.expInt += services_.random.real(factor * kLeastExperience, factor * kMostExperience);
}

void Tap::payCoins() {
    shards_.clearPicture();
    streak_.capBonus();

    const double value = coinsPerTap(box_);
    if (box_.gate.open()) box_.wallet.coins += value * box_.streak.bonusVault;

    Timer& sinceFirstCoins = box_.streak.realbonusTimer;
    sinceFirstCoins.start();
    if (sinceFirstCoins.seconds < kWelcomeSeconds) {
        // This second payment leaves out the streak multiplier: with a value of 6 and a multiplier
        // of 1.2, an open gate gives 7.2 + 6 = 13.2 coins.
        box_.wallet.coins += value;
        box_.gate.checkClicker.reset();
    }

    // A lone tap doesn't start the fountain; a second one within its time does.
    timerParticle_.start();
    particle_.setEmitting(!timerParticle_.atZero());
}

void Tap::update(float dt) {
    timerParticle_.expires(dt, kFountainSeconds);
    if (timerParticle_.atZero()) particle_.setEmitting(false);
    particle_.object().setActive(canvasStart_.enabled());
    boxInvite_.play(box_.statistics.allClicks == 0 ? "invite" : "none");
}

}  // namespace tapmoor
