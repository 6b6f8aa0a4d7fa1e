// What is settled about the player at each start, once the save is loaded.
#pragma once

#include "model/click_box.h"
#include "platform/random.h"

namespace tapmoor {

class GameStart {
public:
    GameStart(clickBox& box, Random& random, const References& scene);

    void start();

private:
    void drawTagDigits();
    void markBasicLooks();
    void randomLetter();

    clickBox& box_;
    Random& random_;
    const TextInput& nicknameInput2_;
    Label& rankingNickname_;
};

}  // namespace tapmoor
