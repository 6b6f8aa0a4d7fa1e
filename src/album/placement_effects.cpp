/*
 * Starts the sparkle and the sound together, then lets update() run the sparkle down. The sound
 * has its own latch, so a second drop on the same page restarts the sparkle silently until
 * rearmSound() is called.
 */
#include "album/placement_effects.h"

namespace tapmoor {
namespace {

constexpr float kSparkleSeconds = 2;

}  // namespace

PlacementEffects::PlacementEffects(Timer& timerParticleSticker, const References& scene)
    : sparkle_(timerParticleSticker),
      stickerParticle_(scene.particles("clickBox.stickerParticle")),
      stickerApply_(scene.audio("stickerDrop2.stickerApply")),
      stickeraudio_(scene.audioClip("stickerDrop2.stickeraudio")) {}

void PlacementEffects::play() {
    sparkle_.start();
    if (!checkStickerApply_) stickerApply_.playOnce(stickeraudio_);
    checkStickerApply_ = true;
}

void PlacementEffects::update(float dt) {
    if (!sparkle_.running) return;
    setVisible(true);
    stickerParticle_.setEmitting(!sparkle_.expires(dt, kSparkleSeconds));
}

}  // namespace tapmoor
