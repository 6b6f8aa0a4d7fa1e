// The big line between the two sides: the countdown, the number of each blow, and the end.
#pragma once

#include "model/language.h"

namespace tapmoor {

class BattleText {
public:
    BattleText(const LanguageChoice& language, const References& scene);

    void updateFont();
    void setShown(bool shown) { starBattleText_.setEnabled(shown); }

    /// Says what isn't a blow, in the size that the last blow left.
    void announce(std::string_view words);
    void announceFight() { announce("Fight!"); }
    void announceEnd();

    void damageDealt(float damage);
    void shotsLanded(int shots, int outOf, float damage);
    void criticalDealt(float damage);
    void bossDodged();

    void damageTaken(float damage);
    void criticalTaken(float damage);
    void fighterDodged();

private:
    /// The state gives the line its colour and its way in.
    template <class... Pieces>
    void showBlow(std::string_view state, const Pieces&... pieces);
    void showDodge(const Text& words);

    const LanguageChoice& language_;
    Label& starBattleText_;
    Animator& battleTextAnimator_;
    const Font& skirmFont_;
    const Font& russiaFont_;
};

}  // namespace tapmoor
