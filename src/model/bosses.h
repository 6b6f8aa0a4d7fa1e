// The four robot bosses, and how the player stands with each.
#pragma once

#include "model/enum_array.h"

namespace tapmoor {

enum class Boss { None, Easy, Middle, Hard, Extreme, First = Easy, Last = Extreme };

struct BossInfo {
    int health;
    int healthWithFennick;
    /// The price of a duel.
    int tickets;
    /// The case shards of each win, and the legendary cases of the first.
    int reward;
};

inline constexpr EnumArray<Boss, BossInfo> kBosses{
    BossInfo{5'000, 4'500, 1, 1},
    BossInfo{10'000, 9'000, 2, 2},
    BossInfo{20'000, 18'000, 3, 3},
    BossInfo{30'000, 27'000, 4, 4},
};

/// The price of a revive: the boss's health grows by this factor.
inline constexpr float kBossHealthAfterRevive = 1.5F;

/// The rest that a beaten boss takes. A fresh one is the idle state.
struct Cooldown {
    /// 1 while it runs.
    int checkTimer = 0;
    float minutes = 2;
    float seconds = 60;

    bool running() const { return checkTimer == 1; }
    void start() { checkTimer = 1; }
};

struct BossProgress {
    /// 0 before the first win, 2 after it, and one more with each later win.
    int wins = 0;
    /// The extreme boss's isn't saved.
    Cooldown cooldown;

    bool beaten() const { return wins > 0; }
};

}  // namespace tapmoor
