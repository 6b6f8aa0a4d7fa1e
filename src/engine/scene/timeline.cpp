/*
 * Plays one named state at a time by writing sampled key values into the poses of its tracks'
 * targets. Both play calls and the triggers end in begin, which puts back what the former state
 * moved and sets the clock to zero. From there advance moves the clock, handles the state's end
 * and applies each track. The current state and its name point into states_, so that list must not
 * change while one plays.
 */
#include "engine/scene/timeline.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

float eased(Ease ease, float progress) {
    switch (ease) {
        case Ease::Smooth: return glm::sineEaseInOut(progress);
        case Ease::Linear: return progress;
        case Ease::In: return glm::quadraticEaseIn(progress);
        case Ease::Out: return glm::cubicEaseOut(progress);
        case Ease::Back: return glm::backEaseOut(progress);
        case Ease::Bounce: return glm::bounceEaseOut(progress);
        case Ease::Step: break;
    }
    return 0;
}

// Looks for the first key later than the time, so the divisor is above zero even where two keys
// share a time. Outside the keys, the first or last value holds. With 10 at 0 s and a linear 20 at
// 2 s, time 0.5 gives progress 0.25 and so 12.5.
glm::vec4 sample(const Track& track, float time) {
    const auto next = compat::ranges::upper_bound(track.keys, time, {}, &Key::time);
    if (next == track.keys.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == track.keys.end()) return last.value;
    const float progress = (time - last.time) / (next->time - last.time);
    return last.value + (next->value - last.value) * eased(next->ease, progress);
}

void apply(const Track& track, float time) {
    using enum Track::Property;
    const glm::vec4 value = sample(track, time);
    Pose& pose = track.target->pose;
    switch (track.property) {
        case X: pose.shift.x = value.x; break;
        case Y: pose.shift.y = value.x; break;
        case Scale: pose.scale = Vec2(value.x); break;
        case ScaleX: pose.scale.x = value.x; break;
        case ScaleY: pose.scale.y = value.x; break;
        case Rotation: pose.rotation = value.x; break;
        // Back overshoots its key, which could carry a fade past 0 or 1.
        case Alpha: pose.alpha = std::clamp(value.x, 0.0F, 1.0F); break;
        case Color: pose.color = value; break;
        case Enabled: pose.active = value.x != 0; break;
    }
}

// Sets neutral values, not those from before the state began.
void putBack(const Track& track) {
    using enum Track::Property;
    Pose& pose = track.target->pose;
    switch (track.property) {
        case X: pose.shift.x = 0; break;
        case Y: pose.shift.y = 0; break;
        case Scale: pose.scale = Vec2(1); break;
        case ScaleX: pose.scale.x = 1; break;
        case ScaleY: pose.scale.y = 1; break;
        case Rotation: pose.rotation = 0; break;
        case Alpha: pose.alpha.reset(); break;
        case Color: pose.color = kWhite; break;
        case Enabled: pose.active.reset(); break;
    }
}

}  // namespace

Timeline::Timeline(SceneObject& object, std::string reference, Trigger trigger)
    : Animator(object), reference_(std::move(reference)), trigger_(trigger) {}

void Timeline::play(std::string_view state) {
    // Compares names, so another name of the running state starts it over. A held state stays
    // current after its end and isn't restarted.
    if (current_ == nullptr || state != currentName_) replay(state);
}

void Timeline::replay(std::string_view state) {
    for (const AnimationState& candidate : states_) {
        if (const auto name = compat::ranges::find(candidate.names, state); name != candidate.names.end()) {
            // Passes the state's own string, since currentName_ is a view and the caller's text
            // may not last.
            begin(candidate, *name);
            return;
        }
    }
    logError(fmt::format("the animator {} has no state \"{}\"", reference_, state));
}

void Timeline::stop() {
    if (current_ != nullptr && current_->end == AnimationState::End::Loop) rest();
}

void Timeline::advance(float dt) {
    if (current_ == nullptr) return;
    const AnimationState& state = *current_;
    time_ += dt;
    if (time_ >= state.length && state.end == AnimationState::End::Loop) {
        // Keeps the excess: at length 2, a time of 2.2 becomes 0.2. A length of zero would make
        // fmod give NaN.
        time_ = state.length > 0 ? std::fmod(time_, state.length) : 0;
    } else if (time_ >= state.length && !ended_) {
        // Makes a held state hide its widget once, not in every later frame.
        ended_ = true;
        if (state.closes != nullptr) state.closes->hide();
        if (state.end == AnimationState::End::Once) {
            rest();
            return;
        }
    }
    // A held state goes on being applied, since another animator may have put the same object back.
    for (const Track& track : state.tracks) apply(track, time_);
}

void Timeline::cameIntoView() {
    if (trigger_ == Trigger::Show) beginFirst();
    // What changed while out of view thus doesn't set off a Change trigger.
    lastContent_ = content();
}

void Timeline::wentOutOfView() {
    if (!playedByCode()) rest();
}

void Timeline::tickInView(float dt) {
    if (trigger_ == Trigger::Change && content() != lastContent_) {
        lastContent_ = content();
        beginFirst();
    }
    if (!playedByCode()) {
        advance(dt);
    } else if (time_ == 0) {
        advance(0);  // begun just now by its trigger: it must not be drawn at rest for a frame
    }
}

void Timeline::beginFirst() {
    begin(states_.front(), states_.front().names.front());
}

void Timeline::begin(const AnimationState& state, std::string_view name) {
    // The new state may not animate the same properties, which would then keep their last values.
    rest();
    current_ = &state;
    currentName_ = name;
    time_ = 0;
    ended_ = false;
}

void Timeline::rest() {
    if (current_ != nullptr) compat::ranges::for_each(current_->tracks, putBack);
    current_ = nullptr;
    currentName_ = {};
}

std::uintptr_t Timeline::content() const {
    const Node& node = nodeOf(*this);
    if (node.kind == Node::Kind::Label) return static_cast<const Label*>(node.face)->revision();
    // Other kinds give a constant, so a Change trigger never fires for them.
    if (node.kind != Node::Kind::Image && node.kind != Node::Kind::Button) return 0;
    return reinterpret_cast<std::uintptr_t>(static_cast<const Image*>(node.face)->sprite());
}

}  // namespace tapmoor
