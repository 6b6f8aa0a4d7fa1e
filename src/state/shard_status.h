// The shards screen: the chance of a shard, and how far each shard fighter is from being unlocked.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

class ShardStatus {
public:
    ShardStatus(const clickBox& box, const References& scene);

    void update();

private:
    struct Row {
        Label& status;
        Image& button;
        Image& icon;
        Slider& bar;
    };

    void show(ShardFighter fighter);

    const clickBox& box_;
    EnumArray<ShardFighter, Row> rows_;
    Label& shardPercent_;
    const Sprite& activated_;
};

}  // namespace tapmoor
