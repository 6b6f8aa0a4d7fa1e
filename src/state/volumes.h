// The music, and the two sliders of the settings that make it and the effects louder or softer.
#pragma once

#include <vector>

#include "platform/references.h"

namespace tapmoor {

class Volumes {
public:
    explicit Volumes(const References& scene);

    /// Starts the music.
    void start();
    void update();

private:
    /// A slider, its percentage and the sources that it governs.
    struct Fader {
        const Slider& slider;
        Label& percentage;
        std::vector<AudioSource*> sources;
    };

    AudioSource& backgroundMusic_;
    Fader music_;
    Fader effects_;
};

}  // namespace tapmoor
