/*
 * Turns a name written in game code into a reference to a widget, object or asset of the scene.
 * The typed accessors hand their kind, and a word for it, to one of two templates, which complete
 * the name with the component, ask the scene and check the dynamic type of the answer. A failed
 * lookup ends in missing(), so a caller gets either a reference of the right type or a SceneError,
 * never a null to test.
 */
#include "platform/references.h"

#include <fmt/core.h>

namespace tapmoor {
namespace {

[[noreturn]] void missing(const Wanted& wanted, std::string_view kind, std::string_view name) {
    const std::string_view path = wanted.file;
    // A path with no slash stays whole: rfind() then gives npos, and npos + 1 wraps round to 0.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    throw SceneError(fmt::format("{}:{}: the scene has no {} \"{}\"", file, wanted.line, kind, name));
}

}  // namespace

std::string qualified(std::string_view component, std::string_view name) {
    return name.find('.') == std::string_view::npos ? fmt::format("{}.{}", component, name) : std::string(name);
}

// The widget that the name points at is taken if it is of the right kind; otherwise the first
// widget of that kind on the same object serves.
template <class Kind>
Kind& References::widget(const Wanted& wanted, std::string_view kind) const {
    const std::string name = qualified(component_, wanted.name);
    const Scene::Target target = scene_.findReference(name);
    // A bare group has no widget. The cast of null gives null, and the search of the object below
    // takes over.
    Kind* found = dynamic_cast<Kind*>(target.widget);
    if (found == nullptr && target.object != nullptr) found = target.object->find<Kind>();
    if (found == nullptr) missing(wanted, kind, name);
    return *found;
}

template <class Kind>
const Kind& References::asset(const Wanted& wanted, std::string_view kind) const {
    const std::string name = qualified(component_, wanted.name);
    // There is no second search here: an asset of another type counts as missing.
    const auto* found = dynamic_cast<const Kind*>(scene_.findAsset(name));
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

// Takes the object whichever of its widgets the name points at, so no kind is checked.
SceneObject& References::object(Wanted wanted) const {
    const std::string name = qualified(component_, wanted.name);
    SceneObject* found = scene_.findReference(name).object;
    if (found == nullptr) missing(wanted, "object", name);
    return *found;
}

// The component is not put before this name, and the message quotes it just as the caller wrote
// it.
SceneObject& References::objectNamed(Wanted wanted) const {
    SceneObject* found = scene_.findObject(wanted.name);
    if (found == nullptr) missing(wanted, "object named", wanted.name);
    return *found;
}

}  // namespace tapmoor
