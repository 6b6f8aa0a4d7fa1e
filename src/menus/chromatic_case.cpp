/*
 * Runs the chromatic case on top of a `CardPick`, which does the picking, the reveal and the
 * granting. This code supplies the scene names, the chromatic contents and the player's stock, and
 * binds the buttons to it. `update` drives the reveal, and `leave` closes the screen once
 * `CardPick` allows it. Apart from that, `markPrizes` shows which prizes the player owns.
 */
#include "menus/chromatic_case.h"

namespace tapmoor {
namespace {

// `CardPick` keeps a reference to this, so it must outlive every pick. In `moves` the column is
// the picked card: picking the second plays `chromaticmove11` on the first card, `chromaticgo22`
// on the second and `chromatic33` on the third. The celebrations follow the order of `Outcome`:
// win, special, loss.
constexpr CardPickLayout kLayout{
    .screen = "CanvasManager.CanvasCaseChromatic",
    .faces = {"firstCardChromatic", "secondCardChromatic", "thirdCardChromatic"},
    .moves = {{
        {"cardChromatic1", {"chromaticgo11", "chromaticmove11", "chromaticmove11"}},
        {"cardChromatic2", {"chromaticmove22", "chromaticgo22", "chromaticmove2222"}},
        {"cardChromatic3", {"chromatic33", "chromatic33", "chromaticgo33"}},
        {"cardChromaticClone11", {"clonego11", "clonemove11", "clonemove11"}},
        {"cardChromaticClone22", {"clonemove22", "clonego22", "clonemove2222"}},
        {"cardChromaticClone33", {"clonechromatic33", "clonechromatic33", "clonechromaticgo33"}},
    }},
    .caseAnimator = "dropAnimator2",
    .openState = "dropOn",
    .resultLabel = "youWonCard2",
    .background = "colorBackground2",
    .backgroundAnimator = "colorBackgroudnAnimator2",
    .backgroundState = "color2",
    .colorAnimator = "backgroundColor2",
    .colorRestState = "aa",
    .celebrations = {{{
        {"yellow", "startColor2", "starParticleYellow"},
        {"chromatic", "startChromaticColor", "starParticleChromatic"},
        {"red", "startColorRed", "nothingParticle2"},
    }}},
};

constexpr std::array<std::string_view, kCardsPerCase> kPickHandlers{
    "firstChromaticCardClicked", "secondChromaticCardClicked", "thirdChromaticCardClicked"};

struct SkinMark {
    Look skin;
    std::string_view image;
};

// `skinMarks_` is built from these rows in the same order, and `markPrizes` pairs the two by
// index.
constexpr std::array kSkinMarks{
    SkinMark{Look::Cobbly, "acceptChromatic1"},
    SkinMark{Look::Bambear, "acceptChromatic2"},
    SkinMark{Look::Nebb, "acceptChromatic3"},
    SkinMark{Look::Glamko, "acceptChromatic4"},
};

}  // namespace

ChromaticCase::ChromaticCase(clickBox& box, const References& scene, const Handlers& handlers, Random& random)
    : box_(box),
      cards_(kChromaticContents, kLayout, box.wallet.caseChromatic, box.chromaticReveal, box, scene, random),
      skinMarks_(mapRows(kSkinMarks, [&](const SkinMark& mark) { return &scene.image(mark.image); })),
      wistraMark_(scene.image("acceptChromatic5")) {
    handlers.add("CanvasManager.caseChromatic", [this] { cards_.open(); });
    handlers.add("CanvasManager.caseChromaticBack", [this] { leave(); });
    for (std::size_t card = 0; card < kCardsPerCase; ++card) {
        handlers.add(kPickHandlers[card], [this, card] { cards_.pick(card); });
    }
}

void ChromaticCase::markPrizes() {
    for (std::size_t i = 0; i < kSkinMarks.size(); ++i) skinMarks_[i]->setEnabled(box_.looks.owns(kSkinMarks[i].skin));
    // Wistra is a fighter and not a skin, so the roster is asked instead of the looks.
    wistraMark_.setEnabled(box_.roster.owns(Fighter::Wistra));
}

void ChromaticCase::update(float dt) {
    // Presenting comes first, so whatever the clock reaches in `advance` is shown by the next
    // update.
    cards_.present(false);
    cards_.advance(dt);
}

void ChromaticCase::leave() {
    if (!cards_.mayLeave()) return;
    // Reset only by a leave that goes through; a refused one returns above and keeps the flag.
    box_.sounds.alreadyWinOrLose = false;
    cards_.close();
}

}  // namespace tapmoor
