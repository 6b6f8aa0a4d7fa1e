/*
 * Hands out the rewards for levels and shows the track, working from the level kept in
 * box.experience. The grant methods may be called repeatedly: one writes the same value again, the
 * other is held back by a flag. showProgress copies the level slider to both gauges, so that
 * slider has to be up to date first.
 */
#include "menus/level_pass.h"

#include <fmt/core.h>

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr int kCasesLevel = 9;
constexpr int kCasesGiven = 2;
constexpr int kZarelLevel = 10;
/// The track ends with the free chromatic case.
constexpr int kTrackLevels = 11;

constexpr float kGlitterX = 168.3F;
constexpr float kGlitterDrop = 0.3F;
/// From this height on, the glitter has scrolled off the screen.
constexpr float kGlitterCeiling = 358.2F;

}  // namespace

LevelPass::LevelPass(clickBox& box, const References& scene)
    : box_(box),
      levelSlider_(scene.slider("levelSlider")),
      gauges_{Gauge{scene.label("profileLevel"), scene.slider("profileExperience")},
              Gauge{scene.label("passLevel"), scene.slider("passExperience")}},
      vipLock_(scene.image("vipLock")),
      canvasBattle_(scene.panel("CanvasManager.CanvasBattle")),
      goldPass_(scene.object("goldPass")),
      goldParticle_(scene.object("goldParticle")),
      chestGot2_(scene.animator("chestGot2")),
      particleGot_(scene.animator("particleGot")) {
    // Filled from level 1 upwards without gaps, as showProgress tells a tick's level by its place.
    for (int level = 1; level <= kTrackLevels; ++level) {
        reached_.push_back(&scene.image(fmt::format("passReached[{}]", level)));
    }
}

void LevelPass::grantZarel() {
    // Setting 1 again does no harm, so this grant needs no flag of its own.
    if (box_.experience.level >= kZarelLevel) box_.looks.owned[Look::Zarel] = 1;
}

void LevelPass::grantLegendaryCases() {
    // Cases are added, not set, so without checkLVL9 each call from level 9 on would give two
    // more.
    if (box_.experience.level < kCasesLevel || box_.experience.checkLVL9 != 0) return;
    box_.experience.checkLVL9 = 1;
    addTo(box_.wallet.caseLegendary, kCasesGiven);
    particleGot_.object().setActive(true);
    chestGot2_.play("gotChest");
    particleGot_.play("gotParticle");
}

void LevelPass::showProgress() {
    for (const Gauge& gauge : gauges_) {
        gauge.level.print(box_.experience.level);
        gauge.experience.setMaximum(levelSlider_.maximum());
        gauge.experience.setValue(levelSlider_.value());
    }
    int level = 1;
    // The counter moves on with each tick: at level 3 the first three light up and the remaining
    // eight stay dark.
    for (Image* tick : reached_) tick->setEnabled(box_.experience.level >= level++);
    vipLock_.setEnabled(box_.experience.vipPass != 1);
}

void LevelPass::placeGoldParticle() {
    const float height = goldPass_.position().y - kGlitterDrop;
    goldParticle_.setPosition({kGlitterX, height, 0});
    // Shown only with the battle canvas open and below the ceiling: a pass at 300 puts the glitter
    // at 299.7, which shows, and one at 400 puts it at 399.7, which doesn't.
    goldParticle_.setActive(canvasBattle_.enabled() && height < kGlitterCeiling);
}

}  // namespace tapmoor
