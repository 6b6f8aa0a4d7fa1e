/*
 * Converts between an object's stored offset from its parent and its world position, which is
 * worked out through the chain of parents. Rotation plays no part in it.
 */
#include "platform/scene_object.h"

#include <glm/gtc/quaternion.hpp>

namespace tapmoor {
namespace {

constexpr Vec2 kWorldToCanvas{kPixelsPerUnit, -kPixelsPerUnit};

}  // namespace

Vec2 SceneObject::canvasPosition() const {
    Vec2 point = offset_;
    for (const SceneObject* outer = parent_; outer != nullptr; outer = outer->parent_) {
        // An offset of 10 in a parent at 100 with scale 2 gives 100 + 10 * 2 = 120.
        point = outer->offset_ + point * Vec2(outer->scale_);
    }
    return point;
}

Vec3 SceneObject::position() const {
    const Vec2 point = canvasPosition();
    const Vec2 world = kWorldCentre + point / kWorldToCanvas;
    // The conversion rounds, so an axis that hasn't moved returns the number that was set.
    return {point.x == placedAt_.x ? placed_.x : world.x, point.y == placedAt_.y ? placed_.y : world.y, placed_.z};
}

void SceneObject::setPosition(Vec3 world) {
    Vec2 origin{0};
    Vec2 scale{1};
    for (const SceneObject* outer = parent_; outer != nullptr; outer = outer->parent_) {
        origin = outer->offset_ + origin * Vec2(outer->scale_);
        scale *= Vec2(outer->scale_);
    }
    offset_ = ((Vec2(world) - kWorldCentre) * kWorldToCanvas - origin) / scale;
    placed_ = world;
    // Must follow the new offset, and uses the same sum that position() compares with.
    placedAt_ = canvasPosition();
}

void SceneObject::rotate(Vec3 axis, float degrees) {
    rotation_ = glm::normalize(rotation_ * glm::angleAxis(glm::radians(degrees), axis));
}

}  // namespace tapmoor
