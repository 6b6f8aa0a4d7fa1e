// The page's canvas where the browser has no WebGL: the picture is drawn in memory and put on it whole.
#pragma once

#include <memory>

#include "engine/draw/screen.h"

namespace tapmoor {

/// At the canvas's own resolution, which is the device's, as the WebGL path draws.
std::unique_ptr<Screen> openCanvasScreen();

}  // namespace tapmoor
