// The look cards of the info screens: wearing a look, the way to one that is locked, and the tick over the one worn.
#pragma once

#include <vector>

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

class SkinPicker {
public:
    SkinPicker(clickBox& box, const References& scene, const Handlers& handlers);

    void update();

private:
    struct Card {
        Look look;
        Fighter wearer;
        Image& image;
        /// Null for a basic look, which is never locked.
        const Sprite* unlocked;
        /// The large figure of the info screen, and its picture in this look.
        Image& figure;
        const Sprite& figureSprite;
        SceneObject& tick;
    };

    void addHandlers(const References& scene, const Handlers& handlers);
    void markWorn(const Card& card);

    Wardrobe& looks_;
    std::vector<Card> cards_;
};

}  // namespace tapmoor
