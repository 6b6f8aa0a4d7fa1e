// The chromatic case: a card pick for four skins and the fighter Wistra.
#pragma once

#include <array>

#include "menus/card_pick.h"
#include "platform/handlers.h"

namespace tapmoor {

class ChromaticCase {
public:
    ChromaticCase(clickBox& box, const References& scene, const Handlers& handlers, Random& random);

    /// Ticks the prizes that the player has.
    void markPrizes();
    void update(float dt);

private:
    void leave();

    clickBox& box_;
    CardPick cards_;
    std::array<Image*, 4> skinMarks_;
    Image& wistraMark_;
};

}  // namespace tapmoor
