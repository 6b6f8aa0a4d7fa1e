// Where the scene's audio sources send their sound.
#pragma once

#include <filesystem>

namespace tapmoor {

/// A source is known by its number, and may have several sounds playing at once. Volumes are 0 to 1.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(int source, const std::filesystem::path& file, float volume, bool loop) = 0;
    /// Applies to what the source is playing now.
    virtual void setVolume(int source, float volume) = 0;
    virtual void stopAll() = 0;
};

}  // namespace tapmoor
