// The fighter shard that a lucky tap drops, and the popup that presents it.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/random.h"

namespace tapmoor {

class ShardDrop {
public:
    ShardDrop(clickBox& box, Random& random, const References& scene, const Handlers& handlers);

    /// Gives a shard to a fighter that still lacks one, if there is any, and opens the popup.
    void drop();
    /// Takes the last shard's picture away, unless it is still flying off.
    void clearPicture();
    void update(float dt);

private:
    /// Gives the shard that the roll picks among those still lacking, and says whose it was.
    ShardFighter give(int roll);
    void shardBackgroundClicked();

    clickBox& box_;
    Random& random_;
    /// The age of the open popup, and the time since it was closed.
    Timer timerShard_;
    Timer timerafterbg_;

    const Panel& canvasStart_;
    ParticleSystem& tapParticle_;
    ParticleSystem& shardParticle_;
    Image& shardBackground_;
    Image& shardWhat_;
    Label& shardText_;
    Animator& shardAnimator_;
    EnumArray<ShardFighter, const Sprite*> sprites_;
};

}  // namespace tapmoor
