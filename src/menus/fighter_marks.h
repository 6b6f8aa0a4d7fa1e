// Shows each fighter as locked or owned in the fighter lists.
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
        const Sprite& unlocked;
    };

    const Roster& roster_;
    EnumArray<Fighter, Marks> marks_;
    /// It leads to the cases, since coins can't buy her.
    Image& buyWistra_;
};

}  // namespace tapmoor
