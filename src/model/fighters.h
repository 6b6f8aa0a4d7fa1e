// The ten fighters and the three shard fighters: who they are, and which of them the player has.
#pragma once

#include <string_view>

#include "model/enum_array.h"
#include "model/timer.h"

namespace tapmoor {

enum class Fighter {
    None,
    Marvix,
    Quibi,
    Dunro,
    Haggor,
    Bokra,
    Yuva,
    Ravik,
    Jexi,
    Korrin,
    Wistra,
    First = Marvix,
    Last = Wistra
};

struct FighterInfo {
    std::string_view name;
    /// In a duel without a support.
    int health;
};

inline constexpr EnumArray<Fighter, FighterInfo> kFighters{
    FighterInfo{"Marvix", 3600}, FighterInfo{"Quibi", 4000},  FighterInfo{"Dunro", 3360}, FighterInfo{"Haggor", 4900},
    FighterInfo{"Bokra", 5800},  FighterInfo{"Yuva", 2880},   FighterInfo{"Ravik", 3200}, FighterInfo{"Jexi", 3800},
    FighterInfo{"Korrin", 3800}, FighterInfo{"Wistra", 3400},
};

/// The sprite of each fighter's square portrait, once it is owned.
inline constexpr EnumArray<Fighter, std::string_view> kFighterTiles{
    "unlocked",  "unlocked2", "unlocked3", "unlocked4", "unlocked5",
    "unlocked6", "unlocked7", "unlocked8", "unlocked9", "unlocked10",
};

struct Roster {
    EnumArray<Fighter, int> owned{};
    /// Fighters bought or unlocked; Wistra isn't counted. It drives the prices and three badges.
    int skirmersAmount = 0;
    /// Fighters bought among Marvix, Quibi, Dunro, Haggor and Jexi.
    int trophyroads = 0;

    bool owns(Fighter fighter) const { return fighter != Fighter::None && owned[fighter] == 1; }
};

/// Worked out anew in every frame.
struct FighterPrices {
    /// A factor of 6 or 7, drawn at each start.
    int randomPrice = 0;
    double priceTrophy12 = 0;  // Marvix
    double priceTrophy = 0;    // Quibi and Jexi
    double priceTrophy13 = 0;  // Dunro and Haggor
    double priceTrophy2 = 0;   // Bokra
    double priceTrophy3 = 0;   // Yuva
    double priceTrophy4 = 0;   // Ravik and Korrin
};

/// Who goes into the next duel.
struct Team {
    /// The main fighter.
    Fighter selectedNumber = Fighter::None;
    /// The support.
    Fighter selectedNumber2 = Fighter::None;

    bool includes(Fighter fighter) const { return fighter == selectedNumber || fighter == selectedNumber2; }
};

enum class ShardFighter { Vandrel, Omira, Fennick, First = Vandrel, Last = Fennick };

inline constexpr int kShardsToUnlock = 3;

struct ShardProgress {
    int shards = 0;
    int owned = 0;
    /// Presses of the unlock button. Fennick's isn't saved.
    int clickedUnlock = 0;
    /// Runs during the unlock cut-scene.
    Timer videoTimer;
    /// The cut-scene has been shown to its end.
    bool checkRaw = false;

    bool complete() const { return shards == kShardsToUnlock; }
    bool unlocked() const { return owned == 1; }
};

}  // namespace tapmoor
