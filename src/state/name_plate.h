// The start screen's profile button, which repeats the avatar and the nickname of the profile.
#pragma once

#include "platform/references.h"

namespace tapmoor {

class NamePlate {
public:
    explicit NamePlate(const References& scene)
        : avatarImage_(scene.image("avatarImage")),
          usernameTEXT_(scene.label("usernameTEXT")),
          avatar_(scene.image("startAvatar")),
          nickname_(scene.label("startNickname")) {}

    void update() {
        if (const Sprite* chosen = avatarImage_.sprite()) avatar_.setSprite(*chosen);
        nickname_.setText(usernameTEXT_.text());
        nickname_.setColor(usernameTEXT_.color());
    }

private:
    const Image& avatarImage_;
    const Label& usernameTEXT_;
    Image& avatar_;
    Label& nickname_;
};

}  // namespace tapmoor
