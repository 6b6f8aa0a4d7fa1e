/*
 * start sends both scores under the tag made from the player's identity and sets a timer going.
 * Once update has counted ten seconds, the scores go out again, this time under whatever text the
 * nickname label then shows.
 */
#include "online/score_uploads.h"

namespace tapmoor {
namespace {

constexpr float kSecondUploadSeconds = 10;

}  // namespace

ScoreUploads::ScoreUploads(const clickBox& box, const References& scene, DisplayHighscores& boards)
    : box_(box),
      rankingNickname_(scene.label("rankingNickname")),
      adverts_(boards.board(Board::A)),
      taps_(boards.board(Board::B)) {}

void ScoreUploads::start() {
    upload(rankingTag(box_.identity));
    rankingTimer_.start();
}

void ScoreUploads::update(float dt) {
    if (rankingTimer_.expires(dt, kSecondUploadSeconds)) upload(rankingNickname_.text());
}

void ScoreUploads::deleteEntries() {
    // One tag serves both deletions, so the two boards lose the same player's entry.
    const std::string tag = rankingTag(box_.identity);
    taps_.deleteHighscore(tag);
    adverts_.deleteHighscore(tag);
}

// The counts are read at the call, so the second upload carries those of that moment.
void ScoreUploads::upload(std::string_view tag) {
    adverts_.AddNewHighscore(tag, box_.adverts.adWatched);
    taps_.AddNewHighscore(tag, box_.statistics.allClicks);
}

}  // namespace tapmoor
