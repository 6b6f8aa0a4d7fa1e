// The widgets that play something: animation, particles, sound and video.
#pragma once

#include <string_view>

#include "platform/assets.h"
#include "platform/scene_object.h"

namespace tapmoor {

/// Plays one of its named states at a time.
class Animator : public Widget {
public:
    using Widget::Widget;

    /// Does nothing while that state is running or holding, so it may be called every frame.
    virtual void play(std::string_view state) = 0;
    /// Plays the state from its beginning, whatever is running.
    virtual void replay(std::string_view state) = 0;
    /// Ends a looping state. A state that has an end of its own is left to reach it.
    virtual void stop() = 0;
    /// The state that is running or holding; empty at rest.
    virtual std::string_view state() const = 0;
};

/// Gives off particles while it is playing and emitting. It plays afresh each time it comes into view.
class ParticleSystem : public Widget {
public:
    using Widget::Widget;

    bool emitting() const { return emitting_; }
    void setEmitting(bool emitting) { emitting_ = emitting; }

    virtual void play() = 0;
    /// The particles already in the air live out their time.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

private:
    bool emitting_ = true;
};

class AudioSource : public Widget {
public:
    using Widget::Widget;

    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setClip(const AudioClip& clip) = 0;
    /// Plays the source's own clip.
    virtual void play() = 0;
    /// Plays another clip at the source's volume.
    virtual void playOnce(const AudioClip& clip) = 0;
};

/// Plays its clip into its raw image, from the beginning, when it is enabled or given another clip.
class VideoPlayer : public Widget {
public:
    using Widget::Widget;

    const VideoClip* clip() const { return clip_; }
    void setClip(const VideoClip& clip) { clip_ = &clip; }

private:
    const VideoClip* clip_ = nullptr;
};

}  // namespace tapmoor
