// The page's canvas where the browser has no WebGL: the picture is drawn in memory and what changed is put on it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/draw/screen.h"

namespace tapmoor {

/// At the canvas's own resolution, which is the device's, as the WebGL path draws.
std::unique_ptr<Screen> openCanvasScreen();

/// The name of the device that the browser's WebGL draws with, as it tells it; none where it has no WebGL, or only
/// one that it says is far slower than it should be, as one imitated on the processor is.
std::optional<std::string> webglRenderer();

/// A parameter of the page's address, such as draw of ?draw=gpu; empty where there is none.
std::string pageParameter(const char* name);

}  // namespace tapmoor
