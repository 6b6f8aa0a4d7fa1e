/*
 * Fills in what the player's record still lacks. The tag digits and the referral letter are drawn
 * only if missing and then kept in the box, while the price factor is drawn again on each start.
 * The save must be loaded first, or a returning player would look like a new one.
 */
#include "state/game_start.h"

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

constexpr std::string_view kReferralLetters = "ABCDEFGHIJKLMNOPRSTUWYXZ";
constexpr int kLowestPriceFactor = 6;
constexpr int kHighestPriceFactor = 7;

}  // namespace

GameStart::GameStart(clickBox& box, Random& random, const References& scene)
    : box_(box),
      random_(random),
      nicknameInput2_(scene.input("nicknameInput2")),
      rankingNickname_(scene.label("rankingNickname")) {}

void GameStart::start() {
    Identity& identity = box_.identity;
    identity.usernameString = nicknameInput2_.text();
    if (identity.check_randomNumber == 0) drawTagDigits();
    // The upper bound of integer() is exclusive, hence the + 1: the factor is 6 or 7.
    box_.prices.randomPrice = random_.integer(kLowestPriceFactor, kHighestPriceFactor + 1);
    markBasicLooks();
    if (identity.randomLetterRefferal.empty()) randomLetter();

    // Drawn digits run from 1 to 9, so a 0 marks an incomplete tag, and the label is left blank.
    const bool hasTag = compat::ranges::count(identity.tagDigits, 0) == 0;
    rankingNickname_.setText(hasTag ? rankingTag(identity) : "");
}

void GameStart::drawTagDigits() {
    for (int& digit : box_.identity.tagDigits) digit = random_.integer(1, 10);
    box_.identity.check_randomNumber = 1;
}

void GameStart::markBasicLooks() {
    Wardrobe& looks = box_.looks;
    looks.owned[Look::Marvix] = 1;
    for (const Fighter fighter : kAll<Fighter>) {
        // Haggor's two flags stay as they were saved.
        if (fighter == Fighter::Haggor) continue;
        const bool wearsSkin = compat::ranges::any_of(
            looksOf(fighter), [&](Look look) { return isSkin(look) && looks.selected[look] == 1; });
        // Only a fighter with no skin selected falls back to the basic look; a chosen skin is left
        // alone.
        if (!wearsSkin) looks.selected[basicLook(fighter)] = 1;
    }
}

void GameStart::randomLetter() {
    const int index = random_.integer(0, static_cast<int>(kReferralLetters.size()));
    box_.identity.randomLetterRefferal = kReferralLetters.at(static_cast<std::size_t>(index));
}

}  // namespace tapmoor
