// What the player sees of a duel besides its numbers: who stands in the arena, and how they move.
#pragma once

#include "duel_engine/health_bars.h"
#include "model/attacks.h"
#include "model/canvas_manager.h"
#include "model/click_box.h"

namespace tapmoor {

/// It follows the duel and decides nothing.
class FightStage {
public:
    FightStage(const clickBox& box, const Duel& duel, const HealthBars& bars, const References& scene);

    bool shown() const { return fightMiddleBoos_.enabled(); }

    void fighterAttacks(int missiles);
    void fighterHits(Hit hit);
    void bossDodges() { bossAnimator_.replay("dodge2"); }
    void extraAttackBegins() { beat_.play("unkown"); }

    void bossAttacks() { beat_.replay("robot"); }
    void bossHits(Hit hit);
    void fighterDodges() { skirmerAnimator_.replay("dodge"); }

    /// The main fighter in the look it wears.
    void updatePortrait();
    /// All the others, and the poses that go with the state of the duel.
    void updateScenery();

private:
    void dressTeam();
    void dressBoss();
    std::string_view turnState() const;
    std::string_view fateState() const;

    const clickBox& box_;
    const Duel& duel_;
    const HealthBars& bars_;

    Panel& fightMiddleBoos_;
    Image& skirmersSelected_;
    Label& fighterName_;
    Image& supportFigure_;
    Image& supportMissile_;
    Label& bossName_;
    Image& duelHall_;
    std::array<Image*, kMostShots> missiles_;
    EnumArray<ShardFighter, Image*> shardMedals_;
    EnumArray<Look, const Sprite*> portraits_;
    EnumArray<Fighter, const Sprite*> missileSprites_;
    EnumArray<Boss, const Sprite*> halls_;

    Animator& beat_;
    Animator& skirmerAnimator_;
    Animator& bossAnimator_;
    Animator& criticalAnimator_;
    Animator& turnAnimator_;
    Animator& fateAnimator_;
};

}  // namespace tapmoor
