// The engine's side of labels, buttons, sliders and text inputs: how they look and how they answer the player.
#pragma once

#include <functional>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "platform/effects.h"
#include "platform/widgets.h"

namespace tapmoor {

/// The handlers bound to a control, in order.
struct Bindings {
    struct Binding {
        std::string name;
        const std::function<void()>* handler = nullptr;
        /// For the error if no feature registers the name.
        std::string place;
    };
    std::vector<Binding> list;

    void call() const;
};

class StyledLabel : public Label {
public:
    StyledLabel(SceneObject& object, const TextStyle& style);

    TextStyle style() const;

private:
    TextStyle style_;
};

class BoundButton : public Button, public Motion {
public:
    using Button::Button;

    /// The sound and the press effects, which answer the finger as it comes down.
    void answer();
    /// Switches and handlers, as the finger lifts; the sound and effects too unless they answered the touch-down.
    void click(bool answered);

    void wentOutOfView() override { nodeOf(*this).sunk = 1; }
    void tickInView(float dt) override;

    Bindings bindings;
    AudioSource* sound = nullptr;
    std::vector<std::function<void()>> switches;
    std::vector<Motion*> listeners;
    float sink = 1;
    int fingers = 0;
};

class BarSlider : public Slider, public Motion {
public:
    using Slider::Slider;

    /// How full it is drawn, 0 to 1.
    float drawnShare() const { return gliding_ ? drawn_ : share(); }
    /// How far the knob's centre travels.
    float travel() const { return object().size().x - knobSize; }
    /// `x` is counted from the slider's centre.
    void slideTo(float x) { setValue((x / travel() + 0.5F) * maximum()); }

    void cameIntoView() override;
    void wentOutOfView() override { gliding_ = false; }
    void tickInView(float dt) override;

    const LayeredSprite* track = nullptr;
    const LayeredSprite* fill = nullptr;
    const LayeredSprite* knob = nullptr;
    float inset = 0;
    float knobSize = 0;
    bool glides = false;
    /// How long a gliding bar waits before it starts to drop.
    float dropDelay = 0;

private:
    float share() const { return value() < maximum() ? value() / maximum() : static_cast<float>(maximum() > 0); }

    float drawn_ = 0;
    float waited_ = 0;
    bool gliding_ = false;
};

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

class TextField : public TextInput, public Motion {
public:
    /// `focus` is the scene's record of which field has the keyboard.
    TextField(SceneObject& object, TextField*& focus) : TextInput(object), focus_(focus) {}

    void takeFocus();
    bool focused() const { return focus_ == this; }
    bool caretLit() const;
    /// The caret's place in the text, in bytes.
    std::size_t caretOffset() const;

    /// Typed or pasted. Control characters, and what goes beyond the greatest length, are dropped.
    void insert(std::string_view typed);
    void press(EditKey key);

    void cameIntoView() override;
    void wentOutOfView() override;
    void tickInView(float dt) override;

    const LayeredSprite* field = nullptr;
    TextStyle style;
    Caption placeholder;
    Bindings onSubmit;
    std::size_t maxLength = 0;
    bool focusesOnShow = false;

private:
    void erase(std::size_t character);

    TextField*& focus_;
    /// In characters; it may lie beyond a text that code has shortened.
    std::size_t caret_ = 0;
    float blink_ = 0;
};

/// The share of the way left that something settling at `rate` covers in one frame.
float settling(float rate, float dt);

}  // namespace tapmoor
