/*
 * Runs a client for each of the three boards and writes what it downloads into that board's
 * numbered rows. start() fills the rows with a loading text and begins a refresh that repeats
 * every 30 seconds, for board A alone. The other two boards download when their handler is called
 * or when a caller goes through board(), so their rows keep the loading text until then. Each good
 * download rewrites all rows of its board.
 */
#include "online/display_highscores.h"

#include <fmt/core.h>

#include "platform/text.h"

namespace tapmoor {
namespace {

struct BoardNames {
    std::string_view rows;
    /// A scene may bind a button to it.
    std::string_view download;
};

constexpr EnumArray<Board, BoardNames> kBoards{
    BoardNames{"DisplayHighscores.highscoreFields", "Highscores.DownloadHighscores"},
    BoardNames{"DisplayHighscores.highscoreFields2", "Highscores2.DownloadHighscores"},
    BoardNames{"DisplayHighscores.highscoreFields3", "Highscores3.DownloadHighscores"},
};

constexpr float kRefreshSeconds = 30;
constexpr std::string_view kGap = "        ";
constexpr int kThousand = 1'000;
/// Far longer than any tag. Laying out whatever a broken service sends as a name would stall the frame.
constexpr std::size_t kLongestName = 100;

/// A list has as many rows as the scene gives it.
std::vector<Label*> bindRows(const References& scene, std::string_view list) {
    std::vector<Label*> rows;
    while (true) {
        const std::string name = fmt::format("{}[{}]", list, rows.size());
        // The probe skips index 0, so a list gets at least one row, and it stops at the first gap:
        // with [0], [1] and [3] in the scene, two rows are bound.
        if (!rows.empty() && scene.scene().findReference(name).object == nullptr) return rows;
        rows.push_back(&scene.label(name));
    }
}

void showEntry(Label& row, std::size_t number, const Highscore& entry) {
    const std::string_view name =
        std::string_view(entry.username).substr(0, characterOffset(entry.username, kLongestName));
    if (entry.score >= kThousand) {
        // Whole thousands only: 12,999 becomes 12.00K.
        const int thousands = entry.score / kThousand;
        row.print(number, ". ", name, kGap, fixed(static_cast<double>(thousands), 2), "K");
    } else {
        row.print(number, ". ", name, kGap, entry.score);
    }
}

}  // namespace

DisplayHighscores::DisplayHighscores(const References& scene, const Handlers& handlers, Services& services)
    : timers_(services.timers),
      rows_(mapEnum<Board>([&](Board board) { return bindRows(scene, kBoards[board].rows); })),
      clients_(mapEnum<Board>([&](Board board) {
          return Highscores(board, services.settings, services.web,
                            [this, board](auto highscoreList) { OnHighscoresDownloaded(board, highscoreList); });
      })) {
    for (const Board board : kAll<Board>) {
        handlers.add(kBoards[board].download, [this, board] { clients_[board].DownloadHighscores(); });
    }
}

void DisplayHighscores::start() {
    for (const auto& rows : rows_) {
        for (std::size_t index = 0; index < rows.size(); ++index) rows[index]->print(index + 1, ". Fetching...");
    }
    RefreshHighscores();
}

void DisplayHighscores::RefreshHighscores() {
    clients_[Board::A].DownloadHighscores();
    // Scheduled whether or not the download succeeds. Each call of start() begins a chain of its
    // own, so a second call would double the requests.
    timers_.after(kRefreshSeconds, [this] { RefreshHighscores(); });
}

void DisplayHighscores::OnHighscoresDownloaded(Board board, std::span<const Highscore> highscoreList) {
    const auto& rows = rows_[board];
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (index < highscoreList.size()) {
            showEntry(*rows[index], index + 1, highscoreList[index]);
        } else {
            // Wipes what a longer list left here: after a reply of 7 entries, row 8 holds just its
            // number.
            rows[index]->print(index + 1, ". ");
        }
    }
}

}  // namespace tapmoor
