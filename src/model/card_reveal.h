// The opening of a case, from the pick of a card until the player leaves its screen.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace tapmoor {

/// A fresh one is the idle state.
struct CardReveal {
    /// The picked card, 0 to 2.
    std::optional<std::size_t> picked;
    /// Seconds since the pick.
    float cardTimer = 0;
    /// The prize roll, 1 to 99.
    int randomCard = 0;
    /// The rolls for the faces of the two other cards.
    std::array<int, 2> teasers{};
};

}  // namespace tapmoor
