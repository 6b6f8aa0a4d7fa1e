// The four boss cards of the duels screen, and the cooldowns that they show.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

class BossCards {
public:
    BossCards(clickBox& box, const References& scene);

    /// A card shows the chest of the first win until it is won, and a punched ticket from then on.
    void showPrizes();
    void updateCooldowns(float dt);

private:
    struct Card {
        Image& robot;
        const Sprite& normal;
        const Sprite& normalPolish;
        const Sprite& wait;
        Label& timerText;
        Image& chest;
        Image& ticket;
    };

    EnumArray<Boss, BossProgress>& bosses_;
    const LanguageChoice& language_;
    EnumArray<Boss, Card> cards_;
};

}  // namespace tapmoor
