#include "duel_engine/fight_end.h"

namespace tapmoor {
namespace {

constexpr float kSoundAtSeconds = 0.5F;
constexpr float kEndTextAtSeconds = 1;
constexpr float kNextButtonAtSeconds = 3;

}  // namespace

FightEnd::FightEnd(SoundGuards& sounds, Duel& duel, const HealthBars& bars, BattleText& text,
                   SecondChance& secondChance, const References& scene)
    : sounds_(sounds),
      duel_(duel),
      bars_(bars),
      text_(text),
      secondChance_(secondChance),
      nextButton_(scene.image("nextButton")),
      winorlose_(scene.audio("clickBox.winorlose")),
      win_(scene.audioClip("clickBox.win")),
      lose_(scene.audioClip("clickBox.lose")) {}

void FightEnd::resetWhileFighting() {
    if (bars_.fightOver()) return;
    nextButton_.hide();
    duel_.checkEnd = 0;
}

void FightEnd::update(float dt) {
    if (!bars_.fightOver()) return;
    if (!secondChance_.granted()) {
        finishStep(dt);
        return;
    }
    secondChance_.requestIfDue();
    // Both hold for a win after the second chance, whose ending is therefore twice as quick.
    if (bars_.bossFell()) finishStep(dt);
    if (duel_.vandrelShowed) finishStep(dt);
}

void FightEnd::finishStep(float dt) {
    duel_.checkEnd += dt;
    if (duel_.checkEnd >= kNextButtonAtSeconds) nextButton_.show();
    duel_.skirmer = false;
    duel_.robot = false;

    // The bar stays empty after the player has left, and the start screen is no place for the sound.
    if (duel_.checkEnd >= kSoundAtSeconds && !sounds_.alreadyWinOrLose2 && duel_.battleTime.running) {
        if (bars_.bossFell()) winorlose_.playOnce(win_);
        if (bars_.fighterFell()) winorlose_.playOnce(lose_);
        sounds_.alreadyWinOrLose2 = true;
    }
    if (duel_.checkEnd >= kEndTextAtSeconds) text_.announceEnd();
}

}  // namespace tapmoor
