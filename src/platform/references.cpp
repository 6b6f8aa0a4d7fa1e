#include "platform/references.h"

#include <fmt/core.h>
#include <cstdio>
#include <cstdlib>

namespace tapmoor {
namespace {

[[noreturn]] void missing(const Wanted& wanted, std::string_view kind, std::string_view name) {
    const std::string_view path = wanted.file;
    const std::string_view file = path.substr(path.rfind('/') + 1);
    throw SceneError(fmt::format("{}:{}: the scene has no {} \"{}\"", file, wanted.line, kind, name));
}

// DRAFT-BEGIN
bool drafting(std::string_view kind, std::string_view name) {
    const char* draft = std::getenv("TAPMOOR_DRAFT");
    if (draft != nullptr && draft[0] == 'v') fmt::print(stderr, "draft: no {} {}\n", kind, name);
    return draft != nullptr;
}
struct DraftAnimator : Animator {
    using Animator::Animator;
    void play(std::string_view) override {}
    void replay(std::string_view) override {}
    void stop() override {}
    std::string_view state() const override { return {}; }
};
struct DraftParticles : ParticleSystem {
    using ParticleSystem::ParticleSystem;
    void play() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
};
struct DraftAudio : AudioSource {
    using AudioSource::AudioSource;
    float volume() const override { return 0; }
    void setVolume(float) override {}
    void setClip(const AudioClip&) override {}
    void play() override {}
    void playOnce(const AudioClip&) override {}
};
SceneObject& draftObject() {
    static std::vector<std::unique_ptr<SceneObject>> objects;
    SceneObject& o = *objects.emplace_back(std::make_unique<SceneObject>("", nullptr));
    o.add<Button>(o.add<Image>());
    o.add<Panel>().hide();
    o.add<RawImage>();
    o.add<Label>();
    o.add<Slider>();
    o.add<TextInput>();
    o.add<DraftAnimator>();
    o.add<DraftParticles>();
    o.add<DraftAudio>();
    o.add<VideoPlayer>();
    return o;
}
// DRAFT-END

}  // namespace

std::string qualified(std::string_view component, std::string_view name) {
    return name.find('.') == std::string_view::npos ? fmt::format("{}.{}", component, name) : std::string(name);
}

template <class Kind>
Kind& References::widget(const Wanted& wanted, std::string_view kind) const {
    const std::string name = qualified(component_, wanted.name);
    const Scene::Target target = scene_.findReference(name);
    Kind* found = dynamic_cast<Kind*>(target.widget);
    if (found == nullptr && target.object != nullptr) found = target.object->find<Kind>();
    if (target.object == nullptr && drafting(kind, name)) return *draftObject().find<Kind>();  // DRAFT
    if (found == nullptr) missing(wanted, kind, name);
    return *found;
}

template <class Kind>
const Kind& References::asset(const Wanted& wanted, std::string_view kind) const {
    const std::string name = qualified(component_, wanted.name);
    const auto* found = dynamic_cast<const Kind*>(scene_.findAsset(name));
    if (static const Kind none; found == nullptr && drafting(kind, name)) return none;  // DRAFT
    if (found == nullptr) missing(wanted, kind, name);
    return *found;
}

Panel& References::panel(Wanted wanted) const {
    return widget<Panel>(wanted, "panel");
}
Image& References::image(Wanted wanted) const {
    return widget<Image>(wanted, "image");
}
RawImage& References::rawImage(Wanted wanted) const {
    return widget<RawImage>(wanted, "raw image");
}
Label& References::label(Wanted wanted) const {
    return widget<Label>(wanted, "label");
}
Button& References::button(Wanted wanted) const {
    return widget<Button>(wanted, "button");
}
Slider& References::slider(Wanted wanted) const {
    return widget<Slider>(wanted, "slider");
}
TextInput& References::input(Wanted wanted) const {
    return widget<TextInput>(wanted, "text input");
}
Animator& References::animator(Wanted wanted) const {
    return widget<Animator>(wanted, "animator");
}
ParticleSystem& References::particles(Wanted wanted) const {
    return widget<ParticleSystem>(wanted, "particle system");
}
AudioSource& References::audio(Wanted wanted) const {
    return widget<AudioSource>(wanted, "audio source");
}
VideoPlayer& References::video(Wanted wanted) const {
    return widget<VideoPlayer>(wanted, "video player");
}

const Sprite& References::sprite(Wanted wanted) const {
    return asset<Sprite>(wanted, "sprite");
}
const Font& References::font(Wanted wanted) const {
    return asset<Font>(wanted, "font");
}
const AudioClip& References::audioClip(Wanted wanted) const {
    return asset<AudioClip>(wanted, "audio clip");
}
const VideoClip& References::videoClip(Wanted wanted) const {
    return asset<VideoClip>(wanted, "video clip");
}

SceneObject& References::object(Wanted wanted) const {
    const std::string name = qualified(component_, wanted.name);
    SceneObject* found = scene_.findReference(name).object;
    if (found == nullptr && drafting("object", name)) return draftObject();  // DRAFT
    if (found == nullptr) missing(wanted, "object", name);
    return *found;
}

SceneObject& References::objectNamed(Wanted wanted) const {
    SceneObject* found = scene_.findObject(wanted.name);
    if (found == nullptr && drafting("object named", wanted.name)) return draftObject();  // DRAFT
    if (found == nullptr) missing(wanted, "object named", wanted.name);
    return *found;
}

}  // namespace tapmoor
