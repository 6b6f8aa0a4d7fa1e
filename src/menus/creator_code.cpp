/*
 * Shows the player's own code and pays once for entering another. `update` prints the own code,
 * keeps the entry in capitals and locks the controls after use. A click runs through the checks
 * and ends in `refuse` or `accept`; `accept` sets `codeOneTimeChecker`, which stops later clicks
 * and makes the next `update` lock the button.
 */
#include "menus/creator_code.h"

#include "model/counter.h"
#include "platform/text.h"

namespace tapmoor {
namespace {

constexpr std::size_t kCodeLength = 5;
// `kTooFewTaps` spells this number out in three languages, so they have to change together.
constexpr int kTapsNeeded = 1000;
constexpr int kGemsPaid = 15;
constexpr double kCoinsPaid = 100'000;
constexpr Color kUsedUp{1, 1, 1, 0.5F};

constexpr Text kOwnCode{"You can't use your own code", "Nie mozesz uzyc swojego kodu",
                        "Вы не можете использовать свой собственный код"};
constexpr Text kTooFewTaps{"You need 1000 clicks to use Creator Code", "Musisz miec 1000 klikniec aby uzyc kodu tworcy",
                           "Вам нужно 1000 кликов, чтобы использовать Creator Code"};
constexpr Text kInvitedOpening{"You invited: ", "Zaprosiles: ", "Вы пригласили: "};
constexpr Text kInvitedClosing{" players", " osob", " игроки"};

}  // namespace

CreatorCode::CreatorCode(clickBox& box, const References& scene, const Handlers& handlers)
    : box_(box),
      refferalCode_(scene.label("refferalCode")),
      inputAffilate_(scene.input("inputAffilate")),
      creatoCodeColor_(scene.label("creatoCodeColor")),
      affilateButton_(scene.button("affilateButton")),
      affilateNumber_(scene.label("affilateNumber")),
      infoText_Text_(scene.label("infoText_Text")),
      infoBackAnimator_(scene.animator("infoBackAnimator")),
      infoTextAnimator_(scene.animator("infoTextAnimator")),
      infoTextAwardAnimator_(scene.animator("infoTextAwardAnimator")) {
    handlers.add("creatorCodeClicked", [this] { creatorCodeClicked(); });
    handlers.add("UpdateScore", [this] { UpdateScore(); });
    // A scene may bind these two, but invitations are counted on the device only.
    for (const char* handler : {"PostToDatabase", "RetrieveFromDatabase"}) handlers.add(handler, [] {});
}

void CreatorCode::update() {
    const auto& digits = box_.identity.tagDigits;
    refferalCode_.print(digits[0], digits[1], digits[2], digits[3], box_.identity.randomLetterRefferal);

    // The field is written only when there is something to capitalise, not on every update.
    if (hasLowerCase(inputAffilate_.text())) inputAffilate_.setText(upperCase(inputAffilate_.text()));

    if (box_.claims.codeOneTimeChecker != 1) return;
    affilateButton_.setInteractable(false);
    affilateButton_.image().setColor(kUsedUp);
    // With an empty entry the button alone is locked, and the field stays as it is.
    if (inputAffilate_.text().empty()) return;
    inputAffilate_.setEnabled(false);
    creatoCodeColor_.setColor(kUsedUp);
}

// The first failed check decides the message: at 999 taps even a well-formed code is refused for
// the taps, while 1000 are enough. After that the entry must have exactly five characters and
// differ from the own code. That code is read from its label, so `update` must have printed it
// before the first click.
void CreatorCode::creatorCodeClicked() {
    if (box_.claims.codeOneTimeChecker != 0) return;
    const std::string& entry = inputAffilate_.text();
    if (box_.statistics.allClicks < kTapsNeeded) {
        refuse(kTooFewTaps);
    } else if (characterCount(entry) != kCodeLength) {
        refuse(kInvalidCode);
    } else if (entry == refferalCode_.text()) {
        refuse(kOwnCode);
    } else {
        accept();
    }
}

void CreatorCode::accept() {
    infoBackAnimator_.play("infoAward");
    infoTextAwardAnimator_.play("infoTextAward");
    // The counter starts at 1, so the first accepted code makes it 2; the label follows when
    // `UpdateScore` next runs.
    ++user_.counter;
    box_.claims.codeOneTimeChecker = 1;
    addTo(box_.wallet.gems, kGemsPaid);
    box_.wallet.coins += kCoinsPaid;
}

void CreatorCode::refuse(const Text& reason) {
    infoBackAnimator_.replay("info");
    infoTextAnimator_.replay("infoText");
    showText(infoText_Text_, reason, box_.language);
    // Empties the field, so the next try starts from scratch.
    inputAffilate_.setText("");
}

void CreatorCode::UpdateScore() {
    // Until a language is chosen, the label keeps the text it has.
    if (const auto language = box_.language.chosen()) {
        affilateNumber_.print(kInvitedOpening.in(*language), user_.counter, kInvitedClosing.in(*language));
    }
}

}  // namespace tapmoor
