// The player's language and nickname: the first run's two screens, and the rename.
#pragma once

#include "model/click_box.h"
#include "online/score_uploads.h"
#include "platform/handlers.h"
#include "platform/settings.h"

namespace tapmoor {

class Account {
public:
    Account(clickBox& box, const Settings& settings, ScoreUploads& uploads, const References& scene,
            const Handlers& handlers);

    /// The special nickname can't be kept: it brings the nickname screen back.
    void refuseSpecialNickname();
    /// A nickname that would make the ranking tag too long is left out of it.
    void limitRankingName();
    /// Flashes an entry that was confirmed empty, and shows the nickname on the profile.
    void update(float dt);
    void closeLanguageScreen();

private:
    struct NicknameEntry {
        TextInput& input;
        bool flashing = false;

        /// Starts the flash if the entry is empty.
        bool accepted();
    };

    void flash(NicknameEntry& entry, float dt);
    void usernameNext();
    void usernameNext2();
    void renameBack();

    Identity& identity_;
    const Settings& settings_;
    ScoreUploads& uploads_;
    NicknameEntry first_;
    /// Its text is the nickname.
    NicknameEntry rename_;
    /// The nickname as it was when the rename opened, for a rename that is left.
    std::string nicknameBeforeRename_;
    /// Seconds of the flash, whichever entry it is in.
    float colorTimer_ = 0;
    Animator& nameBack_;
    Animator& nameBack2_;
    Image& nicknameBack_;
    Label& usernameTEXT_;
    Label& rankingName_;
    const Label& rankingNickname_;
    Panel& canvasLanguage_;
    Panel& canvasUsername_;
    const Panel& canvasUsername2_;
};

}  // namespace tapmoor
