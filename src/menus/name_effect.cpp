/*
 * Draws the player's name in plain white or in a running cycle of colours. The two buttons only
 * write the choice into the shared cosmetics, and update reads it back each frame to place the
 * marker and colour the name.
 */
#include "menus/name_effect.h"

#include "platform/compat.h"

namespace tapmoor {
namespace {

constexpr float kMarkerX = 168.8F;

struct Band {
    float until;
    Color color;
};

// Searched from the front for the first limit above the clock, so the limits must rise. At 0.25 s
// the first two bands are passed and the third gives the colour.
constexpr std::array kRainbow{
    Band{0.1F, {1, 0, 0.05F, 1}}, Band{0.2F, {0.97F, 0, 1, 1}}, Band{0.3F, {0.05F, 0, 1, 1}},
    Band{0.4F, {0, 0.98F, 1, 1}}, Band{0.5F, {0, 1, 0.05F, 1}}, Band{0.6F, {1, 0.96F, 0, 1}},
    Band{0.7F, {1, 0.04F, 0, 1}},
};

}  // namespace

NameEffect::NameEffect(clickBox& box, const References& scene, const Handlers& handlers)
    : cosmetics_(box.cosmetics),
      experience_(box.experience),
      usernameTEXT_(scene.label("usernameTEXT")),
      nickType1_(scene.object("nickType1")),
      nickType2_(scene.object("nickType2")),
      nickTypeAnimator_(scene.object("nickTypeAnimator")),
      rainbowLock_(scene.image("rainbowLock")) {
    handlers.add("rainbowSelect", [this] {
        if (cosmetics_.rainbowNameAvailable) cosmetics_.rainbowName = 1;
    });
    handlers.add("noEffectSelect", [this] { cosmetics_.rainbowName = 0; });
}

void NameEffect::update(float dt) {
    if (experience_.vipPass == 1 && experience_.level >= 1) cosmetics_.rainbowNameAvailable = true;
    rainbowLock_.setEnabled(!cosmetics_.rainbowNameAvailable && cosmetics_.rainbowName != 1);

    if (cosmetics_.rainbowName == 1) {
        markChoice(nickType1_);
        cycleColours(dt);
    } else {
        markChoice(nickType2_);
        usernameTEXT_.setColor(kWhite);
    }
}

void NameEffect::markChoice(const SceneObject& entry) {
    nickTypeAnimator_.setPosition({kMarkerX, entry.position().y, 0});
}

void NameEffect::cycleColours(float dt) {
    rainbowFloat_ += dt;
    const auto* band =
        compat::ranges::find_if(kRainbow, [this](const Band& next) { return rainbowFloat_ < next.until; });
    if (band == kRainbow.end()) {
        // The frame that reaches 0.7 s only restarts the clock; the name keeps its last colour
        // until the next frame.
        rainbowFloat_ = 0;
    } else {
        usernameTEXT_.setColor(band->color);
    }
}

}  // namespace tapmoor
