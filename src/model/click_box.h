// The game state: every amount, level and choice, by topic.
#pragma once

#include "model/bosses.h"
#include "model/card_reveal.h"
#include "model/economy.h"
#include "model/fighters.h"
#include "model/language.h"
#include "model/looks.h"
#include "model/player.h"
#include "model/progress.h"

namespace tapmoor {

/// Each keeps a sound from playing again in the frames that follow.
struct SoundGuards {
    /// The start of a duel, and the result of a case.
    bool alreadyWinOrLose = false;
    /// The end of a duel.
    bool alreadyWinOrLose2 = false;
    bool skirmerHitBool = false;
    bool robotHitBool = false;
};

/// Short effects that one feature sets off and another plays out.
struct Cues {
    /// The sparkle of a placed sticker.
    Timer timerParticleSticker;
    /// The red flash of too few gems.
    Timer gemsRedFloat;
    /// The burst of a case bought with gems.
    Timer gemShopTimer;
};

/// A saved yes or no is an int, and only 1 means yes. What a saved value is on a first run stands in the save's key
/// table. What a single feature uses and no save holds is that feature's own.
struct clickBox {
    Wallet wallet;
    Upgrades upgrades;
    Streak streak;
    TapGate gate;
    AdvertRecord adverts;

    Experience experience;
    Task task;
    Statistics statistics;
    BadgeRecord badges;

    Roster roster;
    FighterPrices prices;
    EnumArray<ShardFighter, ShardProgress> shardFighters{};
    Wardrobe looks;
    CardReveal legendaryReveal;
    CardReveal chromaticReveal;
    /// What a skin won twice pays: a share of the coins.
    double percentCoins = 0;

    Team team;
    EnumArray<Boss, BossProgress> bosses{};

    LanguageChoice language;
    Identity identity;
    Cosmetics cosmetics;
    Claims claims;

    SoundGuards sounds;
    Cues cues;
};

}  // namespace tapmoor
