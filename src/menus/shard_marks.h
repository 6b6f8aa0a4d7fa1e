// Shows how far each shard fighter is from being unlocked: in its popup, in the fighter list and on the duels screen.
#pragma once

#include <array>

#include "model/click_box.h"

namespace tapmoor {

class ShardMarks {
public:
    ShardMarks(const clickBox& box, const References& scene);

    void update();

private:
    /// An image that starts locked.
    struct Portrait {
        Image& image;
        const Sprite& unlocked;
    };
    struct Marks {
        Image& progress;
        std::array<const Sprite*, kShardsToUnlock> withShards;
        const Sprite& finished;
        Label& count;
        Image& unlockButton;
        /// On the info screen; the scene hangs its other locked looks on it.
        Image& padlock;
        std::array<Portrait, 2> portraits;
    };

    void showProgress(ShardFighter fighter) const;
    void showControls(ShardFighter fighter) const;

    const EnumArray<ShardFighter, ShardProgress>& progress_;
    EnumArray<ShardFighter, Marks> marks_;
};

}  // namespace tapmoor
