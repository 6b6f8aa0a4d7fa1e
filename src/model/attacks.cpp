/*
 * Works out the figures of a fight against a boss: the damage a team deals, the bounds for its
 * hits and the boss's blows. damageOf() looks for a fixed figure first and computes one from the
 * fighters' table only if there is none. aimOf() and blowOf() just return bounds and damage from
 * the tables and leave the comparing to their caller. Nothing is stored, so equal arguments give
 * equal results.
 */
#include "model/attacks.h"

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

constexpr float kCriticalAlone = 1.5F;
constexpr float kCriticalWithSupport = 1.25F;

/// Marvix's punches weigh more in a critical hit, except with a support against the easy boss.
constexpr int kMarvixCriticalPunch = 450;
constexpr int kJexiBonusForMarvix = 400;
/// In a normal hit only.
constexpr int kHaggorShotWithBokra = 300;

/// A hit that deals a figure of its own against the bosses from `first` to `last`.
struct Departure {
    Fighter main;
    Fighter support;
    Hit hit;
    Boss first;
    Boss last;
    int damage;
};

// The first row that fits wins, so rows with the same main fighter, support and hit should not
// overlap in their bosses.
constexpr std::array kDepartures{
    Departure{Fighter::Jexi, Fighter::Quibi, Hit::Critical, Boss::Hard, Boss::Extreme, 1850},
    Departure{Fighter::Korrin, Fighter::Marvix, Hit::Normal, Boss::Hard, Boss::Extreme, 1540},
    Departure{Fighter::Korrin, Fighter::Quibi, Hit::Critical, Boss::Hard, Boss::Extreme, 1650},
    Departure{Fighter::Korrin, Fighter::Haggor, Hit::Normal, Boss::Hard, Boss::Extreme, 1440},
    Departure{Fighter::Korrin, Fighter::Bokra, Hit::Normal, Boss::Hard, Boss::Extreme, 1580},
    Departure{Fighter::Korrin, Fighter::Jexi, Hit::Normal, Boss::Hard, Boss::Extreme, 1240},
    Departure{Fighter::Korrin, Fighter::Wistra, Hit::Critical, Boss::Easy, Boss::Easy, 2050},
    Departure{Fighter::Wistra, Fighter::Marvix, Hit::Normal, Boss::Hard, Boss::Extreme, 2300},
    Departure{Fighter::Wistra, Fighter::Quibi, Hit::Critical, Boss::Hard, Boss::Extreme, 2850},
    Departure{Fighter::Wistra, Fighter::Haggor, Hit::Normal, Boss::Hard, Boss::Extreme, 2400},
};

struct BossMoves {
    int dodgesFrom;
    int normal;
    int critical;
    /// The two small bosses go easier on the fighters that seldom dodge.
    int criticalOnSlowUpTo;
};

constexpr EnumArray<Boss, BossMoves> kBossMoves{
    BossMoves{90, 400, 600, 15},
    BossMoves{85, 600, 900, 25},
    BossMoves{75, 800, 1200, 50},
    BossMoves{75, 1000, 1500, 50},
};

constexpr int kBossCriticalUpTo = 50;

// The figure for a single blow, before shots, support bonus and critical factor.
int ownDamage(Fighter main, Fighter support, Boss boss, Hit hit) {
    if (main == Fighter::Marvix && hit == Hit::Critical && (support == Fighter::None || boss != Boss::Easy)) {
        return kMarvixCriticalPunch;
    }
    if (main == Fighter::Haggor && support == Fighter::Bokra && hit == Hit::Normal) return kHaggorShotWithBokra;
    return kAttacks[main].damage;
}

int supportBonus(Fighter main, Fighter support) {
    if (support == Fighter::None) return 0;
    if (main == Fighter::Marvix && support == Fighter::Jexi) return kJexiBonusForMarvix;
    return kAttacks[support].supportBonus;
}

}  // namespace

float damageOf(const Team& team, Boss boss, Hit hit, int shots) {
    const Fighter main = team.selectedNumber;
    const Fighter support = team.selectedNumber2;

    // The range test compares Boss values, so it depends on the order in which that enum declares
    // them.
    const auto* departure = compat::ranges::find_if(kDepartures, [&](const Departure& cell) {
        return cell.main == main && cell.support == support && cell.hit == hit && cell.first <= boss &&
               boss <= cell.last;
    });
    // A departure is the complete damage: the number of shots, the support bonus and the critical
    // factor are all left out.
    if (departure != kDepartures.end()) return static_cast<float>(departure->damage);

    const int blows = kAttacks[main].firesShots() ? shots : 1;
    // Shots multiply the main fighter's own figure only, and the support bonus is added once per
    // hit.
    const auto damage = static_cast<float>(blows * ownDamage(main, support, boss, hit) + supportBonus(main, support));
    if (hit == Hit::Normal) return damage;
    // The factor covers the bonus as well. One critical blow by Marvix with Jexi, against any boss
    // but the easy one, deals (450 + 400) * 1.25 = 1062.5; alone he deals 450 * 1.5 = 675.
    return damage * (support == Fighter::None ? kCriticalAlone : kCriticalWithSupport);
}

Aim aimOf(Fighter fighter, Boss boss) {
    const int dodgedFrom = kBossMoves[boss].dodgesFrom;
    // Against the easy boss the upper bound for a hit depends on the fighter. Against the others
    // it lies just under the dodge, so a boss that dodges from 75 gives 74 and 75, with no gap
    // between.
    return {boss == Boss::Easy ? kAttacks[fighter].hitsEasyUpTo : dodgedFrom - 1, dodgedFrom};
}

BossBlow blowOf(Boss boss, Fighter target) {
    const BossMoves& attack = kBossMoves[boss];
    const bool slow = kAttacks[target].dodgesAbove == kSlow;
    // Only the critical bound depends on the target. For the last two rows of kBossMoves it is 50
    // either way, so being slow makes no difference there.
    return {attack.normal, attack.critical, slow ? attack.criticalOnSlowUpTo : kBossCriticalUpTo};
}

}  // namespace tapmoor
