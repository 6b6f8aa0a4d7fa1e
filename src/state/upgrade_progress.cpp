/*
 * Shows the levels of the four upgrades on the upgrade screen's bars and labels. The object holds
 * references to the game's state and to the widgets and keeps no copy of a level, so update shows
 * the levels as they stand when it runs.
 */
#include "state/upgrade_progress.h"

#include "state/upgrade_levels.h"

namespace tapmoor {
namespace {

/// Fills the bar from level `from` to level `to`.
void fill(Slider& bar, int level, int from, int to) {
    // The casts keep the fraction that whole-number division would drop: level 3 between 0 and 5
    // gives 0.6. `to` must differ from `from`. Nothing is clamped here, so a level below `from`
    // gives a negative value.
    bar.setValue((static_cast<float>(level) - static_cast<float>(from)) / static_cast<float>(to - from));
}

}  // namespace

UpgradeProgress::UpgradeProgress(const clickBox& box, const offlineTime& offline, const References& scene)
    : box_(box),
      offline_(offline),
      howmuchperclick_(scene.label("howmuchperclick")),
      greenUpgrade_(scene.slider("greenUpgrade")),
      yellowUpgrade_(scene.slider("yellowUpgrade")),
      howmuchbonus_(scene.label("howmuchbonus")),
      greenUpgrade2_(scene.slider("greenUpgrade2")),
      textShardUpgrade_(scene.label("textShardUpgrade")),
      greenShards_(scene.slider("greenShards")),
      offlineInfoText_(scene.label("offlineInfoText")),
      greenOffline_(scene.slider("greenOffline")) {}

void UpgradeProgress::update() {
    const Upgrades& upgrades = box_.upgrades;

    fill(greenUpgrade_, upgrades.levelFirstUpgrade, 0, kPerClickBadgeLevel);
    // Begins where the green bar is full, at the level that earns the badge in the shop.
    fill(yellowUpgrade_, upgrades.levelFirstUpgrade, kPerClickBadgeLevel, topLevel(kPerClickLevels));
    if (const auto* level = atLevel(kPerClickLevels, upgrades.levelFirstUpgrade)) howmuchperclick_.setText(level->next);

    // When atLevel gives null, the bar and the label both keep what they last showed.
    if (const auto* level = atLevel(kBonusLevels, upgrades.levelSecondUpgrade)) {
        fill(greenUpgrade2_, upgrades.levelSecondUpgrade, 0, topLevel(kBonusLevels));
        howmuchbonus_.setText(level->next);
    }
    if (const auto* level = atLevel(kShardLevels, upgrades.levelThirdUpgrade)) {
        fill(greenShards_, upgrades.levelThirdUpgrade, 0, topLevel(kShardLevels));
        showText(textShardUpgrade_, level->next, box_.language);
    }
    if (const auto* level = atLevel(kOfflineLevels, offline_.levelOffline)) {
        fill(greenOffline_, offline_.levelOffline, 0, topLevel(kOfflineLevels));
        showText(offlineInfoText_, level->next, box_.language);
    }
}

}  // namespace tapmoor
