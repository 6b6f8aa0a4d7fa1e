#include "state/shard_drop.h"

#include <array>

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr EnumArray<ShardFighter, std::string_view> kShardSprites{"vandrelShard", "omiraShard", "fennickShard"};
constexpr Text kGotShard{"Congratulations! You got shard!", "Gratulacje! Otrzymales odlamek!",
                         "Поздравляем! Вы получили осколок!"};

// A roll of 1 to 99 is shared out among the fighters that still lack a shard.
constexpr int kSecondHalf = 50;
constexpr int kSecondThird = 33;
constexpr int kLastThird = 66;

constexpr float kSecondsBeforeClosing = 1.5F;
constexpr float kFlightSeconds = 1.5F;
constexpr float kClosingSeconds = 2;

/// The shard fighters still lacking a shard, in the order in which a roll shares them out: no list on the heap for
/// a drop in the middle of a run of taps.
struct Lacking {
    std::array<ShardFighter, kCount<ShardFighter>> fighters{};
    std::size_t size = 0;

    ShardFighter front() const { return fighters.front(); }
    ShardFighter back() const { return fighters.at(size - 1); }
};

Lacking lacking(const clickBox& box) {
    Lacking found;
    for (const ShardFighter fighter : {ShardFighter::Omira, ShardFighter::Vandrel, ShardFighter::Fennick}) {
        if (!box.shardFighters[fighter].complete()) found.fighters.at(found.size++) = fighter;
    }
    return found;
}

ShardFighter pick(const Lacking& candidates, int roll) {
    if (candidates.size < kCount<ShardFighter>) return roll < kSecondHalf ? candidates.front() : candidates.back();
    if (roll < kSecondThird) return ShardFighter::Omira;
    return roll < kLastThird ? ShardFighter::Fennick : ShardFighter::Vandrel;
}

}  // namespace

ShardDrop::ShardDrop(clickBox& box, Random& random, const References& scene, const Handlers& handlers)
    : box_(box),
      random_(random),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")),
      tapParticle_(scene.particles("particle")),
      shardParticle_(scene.particles("shardParticle")),
      shardBackground_(scene.image("shardBackground")),
      shardWhat_(scene.image("shardWhat")),
      shardText_(scene.label("shardText")),
      shardAnimator_(scene.animator("shardAnimator")),
      sprites_(mapEnum<ShardFighter>([&](ShardFighter fighter) { return &scene.sprite(kShardSprites[fighter]); })) {
    handlers.add("shardBackgroundClicked", [this] { shardBackgroundClicked(); });
}

void ShardDrop::drop() {
    const std::size_t lackingBefore = lacking(box_).size;
    if (lackingBefore == 0) return;

    const int shardSkirmer = random_.integer(1, 100);
    const ShardFighter lucky = give(shardSkirmer);
    // If Vandrel or Fennick is the first to be completed, one of the others gets a shard too.
    const bool firstCompleted = lackingBefore == kCount<ShardFighter> && box_.shardFighters[lucky].complete();
    if (firstCompleted && lucky != ShardFighter::Omira) give(shardSkirmer);

    tapParticle_.stop();
    shardParticle_.object().setActive(true);
    shardParticle_.play();
    timerShard_.start();
    shardBackground_.show();
    shardWhat_.show();
    shardText_.show();
    showText(shardText_, kGotShard, box_.language);
    shardAnimator_.play("play");
}

ShardFighter ShardDrop::give(int roll) {
    const ShardFighter fighter = pick(lacking(box_), roll);
    addTo(box_.shardFighters[fighter].shards, 1);
    shardWhat_.setSprite(*sprites_[fighter]);
    return fighter;
}

void ShardDrop::clearPicture() {
    if (!timerafterbg_.atZero()) return;
    shardAnimator_.play("none");
    shardWhat_.hide();
}

void ShardDrop::shardBackgroundClicked() {
    // The finger that was tapping the box mustn't close the popup unseen.
    if (timerShard_.seconds < kSecondsBeforeClosing) return;
    timerShard_.reset();
    timerafterbg_.start();
    shardText_.hide();
    shardBackground_.hide();
    shardParticle_.stop();
    shardAnimator_.play("play2");
    tapParticle_.play();
}

void ShardDrop::update(float dt) {
    timerShard_.advance(dt);
    const bool closed = timerafterbg_.expires(dt, kClosingSeconds);
    if (closed) shardAnimator_.play("none");
    if (closed || timerafterbg_.seconds >= kFlightSeconds || !canvasStart_.enabled()) shardWhat_.hide();
}

}  // namespace tapmoor
