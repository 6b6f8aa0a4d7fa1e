// The shots of the fighters that fire several: rolled in one attack, counted in a later one.
#pragma once

#include "model/attacks.h"
#include "model/canvas_manager.h"
#include "platform/random.h"

namespace tapmoor {

void rollShots(Duel& duel, const Volley& volley, Random& random);

/// Decides by their rolls which of the shots hit.
void judgeShots(Duel& duel, const Volley& volley);

/// Once a frame. The count trails the marks by a frame, and the marks the rolls, so that no hit counts its own rolls.
void countShots(Duel& duel, Fighter main);

}  // namespace tapmoor
