/*
 * Shows which badges have been won and handles entering and leaving their screen. In each frame
 * update() compares the box's records with the badges' thresholds and has BadgeAwards show the
 * pictures that are due, so the screen follows loaded progress as well as new. Only
 * awardTapBadges() hands out badges here. Leaving the screen may raise the all-badges popup, which
 * stays until clickedCompleted() accepts a tap.
 */
#include "menus/badge_collection.h"

namespace tapmoor {
namespace {

constexpr Vec3 kToolbarHome{167, 346.7F, 0};
constexpr int kBadgeCount = kCount<Badge>;
/// The all-badges popup can't be tapped away sooner.
constexpr float kCelebrationSeconds = 3;

constexpr int kPerClickBadgeLevel = 10;
constexpr int kBonusBadgeLevel = 5;
constexpr int kShardsBadgeLevel = 5;

}  // namespace

BadgeCollection::BadgeCollection(const clickBox& box, CanvasManager& manager, BadgeAwards& awards,
                                 const References& scene, const Handlers& handlers)
    : box_(box),
      manager_(manager),
      awards_(awards),
      canvasBadge_(scene.panel("CanvasManager.CanvasBadge")),
      canvasAllBadges_(scene.panel("CanvasManager.CanvasAllBadges")),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")),
      toolbar_(scene.object("CanvasManager.toolbar")),
      tapParticle_(scene.object("particle")),
      countText_(scene.label("CanvasManager.badgeCountText")),
      countBar_(scene.slider("CanvasManager.badgeCountBar")),
      badgeShards_(scene.image(kBadges[Badge::Shards].image)),
      odlamekUnlocked_(scene.sprite("odlamekUnlocked")),
      shardsUnlocked_(scene, {kBadges[Badge::Shards].unlocked, "odlamekUnlocked"}),
      shardsLocked_(scene, {"CanvasManager.lockedShards", "odlamekLocked"}) {
    toolbar_.setPosition(kToolbarHome);
    // One unit of the bar is one badge, so update() can set the plain count.
    countBar_.setMaximum(kBadgeCount);
    handlers.add("CanvasManager.badgeClicked", [this] { badgeClicked(); });
    handlers.add("CanvasManager.badgeWroc", [this] { badgeWroc(); });
    handlers.add("CanvasManager.clickedCompleted", [this] { clickedCompleted(); });
}

void BadgeCollection::awardTapBadges() {
    for (const Milestone& milestone : kTapMilestones) awards_.awardIfReached(milestone, box_.statistics.allClicks);
}

void BadgeCollection::update(float dt) {
    allBadgesFloat_.advance(dt);

    for (const Boss boss : kAll<Boss>) {
        // Bosses need no badge flag: the boss's own record decides, unlike the milestones below.
        if (box_.bosses[boss].beaten()) awards_.showUnlocked(kBossBadges[boss]);
    }
    showMilestones(kFighterMilestones, box_.roster.skirmersAmount);
    showMilestones(kTapMilestones, box_.statistics.allClicks);
    showUpgradeBadges();

    countText_.print(box_.badges.badgesAmount, " / ", kBadgeCount);
    countBar_.setValue(static_cast<float>(box_.badges.badgesAmount));
}

void BadgeCollection::showMilestones(std::span<const Milestone> milestones, int count) {
    for (const Milestone& milestone : milestones) {
        // The flag is a pointer to a member, so each milestone names its own field in the badges
        // record. A count that is reached is not enough: the picture stays as it is until the
        // award has set that field to 1.
        if (count >= milestone.count && box_.badges.*milestone.flag == 1) awards_.showUnlocked(milestone.badge);
    }
}

void BadgeCollection::showUpgradeBadges() {
    const Upgrades& upgrades = box_.upgrades;
    if (upgrades.levelFirstUpgrade >= kPerClickBadgeLevel) awards_.showUnlocked(Badge::PerClick);
    if (upgrades.levelSecondUpgrade == kBonusBadgeLevel) awards_.showUnlocked(Badge::Bonus);
    // At level 4 this sets the locked picture in each frame and the next line returns; at level 5
    // this is skipped and the unlocked picture follows.
    if (upgrades.levelThirdUpgrade < kShardsBadgeLevel) showPicture(badgeShards_, shardsLocked_, box_.language);
    if (upgrades.levelThirdUpgrade != kShardsBadgeLevel) return;

    // Russian has no picture of its own, and a badge that has been won must not look locked after a restart.
    if (badgeShards_.sprite() != &odlamekUnlocked_) awards_.showUnlocked(Badge::Shards);
    showPicture(badgeShards_, shardsUnlocked_, box_.language);
}

void BadgeCollection::badgeClicked() {
    toolbar_.setPosition(kToolbarHome);
    canvasBadge_.show();
    canvasStart_.hide();
    // Switched back on by badgeWroc(), so the two handlers have to stay a pair.
    tapParticle_.setActive(false);
}

void BadgeCollection::badgeWroc() {
    // The popup needs the full count and allBadges still at 0, which clickedCompleted() sets to 1
    // for good.
    if (box_.badges.badgesAmount == kBadgeCount && manager_.allBadges == 0) canvasAllBadges_.show();
    allBadgesFloat_.start();
    toolbar_.setPosition(kToolbarHome);
    canvasBadge_.hide();
    tapParticle_.setActive(true);
    canvasStart_.show();
}

void BadgeCollection::clickedCompleted() {
    // The timer moves only in update(). A tap at 2.9 seconds is ignored, one at 3 closes the
    // popup.
    if (allBadgesFloat_.seconds < kCelebrationSeconds) return;
    canvasAllBadges_.hide();
    allBadgesFloat_.running = false;
    manager_.allBadges = 1;
}

}  // namespace tapmoor
