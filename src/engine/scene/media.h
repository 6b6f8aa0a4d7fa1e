// The scene's audio sources and video players.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/audio_output.h"
#include "engine/scene/node.h"
#include "platform/effects.h"
#include "platform/widgets.h"

namespace tapmoor {

struct SoundFile : AudioClip {
    std::filesystem::path file;
};

/// Where sounds go, and who is told the reference name of each source or clip as it is played.
struct Speakers {
    AudioOutput& output;
    std::function<void(std::string_view)> heard;
};

class SoundSource : public AudioSource {
public:
    SoundSource(SceneObject& object, const Speakers& speakers, int number, std::string reference, bool loops);

    float volume() const override { return volume_; }
    void setVolume(float volume) override;
    void setClip(const AudioClip& clip) override { clip_ = &clip; }
    void play() override;
    void playOnce(const AudioClip& clip) override { sound(clip, clip.name, false); }

private:
    void sound(const AudioClip& clip, std::string_view name, bool loop);

    const Speakers& speakers_;
    int number_;
    std::string reference_;
    bool loops_;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
};

/// A video clip is a small scene of its own, whose animators start when it comes into view.
struct CutScene : VideoClip {
    Node* root = nullptr;
};

class Projector : public VideoPlayer {
public:
    using VideoPlayer::VideoPlayer;

    void aimAt(const RawImage& target) { target_ = &nodeOf(target); }
    /// Keeps the clip hung inside the raw image for as long as the player is enabled.
    void update();

private:
    Node* target_ = nullptr;
    Node* showing_ = nullptr;
};

}  // namespace tapmoor
