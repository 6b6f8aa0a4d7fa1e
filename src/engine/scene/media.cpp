/*
 * Passes the volume and play calls of a source on to the audio output under its number, and shows
 * a video by hanging its scene under the target.
 */
#include "engine/scene/media.h"

namespace tapmoor {

SoundSource::SoundSource(SceneObject& object, const Speakers& speakers, int number, std::string reference, bool loops)
    : AudioSource(object), speakers_(speakers), number_(number), reference_(std::move(reference)), loops_(loops) {}

void SoundSource::setVolume(float volume) {
    if (volume == volume_) return;
    volume_ = volume;
    speakers_.output.setVolume(number_, volume);
}

void SoundSource::play() {
    if (clip_ != nullptr) sound(*clip_, reference_, loops_);
}

// The clip must be a SoundFile, as the cast isn't checked.
void SoundSource::sound(const AudioClip& clip, std::string_view name, bool loop) {
    if (speakers_.heard) speakers_.heard(name);
    speakers_.output.play(number_, static_cast<const SoundFile&>(clip).file, volume_, loop);
}

// aimAt has to come first, as a null target_ would leave the clip out of the scene.
void Projector::update() {
    Node* wanted = enabled() && clip() != nullptr ? static_cast<const CutScene*>(clip())->root : nullptr;
    if (wanted == showing_) return;
    if (showing_ != nullptr) showing_->moveUnder(nullptr);
    if (wanted != nullptr) wanted->moveUnder(target_);
    showing_ = wanted;
}

}  // namespace tapmoor
