/*
 * Talks to the leaderboard service in plain GET requests, uploads and deletions included, and
 * turns its line-based replies into entries. A download parses into a list that is reused each
 * time, then hands the receiver a view of the entries just read. An upload that succeeds starts
 * such a download, so new scores reach the receiver the same way.
 */
#include "online/highscores.h"

#include <fmt/core.h>

#include <utility>

#include "model/enum_array.h"
#include "platform/log.h"
#include "platform/numbers.h"

namespace tapmoor {
namespace {

/// Takes the text up to the separator, or to its end, off the front.
std::string_view takeUntil(std::string_view& text, char separator) {
    const std::string_view piece = text.substr(0, text.find(separator));
    // With no separator left, the piece is the whole text and one more would run past its end; the
    // minimum then empties the text. "Ana|120|x" gives "Ana" and leaves "120|x".
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\v\f";
    // On blank text the search returns npos; the minimum turns that into an empty view, and in the
    // next line npos + 1 wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

std::optional<std::vector<Highscore>> FormatHighscores(std::string_view textStream) {
    std::vector<Highscore> highscoresList;
    if (!FormatHighscores(textStream, highscoresList)) return std::nullopt;
    return highscoresList;
}

std::optional<std::size_t> FormatHighscores(std::string_view textStream, std::vector<Highscore>& into) {
    std::size_t count = 0;
    while (!textStream.empty()) {
        std::string_view line = takeUntil(textStream, '\n');
        if (line.empty()) continue;
        const std::string_view username = takeUntil(line, '|');
        const auto score = parseInteger(trimmed(takeUntil(line, '|')));
        if (!score || !std::in_range<int>(*score)) return std::nullopt;
        Highscore& entry = count < into.size() ? into[count] : into.emplace_back();
        ++count;
        entry.username.assign(username);
        entry.score = static_cast<int>(*score);
    }
    return count;
}

// sends() runs while downloadURL_ is built, so webURL_ must stay declared before it.
Highscores::Highscores(Board board, const Settings& settings, Web& web, Receiver receiver)
    : board_(board),
      webURL_(settings.webURL),
      codes_(settings.boards.at(indexOf(board))),
      web_(web),
      receiver_(std::move(receiver)),
      downloadURL_(sends(codes_.publicCode) ? fmt::format("{}{}/pipe/", webURL_, codes_.publicCode) : "") {}

void Highscores::AddNewHighscore(std::string_view username, int score) {
    if (!sends(codes_.privateCode)) return;
    const std::string path = fmt::format("/add/{}/{}", escapePathSegment(username), score);
    request(codes_.privateCode, path, [this](const WebReply& reply) {
        if (!reply.ok()) return;
        if (board_ == Board::C) logDebug("Upload Successful");
        DownloadHighscores();
    });
}

void Highscores::DownloadHighscores() {
    if (downloadURL_.empty()) return;
    web_.get(downloadURL_, [this](const WebReply& reply) {
        if (!reply.ok()) return;
        // Past the count the list may still hold entries of a longer earlier reply, so only the
        // first ones go out. The view lasts until the next download overwrites it.
        if (const auto count = FormatHighscores(reply.body, entries_)) receiver_(std::span(entries_).first(*count));
    });
}

void Highscores::deleteHighscore(std::string_view username) {
    if (!sends(codes_.privateCode)) return;
    // No download follows, so the name stays on show until the next one.
    request(codes_.privateCode, "/delete/" + escapePathSegment(username), {});
}

bool Highscores::sends(const std::string& code) const {
    return !webURL_.empty() && !code.empty();
}

void Highscores::request(const std::string& code, std::string_view path, Web::ReplyHandler done) {
    if (sends(code)) web_.get(fmt::format("{}{}{}", webURL_, code, path), std::move(done));
}

}  // namespace tapmoor
