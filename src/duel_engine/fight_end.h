// What follows an empty health bar: the turns stop, the result sounds, and the next button comes.
#pragma once

#include "duel_engine/second_chance.h"

namespace tapmoor {

class FightEnd {
public:
    FightEnd(SoundGuards& sounds, Duel& duel, const HealthBars& bars, BattleText& text, SecondChance& secondChance,
             const References& scene);

    bool nextButtonShown() const { return nextButton_.enabled(); }

    /// Takes the ending back while both sides stand: in a new duel, or after a rescue.
    void resetWhileFighting();
    void update(float dt);

private:
    void finishStep(float dt);

    SoundGuards& sounds_;
    Duel& duel_;
    const HealthBars& bars_;
    BattleText& text_;
    SecondChance& secondChance_;
    Image& nextButton_;
    AudioSource& winorlose_;
    const AudioClip& win_;
    const AudioClip& lose_;
};

}  // namespace tapmoor
