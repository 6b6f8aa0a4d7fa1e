// The player's own entries on the leaderboards: sent twice in a run, and removed when the name changes.
#pragma once

#include "model/click_box.h"
#include "model/timer.h"
#include "online/display_highscores.h"

namespace tapmoor {

class ScoreUploads {
public:
    ScoreUploads(const clickBox& box, const References& scene, DisplayHighscores& boards);

    /// Uploads both scores, and arms the second upload.
    void start();
    void update(float dt);
    /// Deletes the entries under the ranking tag as it stands, so a rename calls this before it takes the new name.
    void deleteEntries();

private:
    void upload(std::string_view tag);

    const clickBox& box_;
    const Label& rankingNickname_;
    Highscores& adverts_;
    Highscores& taps_;
    Timer rankingTimer_;
};

}  // namespace tapmoor
