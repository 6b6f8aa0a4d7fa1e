// A window onto content that a finger, the wheel or code moves along one axis.
#pragma once

#include "engine/scene/node.h"

namespace tapmoor {

/// It works in world coordinates, so that the content stops at exactly the values that code compares with. Content
/// that code puts beyond the range is left there until the player moves it.
class ScrollView : public Widget, public Motion {
public:
    /// `axis` is 0 for x and 1 for y.
    ScrollView(SceneObject& object, int axis) : Widget(object), axis_(axis) {}

    /// Without a range, the content travels as far as its size needs.
    void setContent(Node& content, std::optional<Vec2> range);
    Node& content() const { return *content_; }
    int axis() const { return axis_; }

    /// Moves the content by that many canvas pixels (y down), within its range.
    void scrollBy(float pixels);
    void grab();
    void drag(float pixels);
    /// The content rolls on at the finger's speed.
    void release() { held_ = false; }

    void cameIntoView() override;
    void tickInView(float dt) override;

private:
    Vec2 range() const;
    float pixelsPerUnit() const { return axis_ == 0 ? kPixelsPerUnit : -kPixelsPerUnit; }

    int axis_;
    Node* content_ = nullptr;
    std::optional<Vec2> range_;
    /// Where this view last left the content; anywhere else, code has moved it.
    float lastOffset_ = 0;
    float draggedThisFrame_ = 0;
    float speed_ = 0;
    bool held_ = false;
};

}  // namespace tapmoor
