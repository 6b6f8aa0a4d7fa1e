/*
 * Plays whole boss duels frame by frame on the real scene and checks that each one ends with a
 * single loser and the right pay. An Arena ties the duel's features to one box, one manager and
 * one random source: a boss's button starts a duel, fight.update carries it on, and the result's
 * handlers settle it. One Arena serves all the duels of a test, so what one duel leaves behind
 * meets the next. That is why playOut first resets tickets, shards and the boss's cooldown.
 */
#include "duel_engine/boss_duel.h"
#include "duel_setup/boss_entry.h"
#include "duel_setup/duel_result.h"
#include "support/game_test.h"

namespace tapmoor {
namespace {

constexpr float kLongestDuelSeconds = 180;

/// The duel's features alone on the real scene, which spares the rest of each frame and the wait for tickets.
struct Arena {
    explicit Arena(References loaded) : scene(std::move(loaded)) {}

    void call(std::string_view handler) { table.at(qualified("CanvasManager", handler))(); }

    // Stays first: members are initialised in the order of their declaration, and several below
    // are built from it.
    References scene;
    HandlerTable table;
    Handlers handlers{table, "clickBox"};
    // Feeds the features, the helpers' shards and the frame lengths alike, so one more draw
    // anywhere shifts those that follow.
    SeededRandom random{7};
    clickBox box;
    CanvasManager manager;
    BadgeAwards badges{box, scene};
    BossEntry entry{box, manager, random, scene, handlers};
    DuelResult result{box, manager.duel, badges, scene, handlers};
    BossDuel fight{box, manager.duel, random, scene.of("CanvasManager")};

    const Slider& bossBar = scene.slider("hpMiddleRobot");
    const Slider& fighterBar = scene.slider("hpSkirmer");
    const Panel& offer = scene.panel("CanvasManager.CanvasADMORE");
    const Image& nextButton = scene.image("CanvasManager.nextButton");
};

struct FrameTimes {
    float shortest;
    float longest;
};

class WholeDuels : public GameTest, public testing::WithParamInterface<FrameTimes> {
protected:
    void playOut(Arena& arena, Boss boss) {
        constexpr EnumArray<Boss, std::string_view> kButtons{"clickEasyBoss", "clickMiddleBoss", "clickHardBoss",
                                                             "clickExtremeBoss"};
        arena.box.wallet.tickets = 4;
        arena.box.wallet.shardCase = 0;
        arena.box.bosses[boss].cooldown = {};
        for (ShardProgress& helper : arena.box.shardFighters) helper.owned = arena.random.integer(0, 2);
        arena.call(kButtons[boss]);

        const Duel& duel = arena.manager.duel;
        const auto ownShots = static_cast<int>(kAttacks[arena.box.team.selectedNumber].volley.shots);
        int offers = 0;
        // The time limit inside is what ends the loop if the next button never comes.
        do {
            frame(arena);
            ASSERT_LT(duel.battleTime.seconds, kLongestDuelSeconds);
            ASSERT_FALSE(duel.skirmer && duel.robot);
            ASSERT_FALSE(duel.skirmer && ownShots > 0 && duel.bulletsALL > ownShots);
            if (arena.offer.enabled()) {
                // A second offer fails here, and so does a first one that reviveBack leaves open,
                // as the next frame counts it again.
                ASSERT_EQ(++offers, 1);
                arena.call("reviveBack");
            }
        } while (!arena.nextButton.enabled());

        const bool won = arena.bossBar.value() == 0;
        ASSERT_NE(won, arena.fighterBar.value() == 0);
        ASSERT_EQ(offers, won ? 0 : 1);
        // The handlers of all four bosses are called whichever was fought, so a payment by the
        // wrong one, or a second payment, shows in shardCase.
        for (const char* next : {"nextEasyFight", "nextMiddleFight", "nextHardFight", "nextExtremeFight"}) {
            arena.call(next);
        }
        frame(arena);
        ASSERT_EQ(arena.box.wallet.shardCase, won ? static_cast<int>(boss) : 0);
        ++(won ? wins_ : losses_);
        events();
    }

    void frame(Arena& arena) { arena.fight.update(arena.random.real(GetParam().shortest, GetParam().longest)); }

    int wins_ = 0;
    int losses_ = 0;
};

TEST_P(WholeDuels, EveryTeamsDuelWithEveryBossEndsAndPaysAtMostOnce) {
    startWith();
    Arena arena(scene());
    for (const Fighter main : kAll<Fighter>) {
        for (const Fighter other : kAll<Fighter>) {
            arena.box.team = {main, other == main ? Fighter::None : other};
            for (const Boss boss : kAll<Boss>) {
                ASSERT_NO_FATAL_FAILURE(playOut(arena, boss))
                    << kFighters[main].name << " with " << kFighters[other].name << ", boss " << static_cast<int>(boss);
            }
        }
    }
    // Without enough of both outcomes, half of the checks in playOut would hardly be tried.
    EXPECT_GT(wins_, 50);
    EXPECT_GT(losses_, 50);
}

INSTANTIATE_TEST_SUITE_P(Steady, WholeDuels, testing::Values(FrameTimes{1.0F / 30, 1.0F / 30}));
INSTANTIATE_TEST_SUITE_P(Ragged, WholeDuels, testing::Values(FrameTimes{0.001F, 1.0F / 3}));

}  // namespace
}  // namespace tapmoor
