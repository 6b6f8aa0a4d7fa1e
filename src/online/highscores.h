// The client of one board on the web leaderboard service.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"
#include "platform/web.h"

namespace tapmoor {

/// A ranks the adverts watched and B the taps. Nothing feeds C yet.
enum class Board { A, B, C, First = A, Last = C };

struct Highscore {
    std::string username;
    int score = 0;

    bool operator==(const Highscore&) const = default;
};

/// Reads lines of "name|score|anything". Nothing if any line is not of that form.
std::optional<std::vector<Highscore>> FormatHighscores(std::string_view textStream);
/// The same into a list kept from one reply to the next, whose entries and names keep their room: the entries read are
/// its first ones, as many as it returns. After a reply that is not of that form, what the list holds is unspecified.
std::optional<std::size_t> FormatHighscores(std::string_view textStream, std::vector<Highscore>& into);

/// Failures are silent, and nothing is retried. A request whose address or code is not set is not sent.
class Highscores {
public:
    using Receiver = std::function<void(std::span<const Highscore>)>;

    /// The receiver gets the entries of each good download, in the service's order.
    Highscores(Board board, const Settings& settings, Web& web, Receiver receiver);

    /// An upload that succeeds is followed by a download.
    void AddNewHighscore(std::string_view username, int score);
    void DownloadHighscores();
    void deleteHighscore(std::string_view username);

private:
    /// Whether a request with that code goes anywhere: one that doesn't is not even put together.
    bool sends(const std::string& code) const;
    void request(const std::string& code, std::string_view path, Web::ReplyHandler done);

    Board board_;
    const std::string& webURL_;
    const BoardCodes& codes_;
    Web& web_;
    Receiver receiver_;
    /// Board A is downloaded every half minute, always from here.
    std::string downloadURL_;
    /// The entries of the last download, room for the next one's.
    std::vector<Highscore> entries_;
};

}  // namespace tapmoor
