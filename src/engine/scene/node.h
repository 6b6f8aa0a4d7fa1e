// A scene object as the engine sees it: with its children, its animated pose and what decides whether it is seen.
#pragma once

#include <optional>

#include "platform/scene_object.h"

namespace tapmoor {

/// What animators lay over an object's own values.
struct Pose {
    Vec2 shift{0};
    Vec2 scale{1};
    float rotation = 0;
    Color color = kWhite;
    std::optional<float> alpha;
    std::optional<bool> active;
};

/// Something on an object that moves on by itself while the object is in view.
class Motion {
public:
    virtual ~Motion() = default;
    virtual void cameIntoView() {}
    virtual void wentOutOfView() {}
    virtual void tickInView(float /*dt*/) {}
    /// The button that it listens to was pressed.
    virtual void pressed() {}
};

/// What sets off an animator or a burst of particles without any code.
enum class Trigger { None, Show, Press, Change };

class Node : public SceneObject {
public:
    enum class Kind { Group, Panel, Image, Button, RawImage, Label, Slider, Input, Scroll, Particles, Audio, Video };

    Node(Kind nodeKind, std::string name, Node* parent);

    Node* parent() const { return static_cast<Node*>(parentObject()); }
    const std::vector<Node*>& children() const { return children_; }
    /// Null takes the object out of the scene.
    void moveUnder(Node* parent);
    void bringToFront() override;

    /// Its own switches let it be seen, whatever is above it.
    bool shown() const {
        return pose.active.value_or(active()) && (showWith == nullptr || showWith->enabled()) &&
               (hideWith == nullptr || !hideWith->enabled()) && !(cascade && !face->enabled());
    }
    float opacity() const { return pose.alpha.value_or(alpha); }

    /// Tells the motions here and beneath what came into view or left it, and moves those in view on.
    void tick(float dt, bool parentInView);

    const Kind kind;
    /// The widget that the kind stands for; a button's image; null for a group.
    Widget* face = nullptr;
    std::vector<Motion*> motions;
    const Widget* showWith = nullptr;
    const Widget* hideWith = nullptr;
    Pose pose;
    /// How far a scroll view's content is still drawn from where code has moved it.
    Vec2 lag{0};
    /// The scale of a button under a finger. It doesn't change where the button is hit.
    float sunk = 1;
    float alpha = 1;
    /// The scale that the scene file gives it and all above it: its pictures are rasterised for that.
    float restScale = 1;
    /// The least that a button's touch area is across, each way, in canvas pixels: a smaller picture also takes the
    /// touches that come that close to it.
    float reach = 0;
    bool cascade = false;
    bool blocks = false;
    /// A button that does what the player's Back does on the screen or popup it lies in.
    bool back = false;
    /// Back on this screen, with nothing over it, leaves the game.
    bool backLeaves = false;
    bool clips = false;
    bool bleeds = false;
    bool opaque = false;

private:
    std::vector<Node*> children_;
    bool wasInView_ = false;
};

inline Node& nodeOf(const Widget& widget) {
    return static_cast<Node&>(widget.object());
}

}  // namespace tapmoor
