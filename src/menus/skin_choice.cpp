/*
 * Offers seven skins and lets the player keep one, in steps that follow the reveal time passed to
 * offer(). The backdrop comes first and the skins after it; a press on a skin only marks it, and
 * the confirm button writes the marked one into the wardrobe. The stage makes each step happen
 * once and stays at Offered after the choice, until reset() prepares another round.
 */
#include "menus/skin_choice.h"

#include "menus/card_pick.h"

namespace tapmoor {
namespace {

// Seconds after the pick.
constexpr float kBackdropAfter = 2.5F;
constexpr float kSkinsAfter = 3;

constexpr Vec3 kFullSize{1, 1, 0};
constexpr Vec3 kPassedOverSize{0.75F, 0.75F, 0};

struct Choice {
    Look skin;
    std::string_view icon;
    std::string_view ownedMark;
    std::string_view handler;
};

// The index of a row is the number used throughout: the icons, the owned marks and the marked
// choice all count by it.
constexpr std::array<Choice, SkinChoice::kSkinCount> kChoices{{
    {Look::QRV, "skirmer1", "skirmer1Owned", "skirmer1Select"},
    {Look::Fjorn, "skirmer2", "skirmer2Owned", "skirmer2Select"},
    {Look::Pupko, "skirmer3", "skirmer3Owned", "skirmer3Select"},
    {Look::Moonfang, "skirmer4", "skirmer4Owned", "skirmer4Select"},
    {Look::Dotwing, "skirmer5", "skirmer5Owned", "skirmer5Select"},
    {Look::Ogrim, "skirmer6", "skirmer6Owned", "skirmer6Select"},
    {Look::Sovrin, "skirmer7", "skirmer7Owned", "skirmer7Select"},
}};

}  // namespace

SkinChoice::SkinChoice(Wardrobe& looks, const References& scene, const Handlers& handlers)
    : looks_(looks),
      icons_(mapRows(kChoices, [&](const Choice& choice) { return &scene.image(choice.icon); })),
      ownedMarks_(mapRows(kChoices, [&](const Choice& choice) { return &scene.image(choice.ownedMark); })),
      backSkirmersImage_(scene.image("backSkirmersImage")),
      backSkirmers_(scene.animator("backSkirmers")),
      selectSkin_(scene.label("selectSkin")),
      buttonSelectedSkirmer_(scene.image("buttonSelectedSkirmer")),
      chooseSkin_(scene.image("chooseSkin")),
      chooseSkinAnimator_(scene.animator("chooseSkinAnimator")) {
    for (std::size_t i = 0; i < kSkinCount; ++i) handlers.add(kChoices[i].handler, [this, i] { mark(i); });
    handlers.add("mythicSelected", [this] { confirm(); });
}

void SkinChoice::offer(float revealSeconds) {
    if (stage_ == Stage::Waiting && revealSeconds > kBackdropAfter) {
        stage_ = Stage::Backdrop;
        backSkirmersImage_.show();
        backSkirmers_.play("backSkirmers");
    }
    // This is deliberately not an else branch. If the first call comes at 3.2 seconds, the stage
    // passes from Waiting through Backdrop to Offered within that one call.
    if (stage_ == Stage::Backdrop && revealSeconds > kSkinsAfter) {
        stage_ = Stage::Offered;
        // Ownership is read afresh for each offer, as a skin may have been gained since the last
        // one.
        for (std::size_t i = 0; i < kSkinCount; ++i) ownedMarks_[i]->setEnabled(looks_.owns(kChoices[i].skin));
        showSkins(true);
    }
}

// Has to run between two offers, or offer() would do nothing. Forgetting the mark also keeps an
// early confirmation from granting the previous round's choice.
void SkinChoice::reset() {
    stage_ = Stage::Waiting;
    skirmerMythic_.reset();
    for (Image* icon : icons_) icon->object().setScale(kFullSize);
    backSkirmers_.play(kAtRest);
    hide();
}

// A later press replaces the mark, and nothing is owned until confirm().
void SkinChoice::mark(std::size_t choice) {
    skirmerMythic_ = choice;
    for (std::size_t i = 0; i < kSkinCount; ++i)
        icons_[i]->object().setScale(i == choice ? kFullSize : kPassedOverSize);
}

// Without a mark the offer stays open and only the reminder appears. A skin that is owned already
// can be confirmed too, which just writes the same 1 again.
void SkinChoice::confirm() {
    if (!skirmerMythic_) {
        chooseSkin_.show();
        chooseSkinAnimator_.play("chooseSkin");
        return;
    }
    looks_.owned[kChoices.at(*skirmerMythic_).skin] = 1;
    hide();
}

void SkinChoice::showSkins(bool shown) {
    selectSkin_.setEnabled(shown);
    buttonSelectedSkirmer_.setEnabled(shown);
    for (Image* icon : icons_) icon->setEnabled(shown);
}

void SkinChoice::hide() {
    showSkins(false);
    backSkirmersImage_.hide();
    chooseSkin_.hide();
}

}  // namespace tapmoor
