// Shows each fighter as locked, owned or chosen, in the lists and on the two choice screens of a duel.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

class FighterMarks {
public:
    FighterMarks(const clickBox& box, const References& scene);

    void update();

private:
    struct Marks {
        Image& listEntry;
        Image& mainChoice;
        Image& supportChoice;
        const Sprite& unlocked;
        const Sprite& chosen;
    };

    const Roster& roster_;
    const Team& team_;
    EnumArray<Fighter, Marks> marks_;
    /// It leads to the cases, since coins can't buy her.
    Image& buyWistra_;
};

}  // namespace tapmoor
