// The experience bar, the step to the next level, and the popup that celebrates it.
#pragma once

#include "model/progress.h"
#include "platform/references.h"

namespace tapmoor {

class PlayerLevel {
public:
    PlayerLevel(Experience& experience, const References& scene);

    void update(float dt);

private:
    void levelUp();
    void setPopupShown(bool shown);

    Experience& experience_;
    Timer levelUpTimer_;

    Slider& levelSlider_;
    Label& levelText_;
    Image& levelUpBack_;
    Image& levelUpImage_;
    Label& levelUpText_;
    Animator& levleUpBackAnimator_;
    Animator& levelUpImageAnimator_;
    Animator& levelUpTextAnimator_;
};

}  // namespace tapmoor
