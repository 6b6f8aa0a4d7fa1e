// The sound device. Without one the game is silent.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/audio_output.h"

namespace tapmoor {

/// A looping sound is the music: it is streamed, and replaces the music before it.
class Mixer : public AudioOutput {
public:
    /// Decoded, every sound of the game would take some 4 MB. Beyond this, those played the longest ago are let go,
    /// once they have finished sounding, and are decoded again when they next play.
    static constexpr std::size_t kKeptSoundBytes = 1 << 20;

    Mixer();
    ~Mixer() override;

    /// Opens the device, which can take longer than drawing the first frame. Until then only the music is remembered.
    void switchOn();

    void play(int source, const std::filesystem::path& file, float volume, bool loop) override;
    void setVolume(int source, float volume) override;
    void stopAll() override;

    /// What the decoded sounds take.
    std::size_t soundBytes() const;

private:
    class Device;

    struct Music {
        int source;
        std::filesystem::path file;
        float volume;
    };

    std::unique_ptr<Device> device_;
    std::optional<Music> waiting_;
};

}  // namespace tapmoor
