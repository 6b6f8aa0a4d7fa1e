/*
 * Moves and edits the controls that the player touches. Input calls such as click, insert and
 * press change the state at once, while tickInView brings what is drawn after it frame by frame.
 * The text fields of a scene share one focus pointer, so giving it to one field takes it from
 * another.
 */
#include "engine/scene/controls.h"

#include <cmath>

#include "platform/log.h"
#include "platform/text.h"

namespace tapmoor {
namespace {

constexpr float kSinkRate = 40;
constexpr float kGlideRate = 14;
constexpr float kBlinkSeconds = 1;

/// Lands exactly in the end, so that what is at rest is drawn without resampling.
float approach(float from, float to, float rate, float dt) {
    constexpr float kCloseEnough = 0.002F;
    const float next = std::lerp(from, to, settling(rate, dt));
    // The easing alone would only come ever nearer to its goal. The callers compare with == to see
    // that they have arrived, so the last step must be exact.
    return std::abs(next - to) < kCloseEnough ? to : next;
}

}  // namespace

// The result doesn't depend on the frame rate: two frames of dt/2 cover as much as one of dt. At
// rate 14 and 1/60 s it is about 0.21.
float settling(float rate, float dt) {
    return 1 - std::exp(-rate * dt);
}

void Bindings::call() const {
    for (const Binding& binding : list) {
        // The handler pointer starts out null, so it must have been set before the first call.
        guarded(binding.name, *binding.handler);
    }
}

StyledLabel::StyledLabel(SceneObject& object, const TextStyle& style) : Label(object), style_(style) {
    setFont(*style.font);
    setFontSize(static_cast<int>(style.size));
    setColor(style.color);
}

// Font, size and colour can change on the label after creation, so they are taken from there and
// the rest from the original style.
TextStyle StyledLabel::style() const {
    TextStyle current = style_;
    current.font = font();
    current.size = static_cast<float>(fontSize());
    current.color = color();
    return current;
}

void BoundButton::answer() {
    nodeOf(*this).sunk = sink;  // a tap quicker than a frame must still be seen
    if (sound != nullptr) sound->play();
    for (Motion* listener : listeners) listener->pressed();
}

void BoundButton::click(bool answered) {
    if (!answered) answer();
    // Switches go before handlers, so a handler already finds them flipped.
    for (const auto& flip : switches) flip();
    bindings.call();
}

void BoundButton::tickInView(float dt) {
    float& sunk = nodeOf(*this).sunk;
    const float goal = fingers > 0 ? sink : 1;
    if (sunk != goal) sunk = approach(sunk, goal, fingers > 0 ? kSinkRate : kGlideRate, dt);
}

void BarSlider::cameIntoView() {
    // Starts at the true value, so a bar that appears doesn't sweep up from an old one.
    drawn_ = share();
    gliding_ = glides;
}

void BarSlider::tickInView(float dt) {
    if (!gliding_ || drawn_ == share()) {
        waited_ = 0;
    } else if (share() > drawn_ || (waited_ += dt) > dropDelay) {
        drawn_ = approach(drawn_, share(), kGlideRate, dt);
    }
}

void TextField::takeFocus() {
    focus_ = this;
    caret_ = characterCount(text());
    blink_ = 0;
}

bool TextField::caretLit() const {
    return focused() && blink_ < kBlinkSeconds / 2;
}

std::size_t TextField::caretOffset() const {
    return characterOffset(text(), caret_);
}

void TextField::insert(std::string_view typed) {
    std::string added = validUtf8(typed);
    // Bytes of 0x80 and up are kept, as they belong to longer UTF-8 characters. Line breaks in
    // pasted text go.
    std::erase_if(added, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    const std::size_t length = characterCount(text());
    // The inner min keeps the unsigned difference from wrapping when code has set a text beyond
    // the limit. With 8 of 10 characters used, a paste of 5 keeps 2.
    added.resize(characterOffset(added, maxLength - std::min(length, maxLength)));
    caret_ = std::min(caret_, length);
    setText(std::string(text()).insert(caretOffset(), added));
    caret_ += characterCount(added);
    blink_ = 0;
}

void TextField::press(EditKey key) {
    const std::size_t length = characterCount(text());
    caret_ = std::min(caret_, length);
    blink_ = 0;
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) erase(--caret_);
            break;
        case EditKey::Delete: erase(caret_); break;
        case EditKey::Left: caret_ -= std::min<std::size_t>(caret_, 1); break;
        case EditKey::Right: caret_ = std::min(caret_ + 1, length); break;
        case EditKey::Home: caret_ = 0; break;
        case EditKey::End: caret_ = length; break;
        case EditKey::Enter:
            // The focus goes before the handlers run, so that a handler can give it to a field and
            // have it stay there.
            focus_ = nullptr;
            onSubmit.call();
            break;
    }
}

void TextField::erase(std::size_t character) {
    // Characters can be several bytes long: erasing character 1 of "héy" removes two bytes.
    const std::size_t from = characterOffset(text(), character);
    setText(std::string(text()).erase(from, characterOffset(text(), character + 1) - from));
}

void TextField::cameIntoView() {
    if (focusesOnShow) takeFocus();
}

void TextField::wentOutOfView() {
    // Another field may have taken the focus by now, and must keep it.
    if (focused()) focus_ = nullptr;
}

void TextField::tickInView(float dt) {
    if (!focused()) return;
    blink_ = std::fmod(blink_ + dt, kBlinkSeconds);
    if (!responds()) focus_ = nullptr;
}

}  // namespace tapmoor
