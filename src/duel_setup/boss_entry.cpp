/*
 * Opens the duels screen and turns a press on a boss button into a duel. The button's handler
 * first asks admit(), which may play a hint but starts nothing, and calls startDuel() only on its
 * yes. That takes the tickets, fills both health bars, swaps the screens and rolls the opening
 * shots, and last of all sets the battle running in the Duel that it shares with DuelResult.
 */
#include "duel_setup/boss_entry.h"

#include "duel_setup/health_bar.h"
#include "duel_setup/pair_health.h"
#include "model/attacks.h"

namespace tapmoor {
namespace {

struct BossButton {
    std::string_view handler;
    /// The boss on the fight screen.
    std::string_view picture;
};

// Looked up by Boss, so the rows must follow the order of that enum: a row out of place would tie
// its button to another boss's price and health.
constexpr EnumArray<Boss, BossButton> kButtons{
    BossButton{"CanvasManager.clickEasyBoss", "CanvasManager.easystats"},
    BossButton{"CanvasManager.clickMiddleBoss", "CanvasManager.middlestats"},
    BossButton{"CanvasManager.clickHardBoss", "CanvasManager.hardstats"},
    BossButton{"CanvasManager.clickExtremeBoss", "CanvasManager.extremeRobot"},
};

}  // namespace

// The handlers keep `this`, so the object must stay where it is for as long as they can be called.
BossEntry::BossEntry(clickBox& box, CanvasManager& manager, Random& random, const References& scene,
                     const Handlers& handlers)
    : box_(box),
      manager_(manager),
      random_(random),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")),
      canvasDuels_(scene.panel("CanvasManager.CanvasDuels")),
      fightScreen_(scene.panel("CanvasManager.fightMiddleBoos")),
      tapParticle_(scene.particles("particle")),
      redTickets_(scene.animator("CanvasManager.redTickets")),
      noChoose_(scene.animator("CanvasManager.noChoose")),
      winorlose_(scene.audio("winorlose")),
      duelsStart_(scene.audioClip("duelsStart")),
      robotImage_(scene.image("CanvasManager.robotImage")),
      robots_(mapEnum<Boss>([&](Boss boss) { return &scene.sprite(kButtons[boss].picture); })),
      hpMiddleRobot_(scene.slider("hpMiddleRobot")),
      hpSkirmer_(scene.slider("hpSkirmer")) {
    handlers.add("CanvasManager.DuelsClicked", [this] { openDuels(); });
    for (const Boss boss : kAll<Boss>) {
        handlers.add(kButtons[boss].handler, [this, boss] {
            if (admit(boss)) startDuel(boss);
        });
    }
}

void BossEntry::openDuels() {
    canvasDuels_.show();
    canvasStart_.hide();
    if (tapParticle_.emitting()) tapParticle_.object().setActive(false);
}

// Wins below zero or a running cooldown refuse the boss without a hint. Tickets and fighter are
// both checked before returning, so a player who lacks both gets both hints. Tickets equal to the
// price are enough.
bool BossEntry::admit(Boss boss) {
    const BossProgress& progress = box_.bosses[boss];
    if (progress.wins < 0 || progress.cooldown.running()) return false;

    const bool hasTickets = box_.wallet.tickets >= kBosses[boss].tickets;
    const bool hasFighter = box_.team.selectedNumber != Fighter::None;
    if (!hasTickets) redTickets_.play("red");
    if (!hasFighter) noChoose_.play("no");
    return hasTickets && hasFighter;
}

// Takes the price without checking it again, and the health and the shots need a main fighter, so
// this may run only after admit() has said yes.
void BossEntry::startDuel(Boss boss) {
    box_.wallet.tickets -= kBosses[boss].tickets;
    playStartSound();
    fillHealthBars(boss);
    robotImage_.setSprite(*robots_[boss]);
    fightScreen_.show();
    canvasDuels_.hide();

    Duel& duel = manager_.duel;
    // DuelResult compares this with each boss to find the one to pay for.
    duel.chooseRobot = boss;
    duel.vandrelDoubleChance = random_.real(kRollMin, kRollEnd);
    rollFirstShots();
    duel.battleTime.start();
    duel.startBattleBool = true;
}

void BossEntry::playStartSound() {
    SoundGuards& guards = box_.sounds;
    // The flag stays set from here on; DuelResult::closeDuel() clears it, so that the next duel's
    // start is heard again.
    if (!guards.alreadyWinOrLose) winorlose_.playOnce(duelsStart_);
    guards.alreadyWinOrLose = true;
    guards.alreadyWinOrLose2 = false;
}

void BossEntry::fillHealthBars(Boss boss) {
    const bool weakened = box_.shardFighters[ShardFighter::Fennick].unlocked();
    fillHealthBar(hpMiddleRobot_, weakened ? kBosses[boss].healthWithFennick : kBosses[boss].health);
    fillHealthBar(hpSkirmer_, pairHealth(box_.team, manager_.instagramBonus == 1));
}

// A shot that the last duel left set stays set, unless this fighter has no such shot: it would be counted all the same.
void BossEntry::rollFirstShots() {
    const Volley& volley = kAttacks[box_.team.selectedNumber].volley;
    if (volley.shots == 0) return;
    // With a volley of two, shots 0 and 1 are rolled and the flags from 2 onwards are cleared.
    for (std::size_t index = 0; index < kMostShots; ++index) {
        Shot& shot = manager_.duel.shots.at(index);
        if (index < volley.shots) {
            shot.bullets = random_.integer(kRollMin, kRollEnd);
            // The roll must exceed the opening value: against an opening of 30, a 31 sets the flag
            // and a 30 leaves it as it was.
            if (shot.bullets > volley.opening.at(index)) shot.bulletsOneBool = true;
        } else {
            shot.bulletsOneBool = false;
        }
    }
}

}  // namespace tapmoor
