// The six fighter lists: their tabs, and the three pages of the first.
#pragma once

#include <array>
#include <vector>

#include "model/language.h"
#include "platform/handlers.h"

namespace tapmoor {

class FighterLists {
public:
    FighterLists(const LanguageChoice& language, const References& scene, const Handlers& handlers);

    void updateTabLabels();

private:
    /// One tab, as it stands on each list.
    struct TabLabel {
        Pictures pictures;
        std::vector<Image*> images;
    };

    void addTabs(const References& scene, const Handlers& handlers);

    const LanguageChoice& language_;
    std::array<Panel*, 6> lists_;
    std::array<TabLabel, 4> tabLabels_;
};

}  // namespace tapmoor
