/*
 * Copies what the present upgrade levels give into the box, where Tap reads it, and then prints
 * the coins and the worth of a tap. The levels are followed before the labels are written, so the
 * main label shows a new level in the same frame.
 */
#include "state/tap_value.h"

#include "model/amount.h"
#include "state/upgrade_levels.h"

namespace tapmoor {
namespace {

constexpr AmountChain kPerClickChain{.from = 1e5, .below = SmallAmount::Plain, .highest = Unit::T, .suffix = "/click"};
constexpr double kCopiedAtOnceBelow = 1e6;

}  // namespace

double coinsPerTap(const clickBox& box) {
    return box.adverts.bonusX2 ? box.upgrades.perclickX2 : box.upgrades.perClick;
}

TapValue::TapValue(clickBox& box, const References& scene)
    : box_(box),
      textCoins_(scene.label("textCoins")),
      perclickText_(scene.label("perclickText")),
      textCoinsINUpgrades_(scene.label("textCoinsINUpgrades")),
      perClickInUpgrades_(scene.label("perClickInUpgrades")) {}

void TapValue::update() {
    followLevels();
    showAmounts();
}

void TapValue::followLevels() {
    Upgrades& upgrades = box_.upgrades;
    // Doubled first, so it follows a new level one frame later.
    upgrades.perclickX2 = 2 * upgrades.perClick;
    // Going from level 1 to 2 sets perClick to 256 at once, while perclickX2 is 12 in this frame
    // and 512 in the next. A level outside the table leaves the old value standing.
    if (const auto* level = atLevel(kPerClickLevels, upgrades.levelFirstUpgrade)) upgrades.perClick = level->perClick;
    if (const auto* level = atLevel(kShardLevels, upgrades.levelThirdUpgrade)) upgrades.shardsLevel = level->chance;
}

void TapValue::showAmounts() {
    // The upgrade screen's copies trail by a frame, except for a balance below a million.
    const bool copiedAtOnce = box_.wallet.coins < kCopiedAtOnceBelow;
    // At 999,999 coins the copy below picks up this frame's text; at 1,000,000 it still finds the
    // last frame's.
    if (copiedAtOnce) showAmount(textCoins_, box_.wallet.coins, kCoinsChain);
    textCoinsINUpgrades_.setText(textCoins_.text());
    perClickInUpgrades_.setText(perclickText_.text());
    if (!copiedAtOnce) showAmount(textCoins_, box_.wallet.coins, kCoinsChain);
    showAmount(perclickText_, coinsPerTap(box_), kPerClickChain);
}

}  // namespace tapmoor
