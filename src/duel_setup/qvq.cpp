/*
 * Plays out a duel between two fixed fighters in alternating turns. A turn is a running timer:
 * when it expires, takeTurn() lands the blow and starts the other corner's turn, so the duel keeps
 * itself going once startBattle() has begun the first. Health is held in the sliders alone;
 * update() reads them after the turns and calls finish() when one is empty. Damage is fixed and
 * nothing is rolled, so every battle takes the same course.
 */
#include "duel_setup/qvq.h"

#include "duel_setup/health_bar.h"
#include "model/attacks.h"

namespace tapmoor {
namespace {

/// A corner's fighter, and the names of its widgets.
struct Contender {
    Fighter selectSkirmer;
    std::string_view hit;
    std::string_view healthOnCard;
    std::string_view damageOnCard;
    std::string_view bar;
    std::string_view barText;
    std::string_view action;
    std::string_view reaction;
};

/// The first strikes first.
constexpr std::array kContenders{
    Contender{Fighter::Wistra, "wistraHit", "qvq.health1", "qvq.damage1", "qvq.skirmerHP1", "qvq.hpText1",
              "qvq.action1", "qvq.reaction1"},
    Contender{Fighter::Korrin, "korrinHit", "qvq.health2", "qvq.damage2", "qvq.skirmerHP2", "qvq.hpText2",
              "qvq.action2", "qvq.reaction2"},
};

/// From the beginning of a turn to its blow. The "attack" animation is timed to it.
constexpr float kWindUpSeconds = 0.5F;
constexpr int kDamageFontSize = 240;

}  // namespace

// Builds each corner from its row, taking health and damage from the tables shared with the boss
// duels, and prints them on the choice screen's cards.
qvq::qvq(SoundGuards& sounds, const References& scene, const Handlers& handlers)
    : sounds_(sounds),
      corners_(mapRows(kContenders,
                       [&](const Contender& row) {
                           const Corner corner{kFighters[row.selectSkirmer].health,
                                               kAttacks[row.selectSkirmer].damage,
                                               scene.slider(row.bar),
                                               scene.label(row.barText),
                                               scene.audioClip(row.hit),
                                               scene.animator(row.action),
                                               scene.animator(row.reaction)};
                           scene.label(row.healthOnCard).print(corner.health);
                           scene.label(row.damageOnCard).print(corner.damage);
                           // Filled now because update() may run before any battle, and an empty
                           // bar would count as a fall.
                           corner.heal();
                           return corner;
                       })),
      beat_(scene.animator("qvq.beat")),
      starBattleText_(scene.label("qvq.starBattleText")),
      nextButton_(scene.image("qvq.nextButton")),
      skirmerHit_(scene.audio("skirmerHit")),
      choiceScreen_(scene.panel("CanvasManager.CanvasSkirmFightChoose")),
      fightScreen_(scene.panel("CanvasManager.CanvasSkirmFight")) {
    handlers.add("CanvasManager.skirmFightChoose", [this, &duels = scene.panel("CanvasManager.CanvasDuels")] {
        duels.hide();
        choiceScreen_.show();
    });
    handlers.add("qvq.startBattle", [this] { startBattle(); });
    handlers.add("qvq.nextButtonClicked", [this, &start = scene.panel("CanvasManager.CanvasStart")] {
        fightScreen_.hide();
        start.show();
    });
}

// If the first strikes, the second's turn begins before its own takeTurn() below, and so already
// counts this frame's dt; the first's turn, begun by the second's blow, counts from the next
// frame. As long as a bar stays empty, finish() is called again on every update, so it must bear
// repeating.
void qvq::update(float dt) {
    auto& [first, second] = corners_;
    takeTurn(first, second, dt);
    takeTurn(second, first, dt);
    if (first.fallen()) finish(second, first);
    if (second.fallen()) finish(first, second);
}

void qvq::Corner::heal() const {
    fillHealthBar(bar, health);
    barText.print(health);
}

// The timer starts even for a fighter who has just fallen, without the animation; finish() then
// stops it at the end of that update.
void qvq::Corner::beginTurn() {
    attackSkirmer.start();
    if (!fallen()) action.replay("attack");
}

void qvq::startBattle() {
    choiceScreen_.hide();
    fightScreen_.show();
    // Both corners must be healed before the first turn begins: after an earlier battle one bar is
    // still empty, and beginTurn() would skip the attack animation for a fallen fighter.
    for (const Corner& corner : corners_) {
        corner.heal();
        corner.reaction.play("ready");
    }
    corners_.front().beginTurn();
}

void qvq::takeTurn(Corner& striker, Corner& target, float dt) {
    if (!striker.attackSkirmer.expires(dt, kWindUpSeconds)) return;
    strike(striker, target);
    target.beginTurn();
}

void qvq::strike(const Corner& striker, const Corner& target) {
    beat_.replay("skirmer");
    // The flag is shared through SoundGuards and isn't cleared in this class; while it is set,
    // blows land without this sound.
    if (!sounds_.skirmerHitBool) skirmerHit_.playOnce(striker.hit);
    sounds_.skirmerHitBool = true;
    starBattleText_.setFontSize(kDamageFontSize);
    starBattleText_.print(striker.damage);

    target.bar.setValue(target.bar.value() - static_cast<float>(striker.damage));
    // Read back from the slider, so that the text shows the health which fallen() will judge.
    target.barText.setText(plain(target.bar.value()));
    target.reaction.replay("flinch");
}

void qvq::finish(Corner& winner, Corner& loser) {
    // Both timers are stopped, whoever's turn it was, so that no further blow lands after the
    // fall.
    winner.attackSkirmer.running = false;
    loser.attackSkirmer.running = false;
    winner.reaction.play("cheer");
    loser.reaction.play("fall");
    nextButton_.show();
}

}  // namespace tapmoor
