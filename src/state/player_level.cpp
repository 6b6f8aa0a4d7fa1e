/*
 * Mirrors the experience into the slider on each update and lets a full slider trigger levelUp(),
 * which raises the level, empties the bar and sets the next requirement. A timer takes the popup
 * down after 3 seconds.
 */
#include "state/player_level.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr float kPopupSeconds = 3;

float experienceToLeave(double level) {
    // Grows with the square of the level: level 3 needs 9 times what level 1 does.
    return static_cast<float>(level * level * kFirstLevelExperience);
}

}  // namespace

PlayerLevel::PlayerLevel(Experience& experience, const References& scene)
    : experience_(experience),
      levelSlider_(scene.slider("levelSlider")),
      levelText_(scene.label("levelText")),
      levelUpBack_(scene.image("levelUpBack")),
      levelUpImage_(scene.image("levelUpImage")),
      levelUpText_(scene.label("levelUpText")),
      levleUpBackAnimator_(scene.animator("levleUpBackAnimator")),
      levelUpImageAnimator_(scene.animator("levelUpImageAnimator")),
      levelUpTextAnimator_(scene.animator("levelUpTextAnimator")) {}

void PlayerLevel::update(float dt) {
    levelText_.print(experience_.level);
    levelSlider_.setValue(experience_.expInt);
    // Equality catches experience past the requirement only if the slider holds its value at the
    // maximum.
    if (levelSlider_.value() == levelSlider_.maximum()) levelUp();
    levelUpText_.print(experience_.level);

    if (levelUpTimer_.advance(dt) && levelUpTimer_.seconds > kPopupSeconds) {
        levelUpTimer_.reset();
        setPopupShown(false);
    }
}

void PlayerLevel::levelUp() {
    addTo(experience_.level, 1);
    // Experience beyond the requirement is lost.
    experience_.expInt = 0;
    levelSlider_.setValue(0);
    levelSlider_.setMaximum(experienceToLeave(experience_.level));

    // A level gained while the popup is up still counts, but restarts neither the timer nor the
    // animations.
    if (levelUpTimer_.running) return;
    levelUpTimer_.start();
    setPopupShown(true);
    levleUpBackAnimator_.replay("showBack");
    levelUpImageAnimator_.replay("showImage");
    levelUpTextAnimator_.replay("showText");
}

void PlayerLevel::setPopupShown(bool shown) {
    levelUpBack_.setEnabled(shown);
    levelUpImage_.setEnabled(shown);
    levelUpText_.setEnabled(shown);
}

}  // namespace tapmoor
