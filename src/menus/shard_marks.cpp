/*
 * Redraws the shard fighters' progress, buttons and portraits from the saved progress. The
 * constructor resolves the names in kMarks to scene images and sprites once, and keeps a reference
 * to the progress so that update sees its current state. For each fighter, update sets the
 * progress picture, then the count and button, and for an owned one the padlock and portraits.
 */
#include "menus/shard_marks.h"

namespace tapmoor {
namespace {

struct PortraitNames {
    std::string_view image;
    std::string_view unlocked;
};

struct MarkNames {
    std::string_view progress;
    // In order of shards held, the first name being for one shard.
    std::array<std::string_view, kShardsToUnlock> withShards;
    std::string_view finished;
    std::string_view count;
    std::string_view unlockButton;
    std::string_view padlock;
    std::array<PortraitNames, 2> portraits;
};

// clang-format off
constexpr EnumArray<ShardFighter, MarkNames> kMarks{
    MarkNames{"vandrelShardImage", {"vandrel13", "vandrel23", "vandrel33"}, "vandrelAll", "textShardReq", "vandrelUnlock",
              "vandrelLock", {{{"vandrelDuels", "vandrelDuelsUnlocked"}, {"CanvasManager.vandrel", "CanvasManager.unlockedMythic"}}}},
    MarkNames{"omiraShardImage", {"omira13", "omira23", "omira33"}, "omiraALL", "textReq2", "omiraUnlock",
              "omiraLock", {{{"omiraDuels", "omiraDuelsUnlocked"}, {"CanvasManager.omira", "CanvasManager.unlockedMythic2"}}}},
    MarkNames{"fennickImage", {"fennick13", "fennick23", "fennick33"}, "fennickFull", "requireFennick", "unlockFennickButton",
              "fennickLock", {{{"fennickDuels", "fennickDuelsUnlocked"}, {"CanvasManager.fennick", "CanvasManager.fennickUnlocked"}}}},
};
// clang-format on

}  // namespace

ShardMarks::ShardMarks(const clickBox& box, const References& scene)
    : progress_(box.shardFighters), marks_(mapEnum<ShardFighter>([&](ShardFighter fighter) {
          // Rows are looked up by the fighter's enum value, so kMarks has to keep the order of the
          // enum.
          const MarkNames& names = kMarks[fighter];
          return Marks{scene.image(names.progress),
                       mapRows(names.withShards, [&](std::string_view name) { return &scene.sprite(name); }),
                       scene.sprite(names.finished),
                       scene.label(names.count),
                       scene.image(names.unlockButton),
                       scene.image(names.padlock),
                       mapRows(names.portraits, [&](const PortraitNames& portrait) {
                           return Portrait{scene.image(portrait.image), scene.sprite(portrait.unlocked)};
                       })};
      })) {}

void ShardMarks::update() {
    for (const ShardFighter fighter : kAll<ShardFighter>) {
        showProgress(fighter);
        showControls(fighter);
        // These changes go one way: nothing here brings the padlock or a locked portrait back.
        if (!progress_[fighter].unlocked()) continue;
        marks_[fighter].padlock.hide();
        for (const Portrait& portrait : marks_[fighter].portraits) portrait.image.setSprite(portrait.unlocked);
    }
}

void ShardMarks::showProgress(ShardFighter fighter) const {
    const ShardProgress& progress = progress_[fighter];
    const Marks& marks = marks_[fighter];
    // For the other fighters, owning is enough for the finished picture. Fennick must also have
    // all the shards: owned with one shard and no click on unlock, he keeps the one-shard picture.
    const bool finished = progress.unlocked() && (fighter != ShardFighter::Fennick || progress.complete());
    if (finished || progress.clickedUnlock == 1) {
        marks.progress.setSprite(marks.finished);
    } else if (progress.shards >= 1 && progress.shards <= kShardsToUnlock) {
        marks.progress.setSprite(*marks.withShards.at(static_cast<std::size_t>(progress.shards - 1)));
    }
}

void ShardMarks::showControls(ShardFighter fighter) const {
    const ShardProgress& progress = progress_[fighter];
    const Marks& marks = marks_[fighter];
    marks.count.print(progress.shards, "/", kShardsToUnlock);
    // The button is there only between the last shard and the unlocking, so an owned fighter can't
    // be unlocked twice from it.
    marks.unlockButton.setEnabled(progress.complete() && !progress.unlocked());
    // Fennick's count stays beside the button until it is pressed. An owned fighter's count goes with its hint
    // whatever the shards read, so neither lies under the plate that says it is owned.
    if (progress.unlocked() || (progress.complete() && fighter != ShardFighter::Fennick)) marks.count.hide();
}

}  // namespace tapmoor
