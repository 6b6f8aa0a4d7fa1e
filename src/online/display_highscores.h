// The three leaderboards: their clients, and the numbered rows in which the ranking screen shows them.
#pragma once

#include <vector>

#include "model/enum_array.h"
#include "online/highscores.h"
#include "platform/handlers.h"
#include "platform/references.h"
#include "platform/services.h"

namespace tapmoor {

class DisplayHighscores {
public:
    DisplayHighscores(const References& scene, const Handlers& handlers, Services& services);
    DisplayHighscores(const DisplayHighscores&) = delete;
    DisplayHighscores& operator=(const DisplayHighscores&) = delete;

    /// Shows the loading texts, and keeps board A fresh from now on.
    void start();

    Highscores& board(Board board) { return clients_[board]; }

private:
    void RefreshHighscores();
    void OnHighscoresDownloaded(Board board, std::span<const Highscore> highscoreList);

    Timers& timers_;
    EnumArray<Board, std::vector<Label*>> rows_;
    EnumArray<Board, Highscores> clients_;
};

}  // namespace tapmoor
