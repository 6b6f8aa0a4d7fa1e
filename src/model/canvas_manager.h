// The screen manager's values: the running boss duel, and the popups that are shown only once.
#pragma once

#include <array>

#include "model/attacks.h"
#include "model/timer.h"

namespace tapmoor {

/// One shot of a fighter that fires several.
struct Shot {
    /// Its roll, 1 to 99.
    int bullets = 0;
    /// It hits.
    bool bulletsOneBool = false;
    /// The mark that is counted, which trails the flag.
    int checkBoolBullet = 0;
};

/// The two health bars are the sliders `hpSkirmer` and `hpMiddleRobot`.
struct Duel {
    static constexpr float kCountdownSeconds = 3;

    Boss chooseRobot = Boss::None;
    /// Runs from the boss button to the next button.
    Timer battleTime;
    bool startBattleBool = false;
    /// What is left of the countdown; below 0 while "Fight!" shows.
    float startBattle = kCountdownSeconds;
    /// Seconds since one side fell.
    float checkEnd = 0;

    /// The first turn is pending.
    bool startFight = false;
    /// The fighter's turn, and its age.
    bool skirmer = false;
    float attackSkirmer = 0;
    /// The boss's turn, and its age.
    bool robot = false;
    float attackRobot = 0;

    std::array<Shot, kMostShots> shots{};
    /// The shots that are marked.
    int bulletsALL = 0;

    /// The fighter's attacks since the boss's last; Omira's extra attack follows only the first.
    int checkRow = 0;
    /// The pause before an extra attack.
    Timer rowTimer;

    /// The roll for Vandrel's second chance, 1 to 100.
    float vandrelDoubleChance = 0;
    /// The second chance starts in the next frame.
    bool doubleChance = false;
    /// The second chance has been used.
    bool vandrelShowed = false;
    Timer vandrelDoubleChanceTimer;

    /// The revive offer has been taken or declined.
    bool showReview = false;
    /// The delay before the revive offer.
    Timer admoretimer;
    /// The boss's health after a revive, and the time in which it is taken.
    float hpRevive = 0;
    Timer reviveFloat;
};

struct CanvasManager {
    Duel duel;
    /// The news has been read.
    int checkNews3 = 0;
    /// The all-badges popup has been closed.
    int allBadges = 0;
    /// The follow bonus has been granted.
    int instagramBonus = 0;
    /// From the opening of the social page to the bonus.
    Timer InstagramBonusTimer;
};

}  // namespace tapmoor
