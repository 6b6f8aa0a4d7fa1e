/*
 * Shows, for each shard fighter, a bar of collected shards and a line of text on how far the
 * unlocking has come. A table indexed by ShardFighter names the widgets, the constructor looks
 * them up once, and update() rewrites them from the box on each call. The box is only read here;
 * the percentage printed is shardsLevel, which TapValue::followLevels() sets from the upgrade
 * table.
 */
#include "state/shard_status.h"

namespace tapmoor {
namespace {

struct StatusInfo {
    std::string_view status;
    // Fennick's button is called fennickButtonCanvas, off the pattern of the other two, so these
    // names can't be derived from the fighter's name.
    std::string_view button;
    std::string_view icon;
    std::string_view bar;
    // The 3 is part of the wording in each language, so a change of kShardsToUnlock has to be made
    // in these texts as well.
    Text needShards;
    Text canUnlock;
};

// Entries are matched to fighters by position alone, so their order has to follow the enumerators
// of ShardFighter.
constexpr EnumArray<ShardFighter, StatusInfo> kStatuses{
    StatusInfo{"vandrelShardsText",
               "vandrelButton",
               "shardVandrelShard",
               "vandrelShardsBar",
               {"You need 3 shards to unlock Vandrel!", "Potrzebujesz 3 odlamkow aby odblokowac Vandrela!",
                "Вам нужно 3 осколка, чтобы \nразблокировать Vandrel!"},
               {"You can unlock Vandrel in Laboratory!", "Mozesz odblokowac Vandrela w Laboratorium!",
                "Вы можете разблокировать Vandrel в лаборатории!"}},
    StatusInfo{"omiraShardsText",
               "omiraButton",
               "shardOmiraShard",
               "omiraShardsBar",
               {"You need 3 shards to unlock Omira!", "Potrzebujesz 3 odlamkow aby odblokowac Omire!",
                "Вам нужно 3 осколка, чтобы \nразблокировать Omira!"},
               {"You can unlock Omira in Laboratory!", "Mozesz odblokowac Omire w Laboratorium!",
                "Вы можете разблокировать Omira в лаборатории"}},
    StatusInfo{"fennickShardsText",
               "fennickButtonCanvas",
               "shardFennickShard",
               "fennickShardsBar",
               {"You need 3 shards to \nunlock Fennick!", "Potrzebuejsz 3 odlamkow aby odblokowac Fennicka!",
                "Вам нужно 3 осколка, чтобы \nразблокировать Fennick!"},
               {"You can unlock Fennick in Laboratory", "Mozesz odblokowac Fennicka w Laboratiorium!",
                "Вы можете разблокировать Fennick в лаборатории"}},
};

constexpr Text kActivated{"Activated", "Aktywowano", "активированный"};
constexpr int kHintFontSize = 60;
constexpr int kActivatedFontSize = 100;

}  // namespace

ShardStatus::ShardStatus(const clickBox& box, const References& scene)
    : box_(box),
      rows_(mapEnum<ShardFighter>([&](ShardFighter fighter) {
          const StatusInfo& info = kStatuses[fighter];
          return Row{scene.label(info.status), scene.image(info.button), scene.image(info.icon),
                     scene.slider(info.bar)};
      })),
      shardPercent_(scene.label("shardPercent")),
      activated_(scene.sprite("activated")) {}

void ShardStatus::update() {
    shardPercent_.print(plain(box_.upgrades.shardsLevel), "%");
    for (const ShardFighter fighter : kAll<ShardFighter>) show(fighter);
}

void ShardStatus::show(ShardFighter fighter) {
    const ShardProgress& progress = box_.shardFighters[fighter];
    const Row& row = rows_[fighter];
    row.bar.setValue(static_cast<float>(progress.shards));

    if (progress.unlocked() && progress.complete()) {
        showText(row.status, kActivated, box_.language);
        row.status.setFontSize(kActivatedFontSize);
        // This step goes one way: nothing in this class brings back the button's earlier sprite or
        // the icon.
        row.button.setSprite(activated_);
        row.icon.hide();
    } else if (progress.owned == 0 && progress.shards <= kShardsToUnlock) {
        // A fighter that fits neither branch, such as one already owned but short of shards, keeps
        // the text and size it last had.
        const StatusInfo& info = kStatuses[fighter];
        showText(row.status, progress.complete() ? info.canUnlock : info.needShards, box_.language);
        row.status.setFontSize(kHintFontSize);
    }
}

}  // namespace tapmoor
