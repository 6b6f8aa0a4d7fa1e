// Routes fingers, the mouse and the wheel to the scene's controls. Points are canvas pixels from the centre.
#pragma once

#include <map>

#include "engine/scene/placement.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/stage.h"

namespace tapmoor {

class Touches {
public:
    using FingerId = std::int64_t;

    /// What the player's Back did.
    enum class Back { Pressed, Nothing, Leaves };

    explicit Touches(Stage& stage) : stage_(stage) {}

    void down(FingerId id, Vec2 point);
    void move(FingerId id, Vec2 point);
    void up(FingerId id, Vec2 point);
    /// Lifts every finger without a click or a drop, as when the window loses the focus.
    void cancelAll();
    /// Positive notches go up or left through the content.
    void wheel(Vec2 point, float notches);

    /// Everything in view, back to front, as a finger meets it now. Valid until the next call of anything here.
    const std::vector<Placement>& survey();
    const std::vector<Placement>& surveyed() const { return placements_; }
    /// The topmost object that stops a touch there, by the last survey. `assumed` counts as lying under the point. A
    /// button whose touch area reaches the point takes it from what lies under the button; of several, the one whose
    /// picture is nearest, and never from another's picture.
    const Placement* hit(Vec2 point, const Node* assumed = nullptr) const;
    /// Where the button takes touches on the canvas: its picture's bounds, grown to its reach each way.
    static Rect touchArea(const Placement& placed);

    /// The player's Back (the phone's, the browser's, Escape): a finger presses the topmost back button that a finger
    /// could reach, of the screen or popup on top. Without one, Back on a screen marked so leaves the game.
    Back back();
    /// The back button that Back would press now, by a new survey, and the point where it is pressed.
    std::optional<std::pair<const Placement*, Vec2>> backButton();

private:
    struct Finger {
        Vec2 start{0};
        Vec2 last{0};
        Node* touched = nullptr;
        BoundButton* button = nullptr;
        BarSlider* slider = nullptr;
        Transform toSlider;
        ScrollView* scrolling = nullptr;
        bool dragging = false;
        bool travelled = false;
        /// The button's sound and effects have answered the touch-down.
        bool answered = false;
    };

    void beginTravel(Finger& finger, Vec2 point);
    void drop(const Finger& finger, Vec2 point);
    static void letGo(Finger& finger);

    Stage& stage_;
    std::map<FingerId, Finger> fingers_;
    /// The place of the last finger lifted, which the next one takes: a tap allocates nothing.
    std::map<FingerId, Finger>::node_type spare_;
    std::vector<Placement> placements_;
};

}  // namespace tapmoor
