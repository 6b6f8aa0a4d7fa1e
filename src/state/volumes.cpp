/*
 * Sets the loudness of the music and of the effects from two sliders. A Fader joins a slider to
 * its sources, and update passes the slider's value to each of them and prints it as a percentage.
 */
#include "state/volumes.h"

#include <array>

namespace tapmoor {
namespace {

constexpr std::array kEffectSources{
    "typeSkirmer",      "changeCaseShard", "skirmerSelect",  "shopBuy",   "skirmerHit",      "skirmerBuy",  "robotHit",
    "canvasClickAUDIO", "loseorwinaudio",  "legendaryAudio", "backAudio", "clikcchestAUDIO", "unlockAudio",
};

}  // namespace

// music_ takes its source through backgroundMusic_, so that member must stay declared before it.
Volumes::Volumes(const References& scene)
    : backgroundMusic_(scene.audio("backgroundMusic")),
      music_{scene.slider("volumeSlider"), scene.label("volumeText"), {&backgroundMusic_}},
      effects_{scene.slider("soundSlider"), scene.label("soundText"), {}} {
    for (const char* name : kEffectSources) effects_.sources.push_back(&scene.audio(name));
}

void Volumes::start() {
    // The saved volume comes first, so that muted music isn't heard for a moment.
    update();
    backgroundMusic_.play();
}

void Volumes::update() {
    for (const Fader* fader : {&music_, &effects_}) {
        const float volume = fader->slider.value();
        for (AudioSource* source : fader->sources) source->setVolume(volume);
        // A value of 0.5 prints as 50%.
        fader->percentage.print(fixed(volume * 100, 0), "%");
    }
}

}  // namespace tapmoor
