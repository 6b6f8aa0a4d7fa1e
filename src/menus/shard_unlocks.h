// The popups of the three shard fighters, and the cut-scene that unlocks each.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

class ShardUnlocks {
public:
    ShardUnlocks(clickBox& box, const References& scene, const Handlers& handlers);

    void updateCutScenes(float dt);

private:
    struct Stage {
        Image& shardIcon;
        Image& backdrop;
        Animator& opening;
        /// Fennick has none.
        Animator* secondOpening;
        VideoPlayer& player;
        RawImage& picture;
        /// Null for Vandrel, who has a player to himself.
        const VideoClip* clip;

        bool sharesPlayer() const { return clip != nullptr; }
        void stopVideo() const {
            player.hide();
            picture.hide();
        }
    };

    void addHandlers(ShardFighter fighter, const References& scene, const Handlers& handlers);
    void unlock(ShardFighter fighter);

    EnumArray<ShardFighter, ShardProgress>& progress_;
    Roster& roster_;
    EnumArray<ShardFighter, Stage> stages_;
};

}  // namespace tapmoor
