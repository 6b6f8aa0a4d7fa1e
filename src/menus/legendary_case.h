// The legendary case: a card pick with a hint, a skin choice, and coins for a skin won twice.
#pragma once

#include <array>
#include <optional>

#include "menus/card_pick.h"
#include "menus/skin_choice.h"

namespace tapmoor {

class LegendaryCase {
public:
    LegendaryCase(clickBox& box, const References& scene, const Handlers& handlers, Random& random);
    void update(float dt);

private:
    void open();
    void pick(std::size_t card);
    void leave();
    void advanceIfPicked(std::size_t card, float dt);
    void pointAtOtherCards();
    void writeCompensation();

    clickBox& box_;
    CardPick cards_;
    SkinChoice skinChoice_;

    Panel& canvasCase_;
    Panel& canvasChooseCard_;
    std::array<Image*, SkinChoice::kSkinCount> ownedMarks_;
    SceneObject& caseLegendaryViolet_;
    Slider& taskSlider_;
    Label& chooseOneCard_;
    Animator& chooseOneCardAnimator_;
    Image& strzalka1_;
    Image& strzalka2_;
    Animator& strzalkaAnim1_;
    Animator& strzalkaAnim2_;
    Label& youWonCard_;
    Label& percentText_;
    Animator& percentAnimator_;

    /// What this reveal paid for a skin that the player had already.
    std::optional<double> paid_;
};

}  // namespace tapmoor
