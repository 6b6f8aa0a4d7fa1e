/*
 * Runs a reveal from open() through pick() to leave(), with update() driving what happens in
 * between. The cards, the skin choice and this class share the state in box.legendaryReveal: the
 * picked card and the clock that times hints and arrows. A skin already owned is paid for at the
 * pick, from a share that update() works out each time it runs. Each of the three steps asks the
 * cards first and changes nothing when they refuse.
 */
#include "menus/legendary_case.h"

#include <algorithm>

#include "model/amount.h"

namespace tapmoor {
namespace {

constexpr CardPickLayout kLayout{
    .screen = "CanvasManager.CanvasChooseCard",
    .faces = {"firstCard", "secondCard", "thirdCard"},
    .moves = {{
        {"card1", {"card1", "cardmove1111", "cardmove1111"}},
        {"card2", {"cardmove11", "cardgo2", "cardgo222"}},
        {"card3", {"cardmove12", "cardmove12", "clonego3"}},
        {"cardClone11", {"clone11", "clonemove111", "clonemove111"}},
        {"cardClone22", {"clone2", "cardgo22", "cardmove22"}},
        {"cardClone33", {"clone33", "clone33", "clonego3"}},
    }},
    .caseAnimator = "dropAnimator",
    .openState = "openDrop",
    .resultLabel = "youWonCard",
    .background = "colorBackground",
    .backgroundAnimator = "colorBackgroudnAnimator",
    .backgroundState = "color",
    .colorAnimator = "backgroundColor",
    .colorRestState = "a",
    .celebrations = {{{
        {"yellow", "startColor", "starParticle"},
        {"purple", "startColorPurple", "starParticlePurple"},
        {"red", "startColorRed2", "nothingParticle"},
    }}},
};

// The place in this list is the card number that pick() gets and that advanceIfPicked compares
// with.
constexpr std::array<std::string_view, kCardsPerCase> kPickHandlers{"firstCardClicked", "secondCardClicked",
                                                                    "thirdCardClicked"};

struct OwnedMark {
    Look skin;
    std::string_view image;
};

// The constructor builds ownedMarks_ row by row from this table, and open() matches the two by
// index.
constexpr std::array<OwnedMark, SkinChoice::kSkinCount> kOwnedMarks{{
    {Look::QRV, "accept1"},
    {Look::Fjorn, "accept2"},
    {Look::Moonfang, "accept3"},
    {Look::Dotwing, "accept4"},
    {Look::Ogrim, "accept5"},
    {Look::Sovrin, "accept6"},
    {Look::Pupko, "accept7"},
}};

// Seconds after the pick.
constexpr float kOtherCardsHintFrom = 1.5F;
constexpr float kArrowsFrom = 1.7F;

constexpr std::string_view kChooseHint = "Choose one card to open!";
constexpr Text kOtherCardsHint{"In other packages", "W innych paczkach", "В других пакетах"};

/// Of the coins, for a skin won twice.
constexpr float kDuplicateShare = 0.15F;

constexpr Text kYouGotThousands{"You got ", "Otrzymales ", "ты получил "};
constexpr Text kYouGotMore{"You got ", "Otrzymales ", "Oты получил "};
constexpr Text kForDoubleSkin{" for double skin!", " za podwojnego skina!", " для двойной skin!"};

}  // namespace

LegendaryCase::LegendaryCase(clickBox& box, const References& scene, const Handlers& handlers, Random& random)
    : box_(box),
      cards_(kLegendaryContents, kLayout, box.wallet.caseLegendary, box.legendaryReveal, box, scene, random),
      skinChoice_(box.looks, scene, handlers),
      canvasCase_(scene.panel("CanvasManager.CanvasCase")),
      canvasChooseCard_(scene.panel(kLayout.screen)),
      ownedMarks_(mapRows(kOwnedMarks, [&](const OwnedMark& mark) { return &scene.image(mark.image); })),
      caseLegendaryViolet_(scene.object("caseLegendaryViolet")),
      taskSlider_(scene.slider("taskSlider")),
      chooseOneCard_(scene.label("chooseOneCard")),
      chooseOneCardAnimator_(scene.animator("chooseOneCardAnimator")),
      strzalka1_(scene.image("strzalka1")),
      strzalka2_(scene.image("strzalka2")),
      strzalkaAnim1_(scene.animator("strzalkaAnim1")),
      strzalkaAnim2_(scene.animator("strzalkaAnim2")),
      youWonCard_(scene.label(kLayout.resultLabel)),
      percentText_(scene.label("percentText")),
      percentAnimator_(scene.animator("CanvasManager.percentAnimator")) {
    handlers.add("CanvasManager.legendaryCaseClicked", [this] { open(); });
    handlers.add("CanvasManager.backLegendaryCase", [this] { leave(); });
    for (std::size_t card = 0; card < kCardsPerCase; ++card) {
        handlers.add(kPickHandlers[card], [this, card] { pick(card); });
    }
    handlers.add("caseOpen", [this] { canvasChooseCard_.show(); });
    handlers.add("winCardClicked", [this] {
        youWonCard_.hide();
        canvasChooseCard_.hide();
        canvasCase_.show();
    });
}

// Each card moves the clock at its own place in the frame; the steps above that place see the new time a frame later.
void LegendaryCase::update(float dt) {
    if (cards_.prize() == Prize::SkinChoice) skinChoice_.offer(box_.legendaryReveal.cardTimer);
    // At most one of the three calls moves the clock in a frame, as they test different cards.
    // With card 2 picked the hints below see the new time at once; with card 0 both they and
    // present() still see the old one.
    advanceIfPicked(2, dt);
    pointAtOtherCards();
    advanceIfPicked(1, dt);

    cards_.present(skinChoice_.coversScreen());
    // The coins for a duplicate are announced in the place of the result.
    if (percentText_.enabled()) youWonCard_.hide();
    writeCompensation();

    // Worked out afresh each time, so pick() pays the share from the latest update: about 300,000
    // for 2,000,000 coins.
    box_.percentCoins = box_.wallet.coins * static_cast<double>(kDuplicateShare);
    // Cases added elsewhere, such as those from the level pass, are cut to the maximum here.
    box_.wallet.caseLegendary = std::min(box_.wallet.caseLegendary, kMaxLegendaryCases);
    advanceIfPicked(0, dt);
}

void LegendaryCase::open() {
    if (!cards_.open()) return;
    // The marks are refreshed only at opening, so a skin won in this reveal gets its mark at the
    // next one.
    for (std::size_t i = 0; i < kOwnedMarks.size(); ++i)
        ownedMarks_[i]->setEnabled(box_.looks.owns(kOwnedMarks[i].skin));
    caseLegendaryViolet_.setActive(true);
}

void LegendaryCase::pick(std::size_t card) {
    // Has to come first: a refused click must neither advance the task nor pay coins.
    if (!cards_.pick(card)) return;
    advanceTask(box_.task, TaskKind::LegendaryCase, taskSlider_);
    caseLegendaryViolet_.setActive(false);

    const auto skin = infoOf(cards_.prize()).skin;
    // A prize without a skin skips the payment. Ownership has to be asked before the won skin is
    // added to the looks, or a first win would pass for a duplicate.
    if (skin && box_.looks.owns(*skin)) {
        // Kept because the share grows with the payment itself: 1,000,000 coins pay about 150,000,
        // and the next update would then show about 172,500.
        paid_ = box_.percentCoins;
        box_.wallet.coins += box_.percentCoins;
        percentText_.show();
    }
}

void LegendaryCase::leave() {
    // One very long frame can end the reveal before the choice has had a frame to open.
    const bool choiceIsDue = cards_.prize() == Prize::SkinChoice && !skinChoice_.wasOffered();
    // A refused exit returns before anything is reset, so the reveal goes on untouched.
    if (!cards_.mayLeave() || choiceIsDue) return;
    // Without a pick the guard isn't this screen's to clear.
    if (box_.legendaryReveal.picked) box_.sounds.alreadyWinOrLose = false;
    paid_.reset();
    percentText_.hide();
    caseLegendaryViolet_.setActive(false);
    for (Animator* animator : {&strzalkaAnim1_, &strzalkaAnim2_, &percentAnimator_, &chooseOneCardAnimator_}) {
        animator->play(kAtRest);
    }
    // The prize, the pick and wasOffered are all read above, before the choice and the cards are
    // put back.
    skinChoice_.reset();
    cards_.close();
    chooseOneCard_.setText(kChooseHint);
    canvasCase_.show();
}

void LegendaryCase::advanceIfPicked(std::size_t card, float dt) {
    // Until a card is picked no number matches, and the clock stands still.
    if (box_.legendaryReveal.picked != card) return;
    cards_.advance(dt);
    const float seconds = box_.legendaryReveal.cardTimer;
    // Ends just where pointAtOtherCards takes over: at 1.5 seconds this test fails and "chose2" is
    // played there, so the two states don't compete.
    if (seconds > 0 && seconds < kOtherCardsHintFrom) chooseOneCardAnimator_.play("chose");
}

void LegendaryCase::pointAtOtherCards() {
    const float seconds = box_.legendaryReveal.cardTimer;
    if (seconds >= kOtherCardsHintFrom) {
        showText(chooseOneCard_, kOtherCardsHint, box_.language);
        chooseOneCardAnimator_.play("chose2");
    }

    // The arrows are switched on every call, pick or no pick. leave() only rests their animators;
    // the pictures go out here once the clock reads less than 1.7.
    const bool pointing = seconds >= kArrowsFrom;
    strzalka1_.setEnabled(pointing);
    strzalka2_.setEnabled(pointing);
    if (pointing) {
        strzalkaAnim1_.play("1");
        strzalkaAnim2_.play("2");
    }
}

// An amount too small for a unit leaves the label as it is.
void LegendaryCase::writeCompensation() {
    const auto language = box_.language.chosen();
    // Before a duplicate is paid the label follows the running share; afterwards it holds to the
    // sum in paid_ until leave() clears it.
    const auto amount = formatAmount(paid_.value_or(box_.percentCoins), AmountChain{});
    if (!language || !amount) return;
    const Text& youGot = amount->unit == Unit::K ? kYouGotThousands : kYouGotMore;
    percentText_.print(youGot.in(*language), amount->number, amount->letter(), kForDoubleSkin.in(*language));
}

}  // namespace tapmoor
