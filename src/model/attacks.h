// How each fighter fights: its damage, its chances and its shots.
#pragma once

#include <array>

#include "model/bosses.h"
#include "model/fighters.h"

namespace tapmoor {

/// A duel's rolls are drawn from this range, which excludes its end: 1 to 99.
inline constexpr int kRollMin = 1;
inline constexpr int kRollEnd = 100;

inline constexpr std::size_t kMostShots = 6;

/// Each shot counts when its roll is above its threshold, so the first always does.
using ShotThresholds = std::array<int, kMostShots>;

/// The shots of a fighter that fires several.
struct Volley {
    std::size_t shots = 0;
    /// The figure after the slash in "[2/5]".
    int shownOutOf = 0;
    /// For the shots rolled when the duel begins.
    ShotThresholds opening{};
    /// For the shots rolled in an attack.
    ShotThresholds againstEasy{};
    ShotThresholds againstOthers{};

    constexpr const ShotThresholds& against(Boss boss) const {
        return boss == Boss::Easy ? againstEasy : againstOthers;
    }
};

struct AttackInfo {
    /// Of a hit, or of each shot.
    int damage;
    /// What the fighter adds to the main fighter's hit as a support.
    int supportBonus;
    /// A hit is critical up to this roll; near enough, its chance in percent.
    int criticalUpTo;
    /// The fighter dodges the boss above this roll.
    int dodgesAbove;
    /// It hits the easy boss up to this roll.
    int hitsEasyUpTo;
    Volley volley;

    constexpr bool firesShots() const { return volley.shots > 0; }
};

/// The three values of `dodgesAbove`.
inline constexpr int kNimble = 79;
inline constexpr int kSteady = 84;
inline constexpr int kSlow = 89;

inline constexpr Volley kOneBlow{};
inline constexpr Volley kFourShots{4, 5, {0, 29, 59, 89}, {0, 49, 69, 94}, {0, 49, 74, 94}};
inline constexpr Volley kFiveShots{5, 5, {0, 24, 49, 74, 89}, {0, 24, 49, 74, 94}, {0, 24, 49, 74, 94}};
inline constexpr Volley kSixShots{6, 6, {0, 19, 39, 59, 79, 89}, {0, 19, 39, 59, 79, 89}, {0, 19, 39, 59, 79, 89}};

inline constexpr EnumArray<Fighter, AttackInfo> kAttacks{
    AttackInfo{300, 600, 5, kSlow, 89, kFiveShots},     // Marvix
    AttackInfo{800, 400, 8, kSlow, 89, kOneBlow},       // Quibi
    AttackInfo{300, 600, 5, kSlow, 89, kSixShots},      // Dunro
    AttackInfo{400, 800, 8, kSteady, 89, kFiveShots},   // Haggor
    AttackInfo{360, 720, 10, kSteady, 89, kFourShots},  // Bokra
    AttackInfo{960, 480, 2, kSlow, 89, kOneBlow},       // Yuva
    AttackInfo{440, 880, 2, kNimble, 89, kFourShots},   // Ravik
    AttackInfo{1000, 500, 5, kSteady, 84, kOneBlow},    // Jexi
    AttackInfo{840, 420, 2, kNimble, 84, kOneBlow},     // Korrin
    AttackInfo{1800, 900, 2, kSlow, 84, kOneBlow},      // Wistra
};

enum class Hit { Normal, Critical };

/// What a hit of the team's main fighter takes off the boss. `shots` counts only for a fighter that fires them.
float damageOf(const Team& team, Boss boss, Hit hit, int shots);

/// A roll between the two decides nothing.
struct Aim {
    int hitsUpTo;
    int dodgedFrom;
};

Aim aimOf(Fighter fighter, Boss boss);

/// The boss's blow against one fighter.
struct BossBlow {
    int normal;
    int critical;
    int criticalUpTo;
};

BossBlow blowOf(Boss boss, Fighter target);

}  // namespace tapmoor
