// What is saved of the country ranking. The country's name and code are the texts of its two labels.
#pragma once

namespace tapmoor {

struct Localization {
    /// 1 once the player's country has been detected.
    int checkDetect = 0;
};

}  // namespace tapmoor
