/*
 * Ends a boss duel: it pays for a win, resets what the duel left behind and goes back to the start
 * screen. The boss to pay for comes from the shared Duel, and the win itself is read from the
 * boss's health bar, which BossEntry filled at the start.
 */
#include "duel_setup/duel_result.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

/// The next button calls all four, so each pays for its own boss only.
constexpr EnumArray<Boss, std::string_view> kResultHandlers{
    "CanvasManager.nextEasyFight",
    "CanvasManager.nextMiddleFight",
    "CanvasManager.nextHardFight",
    "CanvasManager.nextExtremeFight",
};

}  // namespace

DuelResult::DuelResult(clickBox& box, Duel& duel, BadgeAwards& badges, const References& scene,
                       const Handlers& handlers)
    : box_(box),
      duel_(duel),
      badges_(badges),
      hpMiddleRobot_(scene.slider("hpMiddleRobot")),
      taskSlider_(scene.slider("taskSlider")),
      reviveOffer_(scene.panel("CanvasManager.CanvasADMORE")),
      fightScreen_(scene.panel("CanvasManager.fightMiddleBoos")),
      canvasDuels_(scene.panel("CanvasManager.CanvasDuels")),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")) {
    handlers.add("CanvasManager.reviveBack", [this] { declineRevive(); });
    for (const Boss boss : kAll<Boss>) {
        handlers.add(kResultHandlers[boss], [this, boss] {
            // One press runs this for each boss in turn, and closeDuel() runs every time. It must
            // therefore leave chooseRobot and the health bar alone, or a boss later in the order
            // would go unpaid.
            if (duel_.chooseRobot == boss && hpMiddleRobot_.value() == 0) payWin(boss);
            closeDuel();
        });
    }
}

void DuelResult::declineRevive() {
    duel_.showReview = true;
    reviveOffer_.hide();
}

// Whether the boss was beaten before has to be asked before the wins are raised. A first win pays
// the reward into both kinds of case and awards the badge; later wins pay into shardCase only.
void DuelResult::payWin(Boss boss) {
    if (boss == Boss::Middle) advanceTask(box_.task, TaskKind::MiddleBoss, taskSlider_);
    if (boss == Boss::Extreme) advanceTask(box_.task, TaskKind::ExtremeBoss, taskSlider_);

    BossProgress& progress = box_.bosses[boss];
    const int reward = kBosses[boss].reward;
    if (!progress.beaten()) {
        progress.wins = 1;
        addTo(box_.wallet.caseLegendary, reward);
        badges_.award(kBossBadges[boss]);
    }
    addTo(progress.wins, 1);
    addTo(box_.wallet.shardCase, reward);
    // While this runs, BossEntry::admit() refuses the boss.
    progress.cooldown.start();
}

// Runs after a lost duel as well as a won one, and clearing the same things repeatedly does no
// harm.
void DuelResult::closeDuel() {
    duel_.battleTime.reset();
    duel_.checkEnd = 0;
    duel_.vandrelDoubleChanceTimer.reset();
    duel_.vandrelShowed = false;
    duel_.showReview = false;
    box_.sounds.alreadyWinOrLose = false;
    box_.sounds.alreadyWinOrLose2 = false;

    fightScreen_.hide();
    canvasDuels_.hide();
    canvasStart_.show();
}

}  // namespace tapmoor
