/*
 * Writes countdown, blows, dodges and the end into one shared label, and replays an animator state
 * for each change. Announcements skip words that already stand there, because they may be repeated
 * every frame. Blows and dodges set their own font size and replay even when the text is the same,
 * so two equal hits both show.
 */
#include "duel_engine/battle_text.h"

namespace tapmoor {
namespace {

constexpr int kBlowSize = 240;
constexpr int kDodgeSize = 170;
constexpr int kRussianDodgeSize = 150;

constexpr std::string_view kCritical = "CRITIC!";
constexpr Text kBossDodge{"Robot Dodge!", "Robot Unik!", "робот изворачиваться!"};
constexpr Text kFighterDodge{"Skirmer Dodge!", "Skirmer Unik!", "Skirmer изворачиваться"};
constexpr Text kEnd{"END", "KONIEC", {}};

}  // namespace

BattleText::BattleText(const LanguageChoice& language, const References& scene)
    : language_(language),
      starBattleText_(scene.label("starBattleText")),
      battleTextAnimator_(scene.animator("battleTextAnimator")),
      skirmFont_(scene.font("clickBox.skirmFont")),
      russiaFont_(scene.font("clickBox.russiaFont")) {}

void BattleText::updateFont() {
    // Until a language is chosen, the label keeps the font it has.
    if (const auto language = language_.chosen()) {
        starBattleText_.setFont(language == Language::Russian ? russiaFont_ : skirmFont_);
    }
}

void BattleText::announce(std::string_view words) {
    // Without this the animation would restart on each frame of the countdown and never get past
    // its beginning.
    if (words == starBattleText_.text()) return;
    starBattleText_.setText(words);
    battleTextAnimator_.replay("announce");
}

void BattleText::announceEnd() {
    // A language without a wording for the end leaves the line as it stands, rather than blanking
    // it.
    if (const std::string_view words = kEnd.in(language_); !words.empty()) announce(words);
}

template <class... Pieces>
void BattleText::showBlow(std::string_view state, const Pieces&... pieces) {
    // Set each time, since a dodge leaves the label at 170 or 150.
    starBattleText_.setFontSize(kBlowSize);
    starBattleText_.print(pieces...);
    battleTextAnimator_.replay(state);
}

void BattleText::showDodge(const Text& words) {
    const auto language = language_.chosen();
    // With no language chosen, the size, the text and the animation all stay as they were.
    if (!language) return;
    starBattleText_.setFontSize(language == Language::Russian ? kRussianDodgeSize : kDodgeSize);
    starBattleText_.setText(words.in(*language));
    battleTextAnimator_.replay("dodged");
}

void BattleText::damageDealt(float damage) {
    showBlow("dealt", plain(damage));
}

void BattleText::shotsLanded(int shots, int outOf, float damage) {
    // Three hits out of five put "[3/5]" before the damage.
    showBlow("dealt", "[", shots, "/", outOf, "]", plain(damage));
}

void BattleText::criticalDealt(float damage) {
    showBlow("criticalDealt", plain(damage), kCritical);
}

void BattleText::bossDodged() {
    showDodge(kBossDodge);
}

void BattleText::damageTaken(float damage) {
    showBlow("taken", plain(damage));
}

void BattleText::criticalTaken(float damage) {
    showBlow("criticalTaken", plain(damage), kCritical);
}

void BattleText::fighterDodged() {
    showDodge(kFighterDodge);
}

}  // namespace tapmoor
