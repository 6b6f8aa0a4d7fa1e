/*
 * Checks a team's health against a table, with and without the bonus.
 */
#include "duel_setup/pair_health.h"

#include <gtest/gtest.h>

namespace tapmoor {
namespace {

TEST(PairHealth, TheBonusRaisesTheWholeOrOnlyTheSupportsShare) {
    using enum Fighter;
    struct Case {
        Team team;
        int plain;
        int withBonus;
    };
    // A support adds half its own health. In Dunro with Korrin that share is 3800 / 2 = 1900, and
    // the bonus raises only it, by 190; Bokra with Haggor gains a tenth of the whole, 825.
    for (const auto& [team, plain, withBonus] : {
             Case{{Marvix, None}, 3600, 3960},
             Case{{Yuva, None}, 2880, 3168},
             Case{{Wistra, None}, 3400, 3740},
             Case{{Bokra, Haggor}, 8250, 9075},
             Case{{Ravik, Jexi}, 5100, 5610},
             Case{{Dunro, Korrin}, 5260, 5450},
             Case{{Quibi, Wistra}, 5700, 5870},
             Case{{Jexi, Ravik}, 5400, 5560},
             Case{{Korrin, Marvix}, 5600, 5780},
             Case{{Wistra, Korrin}, 5300, 5490},
         }) {
        EXPECT_EQ(pairHealth(team, false), plain);
        EXPECT_EQ(pairHealth(team, true), withBonus);
    }
}

}  // namespace
}  // namespace tapmoor
