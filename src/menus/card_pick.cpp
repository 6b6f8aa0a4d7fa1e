/*
 * Plays one round of picking a card from a case: open(), pick(), advance() in each frame, and
 * close() once mayLeave() agrees. pick() spends a case and stores its rolls in the reveal;
 * advance() works out the prize, faces and text from those same rolls each time, so they can't
 * change in mid-round. present() switches colour, particles, label and sound by the timer. What
 * differs between cases comes from the contents and the layout.
 */
#include "menus/card_pick.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

// Seconds after the pick. The scene turns the picked card between the first two.
constexpr float kColorAfter = 1;
// At 1.1 seconds the background and particles are on, but the label is hidden and the sound
// silent; at 1.3 both have come.
constexpr float kResultAfter = 1.2F;
constexpr float kLeaveFrom = 5;

constexpr EnumArray<Outcome, std::string_view> kResultSounds{"win", "mythicWin", "lose"};

}  // namespace

CardPick::CardPick(const CaseContents& contents, const CardPickLayout& layout, int& cases, CardReveal& reveal,
                   clickBox& box, const References& scene, Random& random)
    : contents_(contents),
      layout_(layout),
      cases_(cases),
      reveal_(reveal),
      box_(box),
      random_(random),
      screen_(scene.panel(layout.screen)),
      canvasCase_(scene.panel("CanvasManager.CanvasCase")),
      canvasShop_(scene.panel("CanvasManager.CanvasShop")),
      cards_(mapRows(layout.faces, [&](std::string_view name) { return &scene.image(name); })),
      movers_(mapRows(layout.moves, [&](const auto& move) { return &scene.animator(move.animator); })),
      caseAnimator_(scene.animator(layout.caseAnimator)),
      resultLabel_(scene.label(layout.resultLabel)),
      background_(scene.image(layout.background)),
      backgroundAnimator_(scene.animator(layout.backgroundAnimator)),
      colorAnimator_(scene.animator(layout.colorAnimator)),
      winorlose_(scene.audio("winorlose")),
      celebrations_(mapEnum<Outcome>([&](Outcome outcome) {
          const auto& names = layout.celebrations[outcome];
          return Celebration{scene.sprite(names.background), scene.particles(names.particles),
                             scene.audioClip(kResultSounds[outcome])};
      })),
      faces_(mapEnum<Prize>([&](Prize prize) {
          const PrizeInfo& info = infoOf(prize);
          // A prize without a Polish face gets the usual one in both places, so showFace() needs
          // no fallback.
          return Face{scene.sprite(info.face), scene.sprite(info.polishFace.empty() ? info.face : info.polishFace)};
      })) {}

bool CardPick::open() {
    if (cases_ <= 0) {
        canvasCase_.hide();
        canvasShop_.show();
        return false;
    }
    caseAnimator_.play(layout_.openState);
    screen_.show();
    return true;
}

bool CardPick::pick(std::size_t card) {
    // The second test keeps a further tap in the same round from spending another case.
    if (cases_ <= 0 || reveal_.picked) return false;
    addTo(cases_, -1);
    const auto rollPrize = [this] { reveal_.randomCard = random_.integer(1, kHighestPrizeRoll + 1); };
    // Prize and teasers draw from the same generator, so the order of the draws decides which
    // number becomes the prize. Each case states its own order.
    if (contents_.prizeIsRolledFirst) rollPrize();
    for (int& teaser : reveal_.teasers) teaser = random_.integer(1, contents_.highestTeaserRoll + 1);
    if (!contents_.prizeIsRolledFirst) rollPrize();
    reveal_.picked = card;
    // Each animator has its own state for each card that can be picked, so a layout row needs one
    // entry per card.
    for (std::size_t i = 0; i < movers_.size(); ++i) movers_[i]->play(layout_.moves[i].states.at(card));
    return true;
}

void CardPick::advance(float dt) {
    if (!reveal_.picked) return;
    reveal_.cardTimer += dt;
    caseAnimator_.play("dropOff");
    const Prize won = prize();
    grant(won);
    showFaces(*reveal_.picked, won);
    // The text is ready before present() shows the label at 1.2 seconds.
    if (reveal_.cardTimer > kColorAfter) writeResult(*reveal_.picked, won);
}

bool CardPick::mayLeave() const {
    return !reveal_.picked || reveal_.cardTimer >= kLeaveFrom;
}

void CardPick::close() {
    screen_.hide();
    // Has to come before present(false), which then finds no pick and a fresh timer and so turns
    // off the background, label and particles.
    reveal_ = {};
    for (Animator* mover : movers_) mover->play(kAtRest);
    caseAnimator_.play(kAtRest);
    backgroundAnimator_.play(kAtRest);
    colorAnimator_.play(layout_.colorRestState);
    present(false);
}

Prize CardPick::prize() const {
    return reveal_.picked ? contents_.prizeFor(reveal_.randomCard) : Prize::Nothing;
}

// The prize is the player's long before the card turns, so closing the game in between loses nothing.
void CardPick::grant(Prize prize) {
    // Sets 1 instead of adding, because advance() calls this in each frame of the round.
    if (const auto skin = infoOf(prize).skin) box_.looks.owned[*skin] = 1;
    if (prize == Prize::Wistra) box_.roster.owned[Fighter::Wistra] = 1;
}

void CardPick::showFaces(std::size_t picked, Prize won) {
    showFace(picked, won);
    for (std::size_t teaser = 0; teaser < reveal_.teasers.size(); ++teaser) {
        // Skips the picked card: with card 1 picked, teaser 0 goes to card 0 and teaser 1 to card
        // 2.
        const std::size_t card = teaser < picked ? teaser : teaser + 1;
        showFace(card, contents_.teasers(picked, won, reveal_.teasers[teaser])[teaser]);
    }
}

void CardPick::showFace(std::size_t card, Prize prize) {
    const Face& face = faces_[prize];
    cards_.at(card)->setSprite(box_.language.chosen() == Language::Polish ? face.polish : face.usual);
}

void CardPick::writeResult(std::size_t picked, Prize won) {
    const std::string_view name = infoOf(won).name;
    // An empty name marks a prize with nothing to announce, which gets a remark instead. A named
    // prize is written only once a language has been chosen.
    if (name.empty()) {
        showText(resultLabel_, contents_.remark(picked, won), box_.language);
    } else if (const auto language = box_.language.chosen()) {
        resultLabel_.print(kYouWin.in(*language), name);
    }
}

void CardPick::present(bool covered) {
    const Outcome outcome = infoOf(prize()).outcome;
    const bool colored = reveal_.cardTimer > kColorAfter;
    const bool announced = reveal_.cardTimer > kResultAfter;

    background_.setEnabled(colored);
    resultLabel_.setEnabled(announced);
    for (const Outcome each : kAll<Outcome>) {
        // Being covered stops only the particles; background, label and sound go on. The other
        // outcomes' particles are switched off in the same loop.
        const bool sparkles = colored && each == outcome && !covered;
        celebrations_[each].particles.object().setActive(sparkles);
        celebrations_[each].particles.setEmitting(sparkles);
    }
    if (colored) {
        background_.setSprite(celebrations_[outcome].background);
        backgroundAnimator_.play(layout_.backgroundState);
        colorAnimator_.play(layout_.celebrations[outcome].colorState);
    }
    // This runs in each frame, so the flag keeps the sound from starting again. close() leaves the
    // flag set, so it must be cleared before another round can be heard.
    if (announced && !box_.sounds.alreadyWinOrLose) {
        winorlose_.playOnce(celebrations_[outcome].sound);
        box_.sounds.alreadyWinOrLose = true;
    }
}

}  // namespace tapmoor
