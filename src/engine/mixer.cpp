/*
 * Plays one looping piece of music and up to 24 overlapping sounds through SDL_mixer, and stays
 * silent while no device is open. Mixer forwards its calls to the Device that switchOn() makes;
 * until then play() keeps just the latest looping request in waiting_, which switchOn() then
 * starts. The Device remembers which source last used each channel and the music, so that
 * setVolume() can find them again. Decoded sounds stay in sounds_ between plays, and starting a
 * sound ends with trimming them to the budget.
 */
#include "engine/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "platform/log.h"

namespace tapmoor {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
/// About 23 ms: a tap must sound at once.
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 24;
constexpr int kAnyChannel = -1;
constexpr int kForEver = -1;

int mixerVolume(float volume) {
    // Negative volumes and NaN fail the comparison and give 0, and what is above 1 is capped. With
    // SDL_mixer's maximum of 128, 0.5 becomes 64 and 1.5 becomes 128.
    return volume > 0 ? static_cast<int>(std::lround(std::min(volume, 1.0F) * MIX_MAX_VOLUME)) : 0;
}

void reportUnplayable(const std::filesystem::path& file) {
    logError(fmt::format("cannot play {}: {}", file.string(), Mix_GetError()));
}

}  // namespace

class Mixer::Device {
public:
    static std::unique_ptr<Device> open() {
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0) {
            Mix_AllocateChannels(kChannels);
            return std::make_unique<Device>();
        }
        logWarning(fmt::format("playing without sound: {}", SDL_GetError()));
        // Given back only if its start succeeded, since SDL counts the starts and stops of a
        // subsystem in pairs.
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    ~Device() {
        // Playback ends before the chunks are freed, and both music and chunks are freed before
        // the device closes.
        stopAll();
        for (const auto& [file, sound] : sounds_) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(int source, const std::filesystem::path& file, int volume) {
        // The old music goes first, so a file that fails to load leaves silence and no music
        // source.
        stopMusic();
        music_ = Mix_LoadMUS(file.c_str());
        if (music_ == nullptr) return reportUnplayable(file);
        musicSource_ = source;
        Mix_VolumeMusic(volume);
        Mix_PlayMusic(music_, kForEver);
    }

    void playSound(int source, const std::filesystem::path& file, int volume) {
        Sound& sound = sounds_[file.native()];
        if (sound.chunk == nullptr && sound.playable) {
            sound.chunk = Mix_LoadWAV(file.c_str());
            sound.playable = sound.chunk != nullptr;
            if (!sound.playable) reportUnplayable(file);
            if (sound.chunk != nullptr) soundBytes_ += sound.chunk->alen;
        }
        if (sound.chunk == nullptr) return;
        sound.lastPlayed = ++plays_;
        // With every channel busy, the oldest sound gives way.
        int channel = Mix_GroupAvailable(kAnyChannel);
        // A channel may fall free between the two calls; if then none is playing,
        // Mix_GroupOldest() gives -1 and channel 0 is taken.
        if (channel < 0) channel = std::max(Mix_GroupOldest(kAnyChannel), 0);
        channelSources_.at(static_cast<std::size_t>(channel)) = source;
        Mix_Volume(channel, volume);
        Mix_PlayChannel(channel, sound.chunk, 0);
        // Comes after the start, so that the new sound counts as sounding and is spared.
        keepFewSounds();
    }

    std::size_t soundBytes() const { return soundBytes_; }

    void setVolume(int source, int volume) {
        if (musicSource_ == source) Mix_VolumeMusic(volume);
        for (std::size_t channel = 0; channel < channelSources_.size(); ++channel) {
            if (channelSources_[channel] == source) Mix_Volume(static_cast<int>(channel), volume);
        }
    }

    void stopAll() {
        Mix_HaltChannel(kAnyChannel);
        stopMusic();
    }

private:
    struct Sound {
        /// Null until decoded, or once let go.
        Mix_Chunk* chunk = nullptr;
        bool playable = true;
        std::uint64_t lastPlayed = 0;
    };

    bool sounding(const Mix_Chunk* chunk) const {
        for (int channel = 0; channel < kChannels; ++channel) {
            // Mix_GetChunk() still gives a channel's last chunk after it has ended, hence the
            // check that the channel is playing.
            if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return true;
        }
        return false;
    }

    /// Lets go of the sounds played the longest ago, of those not sounding now, until the rest fit the budget.
    void keepFewSounds() {
        while (soundBytes_ > Mixer::kKeptSoundBytes) {
            Sound* oldest = nullptr;
            for (auto& [file, sound] : sounds_) {
                if (sound.chunk != nullptr && (oldest == nullptr || sound.lastPlayed < oldest->lastPlayed) &&
                    !sounding(sound.chunk)) {
                    oldest = &sound;
                }
            }
            // Everything decoded is sounding, so the total stays over the budget until a later
            // playSound() tries again.
            if (oldest == nullptr) return;
            soundBytes_ -= oldest->chunk->alen;
            // The entry stays with its playable flag set, so the next playSound() decodes the file
            // anew.
            Mix_FreeChunk(std::exchange(oldest->chunk, nullptr));
        }
    }

    void stopMusic() {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicSource_.reset();
    }

    /// Decoded when played; a file that can't be is said once and stays silent.
    std::map<std::string, Sound> sounds_;
    std::size_t soundBytes_ = 0;
    std::uint64_t plays_ = 0;
    std::array<std::optional<int>, kChannels> channelSources_;
    Mix_Music* music_ = nullptr;
    std::optional<int> musicSource_;
};

Mixer::Mixer() = default;

// Defined here, where Device is a complete type, as the unique_ptr needs to delete it.
Mixer::~Mixer() = default;

void Mixer::switchOn() {
    device_ = Device::open();
    if (device_ && waiting_) play(waiting_->source, waiting_->file, waiting_->volume, true);
}

void Mixer::play(int source, const std::filesystem::path& file, float volume, bool loop) {
    if (!device_) {
        if (loop) waiting_ = {source, file, volume};
    } else if (loop) {
        device_->playMusic(source, file, mixerVolume(volume));
    } else {
        device_->playSound(source, file, mixerVolume(volume));
    }
}

void Mixer::setVolume(int source, float volume) {
    // Kept unconverted, since switchOn() passes it through play(), which converts it.
    if (waiting_ && waiting_->source == source) waiting_->volume = volume;
    if (device_) device_->setVolume(source, mixerVolume(volume));
}

std::size_t Mixer::soundBytes() const {
    return device_ ? device_->soundBytes() : 0;
}

void Mixer::stopAll() {
    waiting_.reset();
    if (device_) device_->stopAll();
}

}  // namespace tapmoor
