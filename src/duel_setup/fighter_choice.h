// Choosing the main fighter and the support for the boss duels.
#pragma once

#include "model/fighters.h"
#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class FighterChoice {
public:
    FighterChoice(Team& team, const Roster& roster, const References& scene, const Handlers& handlers);

    /// Shows each fighter as locked, owned or chosen on both screens.
    void update();

private:
    /// A place in the team, and the screen on which it is filled.
    struct Side {
        Fighter& chosen;
        Panel& screen;
        EnumArray<Fighter, Image*> entries;
    };

    struct Tiles {
        const Sprite& plain;
        const Sprite& chosen;
    };

    void mark(const Side& side);
    void open(const Side& side);
    void close(const Side& side);
    /// Ignores a fighter that isn't owned, or is in the team already.
    void select(const Side& side, Fighter fighter);
    void clear(const Side& side);

    const Team& team_;
    const Roster& roster_;
    Side main_;
    Side support_;
    EnumArray<Fighter, Tiles> tiles_;
    Panel& canvasDuels_;
};

}  // namespace tapmoor
