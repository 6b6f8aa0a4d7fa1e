/*
 * Pins the numbers of the fights against a table written out by hand. The first test runs every
 * listed pair against each boss with a full volley. The second lets fewer shots land and shows
 * which part of the damage depends on them. The last checks the bounds for hits, criticals and
 * dodges of both sides. A change of balance therefore has to be made here as well as in the model.
 */
#include "model/attacks.h"

#include <gtest/gtest.h>

namespace tapmoor {
namespace {

using enum Fighter;

/// The normal and the critical hit against each boss in turn.
using Cells = std::array<double, 8>;

// Repeats one pair of values for all four bosses, for fighters whose damage does not depend on the
// opponent.
constexpr Cells always(double normal, double critical) {
    return {normal, critical, normal, critical, normal, critical, normal, critical};
}

// Most rows follow a pattern. Alone, a critical hit is 1.5 times the normal one, as 800 and 1200
// for Quibi. A support adds a fixed amount and lowers the factor to 1.25: Marvix adds 600, which
// gives 1400 and 1750. Others depart from it, such as Marvix alone with a factor of 2.25 or Haggor
// with Bokra, so do not derive a new row from its neighbours.
struct Row {
    Fighter main;
    Fighter support;
    // Ordered by the index of the boss, with the normal hit before the critical one.
    Cells cells;
};

// The balance sheet, written out. A fighter that fires shots lands them all.
constexpr Row kSheet[]{
    {Quibi, None, always(800, 1200)},
    {Quibi, Marvix, always(1400, 1750)},
    {Quibi, Dunro, always(1400, 1750)},
    {Quibi, Haggor, always(1600, 2000)},
    {Quibi, Bokra, always(1520, 1900)},
    {Quibi, Yuva, always(1280, 1600)},
    {Quibi, Ravik, always(1680, 2100)},
    {Quibi, Jexi, always(1300, 1625)},
    {Quibi, Korrin, always(1220, 1525)},
    {Quibi, Wistra, always(1700, 2125)},
    {Yuva, None, always(960, 1440)},
    {Yuva, Marvix, always(1560, 1950)},
    {Yuva, Quibi, always(1360, 1700)},
    {Yuva, Dunro, always(1560, 1950)},
    {Yuva, Haggor, always(1760, 2200)},
    {Yuva, Bokra, always(1680, 2100)},
    {Yuva, Ravik, always(1840, 2300)},
    {Yuva, Jexi, always(1460, 1825)},
    {Yuva, Korrin, always(1380, 1725)},
    {Yuva, Wistra, always(1860, 2325)},
    {Jexi, None, always(1000, 1500)},
    {Jexi, Marvix, always(1600, 2000)},
    {Jexi, Quibi, {1400, 1750, 1400, 1750, 1400, 1850, 1400, 1850}},
    {Jexi, Dunro, always(1600, 2000)},
    {Jexi, Haggor, always(1800, 2250)},
    {Jexi, Bokra, always(1720, 2150)},
    {Jexi, Yuva, always(1480, 1850)},
    {Jexi, Ravik, always(1880, 2350)},
    {Jexi, Korrin, always(1420, 1775)},
    {Jexi, Wistra, always(1900, 2375)},
    {Korrin, None, always(840, 1260)},
    {Korrin, Marvix, {1440, 1800, 1440, 1800, 1540, 1800, 1540, 1800}},
    {Korrin, Quibi, {1240, 1550, 1240, 1550, 1240, 1650, 1240, 1650}},
    {Korrin, Dunro, always(1440, 1800)},
    {Korrin, Haggor, {1640, 2050, 1640, 2050, 1440, 2050, 1440, 2050}},
    {Korrin, Bokra, {1560, 1950, 1560, 1950, 1580, 1950, 1580, 1950}},
    {Korrin, Yuva, always(1320, 1650)},
    {Korrin, Ravik, always(1720, 2150)},
    {Korrin, Jexi, {1340, 1675, 1340, 1675, 1240, 1675, 1240, 1675}},
    {Korrin, Wistra, {1740, 2050, 1740, 2175, 1740, 2175, 1740, 2175}},
    {Wistra, None, always(1800, 2700)},
    {Wistra, Marvix, {2400, 3000, 2400, 3000, 2300, 3000, 2300, 3000}},
    {Wistra, Quibi, {2200, 2750, 2200, 2750, 2200, 2850, 2200, 2850}},
    {Wistra, Dunro, always(2400, 3000)},
    {Wistra, Haggor, {2600, 3250, 2600, 3250, 2400, 3250, 2400, 3250}},
    {Wistra, Bokra, always(2520, 3150)},
    {Wistra, Yuva, always(2280, 2850)},
    {Wistra, Ravik, always(2680, 3350)},
    {Wistra, Jexi, always(2300, 2875)},
    {Wistra, Korrin, always(2220, 2775)},
    {Marvix, None, always(1500, 3375)},
    {Marvix, Quibi, {1900, 2375, 1900, 3312.5, 1900, 3312.5, 1900, 3312.5}},
    {Marvix, Dunro, {2100, 2625, 2100, 3562.5, 2100, 3562.5, 2100, 3562.5}},
    {Marvix, Haggor, {2300, 2875, 2300, 3812.5, 2300, 3812.5, 2300, 3812.5}},
    {Marvix, Bokra, {2220, 2775, 2220, 3712.5, 2220, 3712.5, 2220, 3712.5}},
    {Marvix, Yuva, {1980, 2475, 1980, 3412.5, 1980, 3412.5, 1980, 3412.5}},
    {Marvix, Ravik, {2380, 2975, 2380, 3912.5, 2380, 3912.5, 2380, 3912.5}},
    {Marvix, Jexi, {1900, 2375, 1900, 3312.5, 1900, 3312.5, 1900, 3312.5}},
    {Marvix, Korrin, {1920, 2400, 1920, 3337.5, 1920, 3337.5, 1920, 3337.5}},
    {Marvix, Wistra, {2400, 3000, 2400, 3937.5, 2400, 3937.5, 2400, 3937.5}},
    {Dunro, None, always(1800, 2700)},
    {Dunro, Marvix, always(2400, 3000)},
    {Dunro, Quibi, always(2200, 2750)},
    {Dunro, Haggor, always(2600, 3250)},
    {Dunro, Bokra, always(2520, 3150)},
    {Dunro, Yuva, always(2280, 2850)},
    {Dunro, Ravik, always(2680, 3350)},
    {Dunro, Jexi, always(2300, 2875)},
    {Dunro, Korrin, always(2220, 2775)},
    {Dunro, Wistra, always(2700, 3375)},
    {Haggor, None, always(2000, 3000)},
    {Haggor, Marvix, always(2600, 3250)},
    {Haggor, Quibi, always(2400, 3000)},
    {Haggor, Dunro, always(2600, 3250)},
    {Haggor, Bokra, always(2220, 3400)},
    {Haggor, Yuva, always(2480, 3100)},
    {Haggor, Ravik, always(2880, 3600)},
    {Haggor, Jexi, always(2500, 3125)},
    {Haggor, Korrin, always(2420, 3025)},
    {Haggor, Wistra, always(2900, 3625)},
    {Bokra, None, always(1440, 2160)},
    {Bokra, Marvix, always(2040, 2550)},
    {Bokra, Quibi, always(1840, 2300)},
    {Bokra, Dunro, always(2040, 2550)},
    {Bokra, Haggor, always(2240, 2800)},
    {Bokra, Yuva, always(1920, 2400)},
    {Bokra, Ravik, always(2320, 2900)},
    {Bokra, Jexi, always(1940, 2425)},
    {Bokra, Korrin, always(1860, 2325)},
    {Bokra, Wistra, always(2340, 2925)},
    {Ravik, None, always(1760, 2640)},
    {Ravik, Marvix, always(2360, 2950)},
    {Ravik, Quibi, always(2160, 2700)},
    {Ravik, Dunro, always(2360, 2950)},
    {Ravik, Haggor, always(2560, 3200)},
    {Ravik, Bokra, always(2480, 3100)},
    {Ravik, Yuva, always(2240, 2800)},
    {Ravik, Jexi, always(2260, 2825)},
    {Ravik, Korrin, always(2180, 2725)},
    {Ravik, Wistra, always(2660, 3325)},
};

TEST(Attacks, EveryPairDealsWhatTheBalanceSheetSays) {
    for (const Row& row : kSheet) {
        // The full volley of the main fighter, so that the rows hold the highest number of landed
        // shots.
        const int shots = static_cast<int>(kAttacks[row.main].volley.shots);
        Cells dealt{};
        for (const Boss boss : kAll<Boss>) {
            // Boss number i fills the cells 2i and 2i + 1, the layout that the rows use.
            dealt.at(indexOf(boss) * 2) = damageOf({row.main, row.support}, boss, Hit::Normal, shots);
            dealt.at(indexOf(boss) * 2 + 1) = damageOf({row.main, row.support}, boss, Hit::Critical, shots);
        }
        // The doubles are compared exactly. Values such as 3312.5 have an exact binary form, so no
        // tolerance is needed.
        EXPECT_EQ(dealt, row.cells) << kFighters[row.main].name << " with support " << static_cast<int>(row.support);
    }
}

TEST(Attacks, OnlyTheShotsThatLandCount) {
    // Three of five shots: 3375 / 5 is 675 for each, and three make 2025.
    EXPECT_EQ(damageOf({Marvix, None}, Boss::Easy, Hit::Critical, 3), 2025);
    // One shot of 300 and the support's 400 make 700, and 1.25 times that is 875. The support's
    // share does not shrink with the missed shots.
    EXPECT_EQ(damageOf({Marvix, Quibi}, Boss::Easy, Hit::Critical, 1), 875);
    // Against this boss a critical shot of Marvix counts 562.5 instead of 375, while the support
    // still brings 500.
    EXPECT_EQ(damageOf({Marvix, Quibi}, Boss::Middle, Hit::Critical, 1), 1062.5);
    EXPECT_EQ(damageOf({Marvix, Jexi}, Boss::Hard, Hit::Normal, 3), 1300);
    // With no shot landed, the support's 900 is all that remains.
    EXPECT_EQ(damageOf({Marvix, Wistra}, Boss::Hard, Hit::Normal, 0), 900);
    // Dunro's 1800 is spread over six shots, so three bring 900, and Jexi adds 500.
    EXPECT_EQ(damageOf({Dunro, Jexi}, Boss::Extreme, Hit::Normal, 3), 1400);
    EXPECT_EQ(damageOf({Haggor, Wistra}, Boss::Easy, Hit::Critical, 3), 2625);
    // Bokra fires four shots of 360. Two make 720, and the factor of 1.5 for a lone fighter gives
    // 1080.
    EXPECT_EQ(damageOf({Bokra, None}, Boss::Easy, Hit::Critical, 2), 1080);
    EXPECT_EQ(damageOf({Ravik, Yuva}, Boss::Easy, Hit::Critical, 1), 1150);
}

TEST(Attacks, EachFighterHasItsChances) {
    // The bounds are compared with a roll. Names with "UpTo" include their number, while
    // dodgesAbove begins one past it.
    struct Chances {
        Fighter fighter;
        // Differs between fighters for the first boss alone; against the other three they share
        // the same bounds.
        int hitsEasyUpTo;
        int criticalUpTo;
        int dodgesAbove;
        // One bound for each boss, by index. The table holds two patterns: one that climbs from 15
        // to 50 and one that stays at 50.
        std::array<int, 4> bossCriticalUpTo;
    };
    constexpr Chances kChances[]{
        {Marvix, 89, 5, 89, {15, 25, 50, 50}}, {Quibi, 89, 8, 89, {15, 25, 50, 50}},
        {Dunro, 89, 5, 89, {15, 25, 50, 50}},  {Haggor, 89, 8, 84, {50, 50, 50, 50}},
        {Bokra, 89, 10, 84, {50, 50, 50, 50}}, {Yuva, 89, 2, 89, {15, 25, 50, 50}},
        {Ravik, 89, 2, 79, {50, 50, 50, 50}},  {Jexi, 84, 5, 84, {50, 50, 50, 50}},
        {Korrin, 84, 2, 79, {50, 50, 50, 50}}, {Wistra, 84, 2, 89, {15, 25, 50, 50}},
    };
    for (const Chances& row : kChances) {
        SCOPED_TRACE(kFighters[row.fighter].name);
        EXPECT_EQ(kAttacks[row.fighter].criticalUpTo, row.criticalUpTo);
        EXPECT_EQ(kAttacks[row.fighter].dodgesAbove, row.dodgesAbove);
        for (const Boss boss : kAll<Boss>) {
            const std::size_t level = indexOf(boss);
            // The row supplies the first entry, and 84, 74 and 74 hold for every fighter.
            EXPECT_EQ(aimOf(row.fighter, boss).hitsUpTo, (std::array{row.hitsEasyUpTo, 84, 74, 74}[level]));
            // For most fighters the dodge begins right after the last hit, as 89 and 90. Those who
            // hit up to 84 against the first boss leave the numbers 85 to 89 between the two
            // bounds.
            EXPECT_EQ(aimOf(row.fighter, boss).dodgedFrom, (std::array{90, 85, 75, 75}[level]));
            // Asked again for every fighter, because the strength of a blow must depend on the
            // boss alone. A critical blow is 1.5 times the normal one, as 400 and 600.
            EXPECT_EQ(blowOf(boss, row.fighter).normal, (std::array{400, 600, 800, 1000}[level]));
            EXPECT_EQ(blowOf(boss, row.fighter).critical, (std::array{600, 900, 1200, 1500}[level]));
            // The chance of a critical blow is the part that does depend on who is being hit.
            EXPECT_EQ(blowOf(boss, row.fighter).criticalUpTo, row.bossCriticalUpTo.at(level));
        }
    }
}

}  // namespace
}  // namespace tapmoor
