/*
 * Keeps two separate tallies of the same taps: a window that counts them for the gate, and a
 * streak that raises a bonus. countTap() feeds both, and the two update methods age them frame by
 * frame. The gate's checkClicker timer links them, as it runs only while the streak holds a bonus.
 */
#include "state/tap_streak.h"

#include <algorithm>

#include "model/counter.h"
#include "state/upgrade_levels.h"

namespace tapmoor {
namespace {

constexpr float kBonusPerTap = 0.25F;
constexpr float kSecondsBeforeBonus = 3;
constexpr float kPauseThatEndsStreak = 3;

constexpr float kWindowSeconds = 10;
constexpr float kQuietAfterFullWindow = 5;

}  // namespace

TapStreak::TapStreak(clickBox& box, const References& scene)
    : streak_(box.streak),
      gate_(box.gate),
      upgrades_(box.upgrades),
      bonusX_(scene.label("bonusX")),
      checkClickerText_(scene.label("checkClickerText")) {}

void TapStreak::countTap() {
    gate_.clickerPer10secTimer.start();
    gate_.clickerPer10secTimer2 = 0;
    addTo(gate_.clickPer10sec, 1);

    streak_.timerbonusend = 0;
    // After the first three seconds, 20 taps raise the bonus by 5, which is the step from a cap of
    // 115 to one of 120.
    if (streak_.timerbonusstart.seconds >= kSecondsBeforeBonus) streak_.bonusInt += kBonusPerTap;
    streak_.timerbonusstart.start();
}

void TapStreak::capBonus() {
    if (const auto* level = atLevel(kBonusLevels, upgrades_.levelSecondUpgrade)) {
        streak_.bonusInt = std::min(streak_.bonusInt, level->cap);
    }
}

void TapStreak::updateGate(float dt) {
    ageWindow(dt);
    gate_.checkClicker.advance(dt);
    checkClickerText_.setEnabled(!gate_.open());
}

void TapStreak::ageWindow(float dt) {
    Timer& window = gate_.clickerPer10secTimer;
    if (!window.advance(dt) || window.seconds < kWindowSeconds) return;
    if (gate_.clickPer10sec >= TapGate::kMaxTapsPerWindow) {
        // countTap() sets this back to zero, so the quiet has to be unbroken. If the last tap
        // comes 12 seconds into a full window, the window clears at about 17.
        gate_.clickerPer10secTimer2 += dt;
        if (gate_.clickerPer10secTimer2 < kQuietAfterFullWindow) return;
    }
    window.reset();
    gate_.clickPer10sec = 0;
    gate_.clickerPer10secTimer2 = 0;
}

void TapStreak::updateStreak(float dt) {
    if (streak_.timerbonusstart.atZero()) {
        gate_.checkClicker.seconds = 0;
        streak_.bonusInt = Streak::kNoBonus;
    }

    streak_.timerbonusend += dt;
    // The check at the top of this method sees the timer at zero in the next call and takes the
    // bonus away there.
    if (streak_.timerbonusend >= kPauseThatEndsStreak) streak_.timerbonusstart.reset();
    streak_.timerbonusstart.advance(dt);
    streak_.realbonusTimer.advance(dt);

    // Only a streak of three seconds or more can hold a bonus.
    const bool holdsBonus = streak_.bonusInt > Streak::kNoBonus;
    gate_.checkClicker.running = holdsBonus;
    bonusX_.setEnabled(holdsBonus);
    bonusX_.print("X", fixed(streak_.bonusVault, 2));

    // Gives a multiplier that is 1 without a bonus. The label above was printed from the previous
    // value, so it trails by a frame.
    streak_.bonusVault = streak_.bonusInt / Streak::kNoBonus;
    capBonus();
}

}  // namespace tapmoor
