// The canvas, the world that is laid over it, and colours.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tapmoor {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
/// Red, green, blue and alpha, each 0 to 1.
using Color = glm::vec4;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};

/// Canvas pixels are counted from the centre, y down.
inline constexpr Vec2 kCanvasSize{1440, 2560};
/// World positions have y up; this is the one at the centre of the canvas.
inline constexpr Vec2 kWorldCentre{167.1F, 353.3F};
inline constexpr float kPixelsPerUnit = 256;

}  // namespace tapmoor
