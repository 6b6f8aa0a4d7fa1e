// Three cards face down, the pick of one and its reveal: all that the two cases have in common.
#pragma once

#include <array>
#include <string_view>

#include "menus/case_prizes.h"
#include "model/click_box.h"
#include "platform/random.h"
#include "platform/references.h"

namespace tapmoor {

/// The state in which the animators of the card screens rest.
inline constexpr std::string_view kAtRest = "a";

/// The names by which the scene knows one card screen.
struct CardPickLayout {
    /// An animator, and the state it plays when the first, second or third card is picked.
    struct Move {
        std::string_view animator;
        std::array<std::string_view, kCardsPerCase> states;
    };
    struct Celebration {
        std::string_view background;
        std::string_view colorState;
        std::string_view particles;
    };

    std::string_view screen;
    std::array<std::string_view, kCardsPerCase> faces;
    /// The cards, then their backs.
    std::array<Move, 2 * kCardsPerCase> moves;
    std::string_view caseAnimator;
    std::string_view openState;
    std::string_view resultLabel;
    std::string_view background;
    std::string_view backgroundAnimator;
    std::string_view backgroundState;
    std::string_view colorAnimator;
    std::string_view colorRestState;
    EnumArray<Outcome, Celebration> celebrations;
};

class CardPick {
public:
    /// `cases` is the player's stock of this kind, and `reveal` its record.
    CardPick(const CaseContents& contents, const CardPickLayout& layout, int& cases, CardReveal& reveal, clickBox& box,
             const References& scene, Random& random);

    /// Without a case, it leads to the shop instead.
    bool open();
    /// Spends a case and rolls its prize. Refused without a case, or while a card is picked already.
    bool pick(std::size_t card);
    /// Runs the clock of a picked card, grants its prize, and fills in the faces and the result.
    void advance(float dt);
    /// The colour, the particles and the sound that the clock has reached. Nothing sparkles on a covered screen.
    void present(bool covered);
    /// Before a pick, or once the reveal has had its time.
    bool mayLeave() const;
    /// Hides the screen and lays the cards face down again.
    void close();

    /// Of the picked card; `Nothing` while there is none.
    Prize prize() const;

private:
    struct Celebration {
        const Sprite& background;
        ParticleSystem& particles;
        const AudioClip& sound;
    };
    struct Face {
        const Sprite& usual;
        const Sprite& polish;
    };

    void grant(Prize prize);
    void showFaces(std::size_t picked, Prize won);
    void showFace(std::size_t card, Prize prize);
    void writeResult(std::size_t picked, Prize won);

    const CaseContents& contents_;
    const CardPickLayout& layout_;
    int& cases_;
    CardReveal& reveal_;
    clickBox& box_;
    Random& random_;

    Panel& screen_;
    Panel& canvasCase_;
    Panel& canvasShop_;
    std::array<Image*, kCardsPerCase> cards_;
    std::array<Animator*, 2 * kCardsPerCase> movers_;
    Animator& caseAnimator_;
    Label& resultLabel_;
    Image& background_;
    Animator& backgroundAnimator_;
    Animator& colorAnimator_;
    AudioSource& winorlose_;
    EnumArray<Outcome, Celebration> celebrations_;
    EnumArray<Prize, Face> faces_;
};

}  // namespace tapmoor
