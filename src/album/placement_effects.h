// The sparkle and the sound of a sticker that lands in its slot.
#pragma once

#include "model/timer.h"
#include "platform/references.h"

namespace tapmoor {

class PlacementEffects {
public:
    PlacementEffects(Timer& timerParticleSticker, const References& scene);

    void play();
    /// The sound plays once for each turn of the page.
    void rearmSound() { checkStickerApply_ = false; }
    /// A sparkle that is under way shows all the same.
    void setVisible(bool visible) { stickerParticle_.object().setActive(visible); }
    void update(float dt);

private:
    Timer& sparkle_;
    ParticleSystem& stickerParticle_;
    AudioSource& stickerApply_;
    const AudioClip& stickeraudio_;
    bool checkStickerApply_ = false;
};

}  // namespace tapmoor
