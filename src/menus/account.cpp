/*
 * Runs the nickname and language screens and keeps the nickname the same wherever it is shown. The
 * text of the rename entry is the working nickname: confirming the first entry copies its text
 * there, and update() writes it to the profile and ranking labels in each frame. That first
 * confirmation also sets checkLanguage, on which closeLanguageScreen() hides the language screen.
 * An entry confirmed empty changes nothing but starts a flash, which update() carries on.
 */
#include "menus/account.h"

#include "platform/text.h"

namespace tapmoor {
namespace {

constexpr std::size_t kLongestRankingTag = 17;
constexpr float kFlashSeconds = 1;
constexpr Color kPlaceholderGrey{0.2735849F, 0.2735849F, 0.2735849F, 1};

struct LanguageButton {
    std::string_view handler;
    Language language;
};

constexpr std::array kLanguageButtons{
    LanguageButton{"englishClicked", Language::English}, LanguageButton{"polishClicked", Language::Polish},
    LanguageButton{"englishSelect", Language::English},  LanguageButton{"polishSelect", Language::Polish},
    LanguageButton{"russiaSelect", Language::Russian},
};

}  // namespace

Account::Account(clickBox& box, const Settings& settings, ScoreUploads& uploads, const References& scene,
                 const Handlers& handlers)
    : identity_(box.identity),
      settings_(settings),
      uploads_(uploads),
      first_{scene.input("nicknameInput")},
      rename_{scene.input("nicknameInput2")},
      nameBack_(scene.animator("nameBack")),
      nameBack2_(scene.animator("nameBack2")),
      nicknameBack_(scene.image("nicknameBack")),
      usernameTEXT_(scene.label("usernameTEXT")),
      rankingName_(scene.label("ranking.nickname")),
      rankingNickname_(scene.label("rankingNickname")),
      canvasLanguage_(scene.panel("CanvasManager.CanvasLanguage")),
      canvasUsername_(scene.panel("CanvasManager.CanvasUsername")),
      canvasUsername2_(scene.panel("CanvasManager.CanvasUsername2")) {
    first_.input.setPlaceholderColor(kPlaceholderGrey);
    rename_.input.setPlaceholderColor(kPlaceholderGrey);

    for (const LanguageButton& button : kLanguageButtons) {
        // The captured button lives in a constant array at namespace scope, so the reference stays
        // valid after the loop. The box is captured by reference too and must outlive the
        // handlers.
        handlers.add(button.handler, [&box, &button] { box.language.choose(button.language); });
    }
    // A scene may bind these two, but nothing depends on which flag was touched last.
    for (const char* handler : {"polishFlagClicked", "russiaFlagClicked"}) handlers.add(handler, [] {});
    handlers.add("usernameNext", [this] { usernameNext(); });
    handlers.add("usernameNext2", [this] { usernameNext2(); });
    handlers.add("renameBack", [this] { renameBack(); });
}

void Account::usernameNext() {
    if (!first_.accepted()) return;
    // Without this copy, the next update() would overwrite the label below with the rename entry's
    // old text.
    rename_.input.setText(first_.input.text());
    nameBack_.play("usernameBack");
    usernameTEXT_.setText(first_.input.text());
    identity_.checkLanguage = 1;
}

void Account::usernameNext2() {
    if (!rename_.accepted()) return;
    nameBack2_.play("usernameBack2");
    nicknameBack_.hide();
    // Called while usernameString still holds the old nickname; the new one is stored only at the
    // end.
    uploads_.deleteEntries();
    usernameTEXT_.setText(rename_.input.text());
    identity_.usernameString = rename_.input.text();
}

// Leaving is free: the entry gets the nickname back, and no board hears of it.
void Account::renameBack() {
    rename_.input.setText(nicknameBeforeRename_);
    nameBack2_.play("usernameBack2");
    nicknameBack_.hide();
}

void Account::refuseSpecialNickname() {
    if (rename_.input.text() == settings_.specialNickname) canvasUsername_.show();
}

void Account::limitRankingName() {
    // Measures the whole tag: 17 characters pass, 18 clear the stored name. The entry's own text
    // stays.
    if (characterCount(rankingNickname_.text()) > kLongestRankingTag) identity_.usernameString.clear();
}

void Account::update(float dt) {
    flash(rename_, dt);
    flash(first_, dt);
    usernameTEXT_.setText(rename_.input.text());
    rankingName_.setText(rename_.input.text());
    // Stops following the entry while the rename screen is open, so renameBack() finds the text
    // from before it.
    if (!canvasUsername2_.enabled()) nicknameBeforeRename_ = rename_.input.text();
}

void Account::closeLanguageScreen() {
    if (identity_.checkLanguage == 1) canvasLanguage_.hide();
}

bool Account::NicknameEntry::accepted() {
    if (input.text().empty()) flashing = true;
    return !input.text().empty();
}

void Account::flash(NicknameEntry& entry, float dt) {
    if (!entry.flashing) return;
    colorTimer_ += dt;
    // With a dt of 0.25 the entry is red for three frames; the fourth brings the timer to 1, which
    // turns it grey and resets the timer for the next flash.
    entry.flashing = colorTimer_ < kFlashSeconds;
    entry.input.setPlaceholderColor(entry.flashing ? kRed : kPlaceholderGrey);
    if (!entry.flashing) colorTimer_ = 0;
}

}  // namespace tapmoor
