// What the player earns and spends, and the tapping that drives it.
#pragma once

#include "model/timer.h"

namespace tapmoor {

inline constexpr int kMaxTickets = 4;
/// Where the countdown to a ticket begins.
inline constexpr float kTicketMinutes = 9;
inline constexpr float kTicketSeconds = 59;
inline constexpr int kMaxLegendaryCases = 13;
inline constexpr int kCaseShardsPerCase = 8;

struct Wallet {
    double coins = 0;
    int gems = 0;
    int tickets = 0;
    /// The countdown to the next ticket.
    float ticketsTimerMinutes = 0;
    float ticketsTimerSeconds = 0;
    int caseLegendary = 0;
    int caseChromatic = 0;
    /// Case shards.
    int shardCase = 0;
};

struct Upgrades {
    // The value of a tap.
    int levelFirstUpgrade = 0;
    float priceFirstUpgrade = 0;
    // The cap of the streak bonus.
    int levelSecondUpgrade = 0;
    float priceSecondUpgrade = 0;
    // The shard chance.
    int levelThirdUpgrade = 0;
    float priceThirdUpgrades = 0;
    /// The level that goes with it is in offlineTime.
    float priceOfflineUpgrades = 0;

    // These follow from the levels, in every frame.
    double perClick = 0;
    double perclickX2 = 0;
    /// The chance of a shard, in percent of taps.
    float shardsLevel = 0;
};

/// Taps less than three seconds apart.
struct Streak {
    static constexpr float kNoBonus = 100;

    /// The bonus in percent.
    float bonusInt = kNoBonus;
    /// The bonus as a factor.
    float bonusVault = 0;
    /// The age of the streak.
    Timer timerbonusstart;
    /// Seconds since the last tap.
    float timerbonusend = 0;
    /// Since the first tap that paid in this run.
    Timer realbonusTimer;
};

/// Shuts out automatic clickers: too many taps in ten seconds, or too long a streak, earn nothing.
struct TapGate {
    static constexpr int kMaxTapsPerWindow = 320;
    static constexpr float kMaxStreakSeconds = 240;

    /// How long the streak has held a bonus.
    Timer checkClicker;
    int clickPer10sec = 0;
    /// The age of the window.
    Timer clickerPer10secTimer;
    /// Seconds of quiet after a full window.
    float clickerPer10secTimer2 = 0;

    bool open() const { return checkClicker.seconds < kMaxStreakSeconds && clickPer10sec < kMaxTapsPerWindow; }
};

struct AdvertRecord {
    /// Adverts watched to their end: the score on board A.
    int adWatched = 0;
    /// Adverts still to watch before the support slot opens.
    int watchedAds = 0;
    /// Taps are worth double.
    bool bonusX2 = false;
};

}  // namespace tapmoor
