/*
 * Awards badges and announces them in a popup. A milestone passes through awardIfReached, which
 * sets its saved flag and then calls award; award raises the count, unlocks the picture and fills
 * the popup. The widgets and sprites are looked up once, in the constructor.
 */
#include "model/badges.h"

#include <algorithm>

#include "model/counter.h"
#include "platform/compat.h"

namespace tapmoor {

BadgeAwards::BadgeAwards(clickBox& box, const References& scene)
    : box_(box),
      art_(mapEnum<Badge>([&](Badge badge) {
          const BadgeInfo& info = kBadges[badge];
          return Art{scene.image(info.image), scene.sprite(info.unlocked), scene.sprite(info.full)};
      })),
      shardsBadge_(scene, {kBadges[Badge::Shards].full, "clickBox.odlamekUnlocked"}),
      popup_(scene.panel("CanvasManager.CanvasShowBadge")),
      backgroundBadge_(scene.image("CanvasManager.backgroundBadge")),
      entrance_(scene.animator("CanvasManager.badgeShow")),
      picture_(scene.image("clickBox.badgeShow")),
      textBadgeGet_(scene.label("CanvasManager.textBadgeGet")) {}

// Nothing here stops a repeat: each call adds 1 to the count, so a badge due only once needs a
// check beforehand, as in awardIfReached.
void BadgeAwards::award(Badge badge) {
    addTo(box_.badges.badgesAmount, 1);
    // A robot's picture follows its count of wins, in the next frame.
    if (compat::ranges::find(kBossBadges, badge) == kBossBadges.end()) showUnlocked(badge);
    popup_.show();
    backgroundBadge_.show();
    entrance_.play("badgeShow");
    if (badge == Badge::Shards) {
        showPicture(picture_, shardsBadge_, box_.language);
    } else {
        picture_.setSprite(art_[badge].full);
    }
    showText(textBadgeGet_, kBadges[badge].congratulation, box_.language);
}

bool BadgeAwards::awardIfReached(const Milestone& milestone, int count) {
    int& flag = box_.badges.*milestone.flag;
    // For the 50,000 milestone, 49,999 fails and 50,000 passes; afterwards the flag, at any value
    // but 0, blocks it.
    if (count < milestone.count || flag != 0) return false;
    flag = 1;
    award(milestone.badge);
    return true;
}

void BadgeAwards::showUnlocked(Badge badge) {
    art_[badge].image.setSprite(art_[badge].unlocked);
}

}  // namespace tapmoor
