// The fighter duel: Wistra and Korrin trade fixed blows, for show, until one of them falls.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

class qvq {
public:
    qvq(SoundGuards& sounds, const References& scene, const Handlers& handlers);

    void update(float dt);

private:
    struct Corner {
        int health;
        int damage;
        Slider& bar;
        Label& barText;
        const AudioClip& hit;
        /// The figure's own moves, and what befalls it; they overlap, since a turn begins with the other's blow.
        Animator& action;
        Animator& reaction;
        /// Runs during this fighter's turn.
        Timer attackSkirmer{};

        bool fallen() const { return bar.value() <= 0; }
        void heal() const;
        void beginTurn();
    };

    void startBattle();
    void takeTurn(Corner& striker, Corner& target, float dt);
    void strike(const Corner& striker, const Corner& target);
    void finish(Corner& winner, Corner& loser);

    SoundGuards& sounds_;
    std::array<Corner, 2> corners_;
    Animator& beat_;
    Label& starBattleText_;
    Image& nextButton_;
    AudioSource& skirmerHit_;
    Panel& choiceScreen_;
    Panel& fightScreen_;
};

}  // namespace tapmoor
