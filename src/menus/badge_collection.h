// The badge collection, the badges for tapping, and the popup for having won them all.
#pragma once

#include <span>

#include "model/badges.h"
#include "model/canvas_manager.h"
#include "platform/handlers.h"

namespace tapmoor {

class BadgeCollection {
public:
    BadgeCollection(const clickBox& box, CanvasManager& manager, BadgeAwards& awards, const References& scene,
                    const Handlers& handlers);

    void awardTapBadges();
    /// Unlocks the pictures of the badges that have been won.
    void update(float dt);

private:
    void showMilestones(std::span<const Milestone> milestones, int count);
    void showUpgradeBadges();
    void badgeClicked();
    void badgeWroc();
    void clickedCompleted();

    const clickBox& box_;
    CanvasManager& manager_;
    BadgeAwards& awards_;
    /// Since the collection was first left in this run.
    Timer allBadgesFloat_;
    Panel& canvasBadge_;
    Panel& canvasAllBadges_;
    Panel& canvasStart_;
    SceneObject& toolbar_;
    SceneObject& tapParticle_;
    Label& countText_;
    Slider& countBar_;
    Image& badgeShards_;
    const Sprite& odlamekUnlocked_;
    Pictures shardsUnlocked_;
    Pictures shardsLocked_;
};

}  // namespace tapmoor
