// The player's own referral code, and the entry for somebody else's, which pays once.
#pragma once

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

inline constexpr Text kInvalidCode{"The code is invalid", "Kod jest nieprawidlowy", "Код недействителен"};

/// Counts the creator codes of this run; it is not saved.
struct User {
    int counter = 1;
};

class CreatorCode {
public:
    CreatorCode(clickBox& box, const References& scene, const Handlers& handlers);

    /// Shows the player's own code, keeps the entry in capitals, and locks it once a code has been used.
    void update();

private:
    void creatorCodeClicked();
    void accept();
    void refuse(const Text& reason);
    void UpdateScore();

    clickBox& box_;
    User user_;
    Label& refferalCode_;
    TextInput& inputAffilate_;
    Label& creatoCodeColor_;
    Button& affilateButton_;
    Label& affilateNumber_;
    Label& infoText_Text_;
    Animator& infoBackAnimator_;
    Animator& infoTextAnimator_;
    Animator& infoTextAwardAnimator_;
};

}  // namespace tapmoor
