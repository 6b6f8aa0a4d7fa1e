// The ranking screen's labels that need no service: the player's two scores and the headings of the country totals.
#pragma once

#include "model/click_box.h"
#include "platform/references.h"

namespace tapmoor {

class RankingLabels {
public:
    RankingLabels(const clickBox& box, const References& scene);

    void update();

private:
    const clickBox& box_;
    Label& yourScoreADs_;
    Label& yourScoreAllClicks_;
    Label& otherText_;
    Label& clicksByCountry_;
};

}  // namespace tapmoor
