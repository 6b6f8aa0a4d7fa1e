/*
 * Paints the team's two places on the duels screen afresh at each update() from the Team and the
 * advert record, neither of which it changes.
 */
#include "duel_setup/team_slots.h"

namespace tapmoor {

TeamSlots::TeamSlots(const clickBox& box, const References& scene)
    : team_(box.team),
      adverts_(box.adverts),
      portraits_(mapEnum<Fighter>([&](Fighter fighter) { return &scene.sprite(kFighterTiles[fighter]); })),
      emptySlot_(scene.sprite("plusAdSkirmeresChoose")),
      lockedChoose_(scene.sprite("lockedChoose")),
      denied_(scene.sprite("CanvasManager.denied")),
      mainSlot_(scene.image("adSkirmer1")),
      supportSlot_(scene.button("adSkirmer2")),
      watchAdToAddSkirmer_(scene.image("watchAdToAddSkirmer")),
      watchAds_(scene.label("watchAds")),
      supportCheck_(scene.image("supportCheck")) {}

void TeamSlots::update() {
    mainSlot_.setSprite(portraitOr(team_.selectedNumber, emptySlot_));
    // Shows the support even while the slot is locked; the slot itself shows the lock instead.
    supportCheck_.setSprite(portraitOr(team_.selectedNumber2, denied_));

    // Despite its name, the count is used as adverts still to watch: at 2 the slot is locked and
    // the label reads 2, and at 0 the slot opens.
    const bool locked = adverts_.watchedAds > 0;
    supportSlot_.image().setSprite(locked ? lockedChoose_ : portraitOr(team_.selectedNumber2, emptySlot_));
    supportSlot_.setInteractable(!locked);
    watchAdToAddSkirmer_.setEnabled(locked);
    watchAds_.setEnabled(locked);
    watchAds_.print(adverts_.watchedAds, "ADS TO UNLOCK");
}

// None is tested first, so portraits_ is looked up only for an actual fighter.
const Sprite& TeamSlots::portraitOr(Fighter fighter, const Sprite& nobody) const {
    return fighter == Fighter::None ? nobody : *portraits_[fighter];
}

}  // namespace tapmoor
