#include "duel_setup/pair_health.h"

namespace tapmoor {
namespace {

// In a pair with a later fighter than these, the follow bonus raises only the support's share.
constexpr Fighter kLastMainWithFullBonus = Fighter::Ravik;
constexpr Fighter kLastSupportWithFullBonus = Fighter::Jexi;

/// A tenth more. Every health, and half of it, is a multiple of ten.
constexpr int raised(int health) {
    return health * 11 / 10;
}

}  // namespace

int pairHealth(const Team& team, bool followBonus) {
    const bool alone = team.selectedNumber2 == Fighter::None;
    const int own = kFighters[team.selectedNumber].health;
    const int lent = alone ? 0 : kFighters[team.selectedNumber2].health / 2;
    if (!followBonus) return own + lent;

    const bool fullBonus =
        alone || (team.selectedNumber <= kLastMainWithFullBonus && team.selectedNumber2 <= kLastSupportWithFullBonus);
    return fullBonus ? raised(own + lent) : own + raised(lent);
}

}  // namespace tapmoor
