// How game code gets hold of the scene's widgets and assets: by name, once, when it is constructed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/effects.h"
#include "platform/widgets.h"

namespace tapmoor {

/// The scene and the code don't fit together. It stops the start; the message names the file, line and name.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The loaded scene, as the engine offers it.
class Scene {
public:
    /// What a reference name points at: an object and, unless it is a bare group, one of its widgets.
    struct Target {
        SceneObject* object = nullptr;
        Widget* widget = nullptr;
    };

    virtual ~Scene() = default;
    virtual Target findReference(std::string_view name) const = 0;
    virtual const Asset* findAsset(std::string_view name) const = 0;
    virtual SceneObject* findObject(std::string_view name) const = 0;
    /// Chooses the version of the captions that are written in the scene itself: "en", "pl" or "ru".
    virtual void setCaptionLanguage(std::string_view code) = 0;
};

/// A name, with the place in the code that asks for it.
struct Wanted {
    template <std::convertible_to<std::string_view> Text>
    // NOLINTNEXTLINE(google-explicit-constructor): the conversion is what records the caller's place
    Wanted(const Text& text, const char* inFile = __builtin_FILE(), int atLine = __builtin_LINE())
        : name(text), file(inFile), line(atLine) {}

    std::string_view name;
    const char* file;
    int line;
};

/// The references of one component: `slider("taskSlider")` finds "clickBox.taskSlider". A name with a dot in it is
/// taken whole, so `panel("CanvasManager.CanvasShop")` works from any component. A miss throws SceneError.
class References {
public:
    References(Scene& scene, std::string component) : scene_(scene), component_(std::move(component)) {}

    References of(std::string component) const { return {scene_, std::move(component)}; }
    Scene& scene() const { return scene_; }

    // A reference to any widget of an object also finds the object's other widgets.
    Panel& panel(Wanted wanted) const;
    Image& image(Wanted wanted) const;
    RawImage& rawImage(Wanted wanted) const;
    Label& label(Wanted wanted) const;
    Button& button(Wanted wanted) const;
    Slider& slider(Wanted wanted) const;
    TextInput& input(Wanted wanted) const;
    Animator& animator(Wanted wanted) const;
    ParticleSystem& particles(Wanted wanted) const;
    AudioSource& audio(Wanted wanted) const;
    VideoPlayer& video(Wanted wanted) const;
    SceneObject& object(Wanted wanted) const;

    const Sprite& sprite(Wanted wanted) const;
    const Font& font(Wanted wanted) const;
    const AudioClip& audioClip(Wanted wanted) const;
    const VideoClip& videoClip(Wanted wanted) const;

    /// An object by its own name, such as "naklejka2", not by a reference.
    SceneObject& objectNamed(Wanted wanted) const;

private:
    template <class Kind>
    Kind& widget(const Wanted& wanted, std::string_view kind) const;
    template <class Kind>
    const Kind& asset(const Wanted& wanted, std::string_view kind) const;

    Scene& scene_;
    std::string component_;
};

/// "component.name", unless the name has a component already.
std::string qualified(std::string_view component, std::string_view name);

}  // namespace tapmoor
