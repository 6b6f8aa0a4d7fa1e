// Flat geometry for drawing and hit-testing.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/geometry.h"

namespace tapmoor {

using Pixels = glm::ivec2;

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect centred(Vec2 size) { return {-size / 2.0F, size / 2.0F}; }

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) / 2.0F; }
    bool empty() const { return !(min.x < max.x && min.y < max.y); }
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    Rect within(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
};

/// An affine map, y down. `a * b` applies b first.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0};

    static Transform shift(Vec2 by) { return {.origin = by}; }
    static Transform scale(Vec2 by) { return {{by.x, 0}, {0, by.y}}; }
    /// Clockwise.
    static Transform turn(float degrees) {
        const Vec2 heading{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
        return {heading, {-heading.y, heading.x}};
    }

    Vec2 along(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    Vec2 operator()(Vec2 point) const { return origin + along(point); }
    Transform operator*(const Transform& inner) const {
        return {along(inner.xAxis), along(inner.yAxis), (*this)(inner.origin)};
    }

    float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    /// Squashed to a line or a point, so that there is nothing to draw or touch, and no inverse.
    bool flat() const { return !(std::abs(determinant()) > 1e-6F); }
    Transform inverse() const {
        Transform undone{Vec2(yAxis.y, -xAxis.y) / determinant(), Vec2(-yAxis.x, xAxis.x) / determinant()};
        undone.origin = -undone.along(origin);
        return undone;
    }

    /// It only moves things, so pixels can be copied as they are.
    bool onlyShifts() const {
        const Vec2 error = glm::abs(xAxis - Vec2(1, 0)) + glm::abs(yAxis - Vec2(0, 1));
        return error.x + error.y < 1e-4F;
    }

    Rect boundsOf(const Rect& rect) const {
        const Vec2 reach = (glm::abs(xAxis) * rect.size().x + glm::abs(yAxis) * rect.size().y) / 2.0F;
        const Vec2 centre = (*this)(rect.centre());
        return {centre - reach, centre + reach};
    }
};

}  // namespace tapmoor
