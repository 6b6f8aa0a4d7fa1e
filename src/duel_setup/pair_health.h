// The health with which a team goes into a boss duel.
#pragma once

#include "model/fighters.h"

namespace tapmoor {

/// The main fighter's health and half the support's. The team must have a main fighter.
int pairHealth(const Team& team, bool followBonus);

}  // namespace tapmoor
