/*
 * Rewrites four labels of the ranking screen at each update(): two scores as plain numbers, and
 * two captions in the language of the click box. Nothing is remembered between calls, so a changed
 * score or language shows with the next one.
 */
#include "online/ranking_labels.h"

namespace tapmoor {
namespace {

constexpr Text kOthers{"Others:", "Pozostali: ", "другие"};
constexpr Text kClicksByCountry{"Clicks by country", "Klikniecia wedlug kraju", "клики по странам"};

}  // namespace

RankingLabels::RankingLabels(const clickBox& box, const References& scene)
    : box_(box),
      yourScoreADs_(scene.label("yourScoreADs")),
      yourScoreAllClicks_(scene.label("yourScoreAllClicks")),
      otherText_(scene.label("otherText")),
      clicksByCountry_(scene.label("clicksByCountry")) {}

void RankingLabels::update() {
    yourScoreADs_.print(box_.adverts.adWatched);
    yourScoreAllClicks_.print(box_.statistics.allClicks);
    showText(otherText_, kOthers, box_.language);
    showText(clicksByCountry_, kClicksByCountry, box_.language);
}

}  // namespace tapmoor
