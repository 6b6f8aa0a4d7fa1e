// The sound device. Without one the game is silent.
#pragma once

#include <memory>

#include "engine/audio_output.h"

namespace tapmoor {

/// A looping sound is the music: it is streamed, and replaces the music before it.
class Mixer : public AudioOutput {
public:
    Mixer();
    ~Mixer() override;

    void play(int source, const std::filesystem::path& file, float volume, bool loop) override;
    void setVolume(int source, float volume) override;
    void stopAll() override;

private:
    class Device;

    /// Opened for the first sound.
    std::unique_ptr<Device> device_;
    bool triedDevice_ = false;
};

}  // namespace tapmoor
