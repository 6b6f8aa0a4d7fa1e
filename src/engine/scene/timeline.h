// The animator: named states of keyframed tracks, played onto the poses of objects.
#pragma once

#include "engine/scene/node.h"
#include "platform/effects.h"
#include "platform/widgets.h"

namespace tapmoor {

enum class Ease { Smooth, Linear, In, Out, Back, Bounce, Step };

struct Key {
    float time;
    /// All four for a colour, else only x.
    glm::vec4 value;
    /// Of the way to this key.
    Ease ease;
};

struct Track {
    enum class Property { X, Y, Scale, ScaleX, ScaleY, Rotation, Alpha, Color, Enabled };

    Node* target;
    Property property;
    /// In order of time; never empty.
    std::vector<Key> keys;
};

struct AnimationState {
    enum class End { Hold, Once, Loop };

    std::vector<std::string> names;
    std::vector<Track> tracks;
    float length = 0;
    End end = End::Hold;
    Widget* closes = nullptr;
};

class Timeline : public Animator, public Motion {
public:
    /// One that code plays has a reference name, and runs whether it is seen or not.
    Timeline(SceneObject& object, std::string reference, Trigger trigger);

    void setStates(std::vector<AnimationState> states) { states_ = std::move(states); }
    bool playedByCode() const { return !reference_.empty(); }

    void play(std::string_view state) override;
    void replay(std::string_view state) override;
    void stop() override;
    std::string_view state() const override { return currentName_; }

    void advance(float dt);

    void cameIntoView() override;
    void wentOutOfView() override;
    void tickInView(float dt) override;
    void pressed() override { beginFirst(); }

private:
    void beginFirst();
    void begin(const AnimationState& state, std::string_view name);
    void rest();
    /// Differs whenever the object's text or sprite does.
    std::uintptr_t content() const;

    std::string reference_;
    Trigger trigger_;
    std::vector<AnimationState> states_;
    const AnimationState* current_ = nullptr;
    std::string_view currentName_;
    float time_ = 0;
    bool ended_ = false;
    std::uintptr_t lastContent_ = 0;
};

}  // namespace tapmoor
