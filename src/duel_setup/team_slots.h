// Shows the team: the two slots of the duels screen, the lock on the second, and the icon on the support's choice.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

class TeamSlots {
public:
    TeamSlots(const clickBox& box, const References& scene);

    void update();

private:
    const Sprite& portraitOr(Fighter fighter, const Sprite& nobody) const;

    const Team& team_;
    const AdvertRecord& adverts_;
    EnumArray<Fighter, const Sprite*> portraits_;
    const Sprite& emptySlot_;
    const Sprite& lockedChoose_;
    const Sprite& denied_;
    Image& mainSlot_;
    Button& supportSlot_;
    Image& watchAdToAddSkirmer_;
    Label& watchAds_;
    Image& supportCheck_;
};

}  // namespace tapmoor
