// What each level of the four upgrades gives, and how the upgrade screen words the next one.
#pragma once

#include <array>
#include <cstddef>

#include "model/language.h"

namespace tapmoor {

/// Null for a level outside the table, which only a damaged save can hold.
template <class Row, std::size_t Size>
constexpr const Row* atLevel(const std::array<Row, Size>& levels, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < Size ? &levels[static_cast<std::size_t>(level)] : nullptr;
}

template <class Row, std::size_t Size>
constexpr int topLevel(const std::array<Row, Size>& /*levels*/) {
    return static_cast<int>(Size) - 1;
}

struct PerClickLevel {
    double perClick;
    std::string_view next;
};

inline constexpr auto kPerClickLevels = std::to_array<PerClickLevel>({
    {1, "+5/click"},
    {6, "+250/click"},
    {256, "+1000/click"},
    {1'256, "+5K/click"},
    {6'256, "+20K/click"},
    {26'256, "+50K/click"},
    {76'256, "+100K/click"},
    {176'256, "+250K/click"},
    {426'256, "+1MLN/click"},
    {1'426'256, "+5MLN/click"},
    {6'426'256, "+100MLN/click"},
    {106'426'256, "+100MLN/click"},
    {206'426'256, "+100MLN/click"},
    {306'426'256, "+100MLN/click"},
    {406'426'256, "+100MLN/click"},
    {506'426'256, "+100MLN/click"},
    {606'426'256, "+100MLN/click"},
    {706'426'256, "+100MLN/click"},
    {806'426'256, "+100MLN/click"},
    {906'426'256, "+100MLN/click"},
    {1'006'426'256, "MAX"},
});

/// The level that fills the first of the two bars and wins the badge.
inline constexpr int kPerClickBadgeLevel = 10;

struct BonusLevel {
    /// The highest streak bonus, in percent.
    float cap;
    std::string_view next;
};

inline constexpr auto kBonusLevels = std::to_array<BonusLevel>({
    {115, "max: X1.20"},
    {120, "max: X1.25"},
    {125, "max: X1.30"},
    {130, "max: X1.35"},
    {135, "max: X1.50"},
    {150, "MAX"},
});

struct ShardLevel {
    /// In percent of taps.
    float chance;
    Text next;
};

inline constexpr auto kShardLevels = std::to_array<ShardLevel>({
    {0.005F, {"drop + 0.001%", "drop + 0.001%"}},
    {0.006F, {"drop + 0.001%", "drop + 0.001%"}},
    {0.007F, {"drop + 0.001%", "drop + 0.001%"}},
    {0.008F, {"drop + 0.002%", "drop + 0.002%"}},
    {0.01F, {"drop + 0.01%", "drop + 0.01%"}},
    {0.02F, {"MAX", "MAX", "MAX"}},
});

struct OfflineLevel {
    /// The longest time away that pays, in minutes.
    int maxTimeOffline;
    /// The share of the coins that each percent of that time earns.
    float rate;
    Text next;
    /// What the offline popup says once that time has been reached.
    Text capReached;
};

inline constexpr auto kOfflineLevels = std::to_array<OfflineLevel>({
    {0, 0, {"MAX: 30 minutes", "MAX: 30 minut", "MAX: 30 минут"}, {}},
    {30,
     0.001F,
     {"MAX: 60 minutes", "MAX: 60 minut", "MAX: 60 минут"},
     {"You were offline for >30 minutes, you earn:\n ", "Byles offline przez >30 minut, uzbieralo sie:\n ",
      "Вы были в автономном режиме в течение 30 минут, вы зарабатываете\n "}},
    {60,
     0.002F,
     {"MAX: 2 hours", "MAX: 2 godzin", "MAX: 2 часов"},
     {"You were offline for >60 minutes, you earn:\n ", "Byles offline przez >60 minut, uzbieralo sie:\n ",
      "Вы были в автономном режиме в течение >60 минут, вы зарабатываете\n "}},
    {120,
     0.003F,
     {"MAX: 5 hours", "MAX: 5 godzin", "MAX: 5 часов"},
     {"You were offline for >2 hours, you earn:\n ", "Byles offline przez >2 godziny, uzbieralo sie:\n ",
      "Вы были в автономном режиме в течение >2 часов, вы зарабатываете\n "}},
    {300,
     0.004F,
     {"MAX: 12 hours", "MAX: 12 godzin", "MAX: 12 часов"},
     {"You were offline for >5 hours, you earn:\n ", "Byles offline przez >5 godzin, uzbieralo sie:\n ",
      "Вы были в автономном режиме в течение >5 часов, вы зарабатываете\n "}},
    {720,
     0.005F,
     {"MAX", "MAX", "MAX"},
     {"You were offline for >12 hours, you earn:\n ", "Byles offline przez >12 godzin, uzbieralo sie:\n ",
      "Вы были в автономном режиме в течение >12 часов, вы зарабатываете\n "}},
});

}  // namespace tapmoor
