// What a tap is worth at the present upgrade levels, and the labels that show it and the coins.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

/// The coins of one tap, before the streak bonus.
double coinsPerTap(const clickBox& box);

class TapValue {
public:
    TapValue(clickBox& box, const References& scene);

    void update();

private:
    void followLevels();
    void showAmounts();

    clickBox& box_;
    Label& textCoins_;
    Label& perclickText_;
    Label& textCoinsINUpgrades_;
    Label& perClickInUpgrades_;
};

}  // namespace tapmoor
