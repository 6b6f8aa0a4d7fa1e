// A thing in the scene: a named rectangle that carries widgets and other objects.
#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace tapmoor {

class SceneObject;

/// Something an object carries, with a switch of its own.
class Widget {
public:
    explicit Widget(SceneObject& object) : object_(object) {}
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    SceneObject& object() const { return object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void show() { enabled_ = true; }
    void hide() { enabled_ = false; }

private:
    SceneObject& object_;
    bool enabled_ = true;
};

/// Makes an object follow a finger.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void dragBegan() = 0;
    /// The finger's movement, already in canvas pixels whatever the size of the window.
    virtual void dragMoved(Vec2 delta) = 0;
    /// Comes after the drop on whatever lies under the finger.
    virtual void dragEnded() = 0;
};

/// Takes the objects that are let go over an object or over anything inside it.
class DropTarget {
public:
    virtual ~DropTarget() = default;
    virtual void dropped(SceneObject& dragged) = 0;
};

/// Animations are drawn on top of the values here and never change them.
class SceneObject {
public:
    SceneObject(std::string name, SceneObject* parent) : name_(std::move(name)), parent_(parent) {}
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    virtual ~SceneObject() = default;

    const std::string& name() const { return name_; }

    /// An inactive object hides all beneath it.
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    /// In the world. What was set reads back exactly, for as long as the object stays there.
    Vec3 position() const;
    void setPosition(Vec3 world);

    /// In canvas pixels from the centre of the canvas, y down.
    Vec2 canvasPosition() const;
    /// In canvas pixels from the centre of the parent, y down.
    Vec2 anchoredPosition() const { return offset_; }
    void setAnchoredPosition(Vec2 offset) { offset_ = offset; }

    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec3 scale() const { return scale_; }
    void setScale(Vec3 scale) { scale_ = scale; }

    const glm::quat& rotation() const { return rotation_; }
    /// Turns the object about one of its own axes.
    void rotate(Vec3 axis, float degrees);

    /// Puts it over the other objects of its parent, to the eye and to the finger.
    virtual void bringToFront() {}

    /// The input group: when false, touches pass through this object and all beneath it.
    bool blocksInput() const { return blocksInput_; }
    void setBlocksInput(bool blocks) { blocksInput_ = blocks; }

    DragHandler* dragHandler() const { return dragHandler_; }
    void setDragHandler(DragHandler& handler) { dragHandler_ = &handler; }
    DropTarget* dropTarget() const { return dropTarget_; }
    void setDropTarget(DropTarget& target) { dropTarget_ = &target; }

    /// The first widget of that kind on this object, if any.
    template <class Kind>
    Kind* find() const {
        for (const auto& widget : widgets_) {
            if (auto* found = dynamic_cast<Kind*>(widget.get())) return found;
        }
        return nullptr;
    }

    template <class Kind, class... Arguments>
    Kind& add(Arguments&&... arguments) {
        widgets_.push_back(std::make_unique<Kind>(*this, std::forward<Arguments>(arguments)...));
        return static_cast<Kind&>(*widgets_.back());
    }

protected:
    SceneObject* parentObject() const { return parent_; }
    void setParentObject(SceneObject* parent) { parent_ = parent; }

private:
    std::string name_;
    SceneObject* parent_;
    std::vector<std::unique_ptr<Widget>> widgets_;
    DragHandler* dragHandler_ = nullptr;
    DropTarget* dropTarget_ = nullptr;
    Vec2 offset_{0};
    Vec2 size_{0};
    Vec3 scale_{1};
    glm::quat rotation_{1, 0, 0, 0};
    /// The world position last set, and where on the canvas that put the object.
    Vec3 placed_{kWorldCentre, 0};
    Vec2 placedAt_{0};
    bool active_ = true;
    bool blocksInput_ = true;
};

}  // namespace tapmoor
