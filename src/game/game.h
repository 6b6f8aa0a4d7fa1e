// The whole game, as the one thing that a program hands to the engine.
#pragma once

#include <memory>

#include "platform/handlers.h"
#include "platform/references.h"
#include "platform/services.h"

namespace tapmoor {

/// Constructs every component on the scene and registers their handlers.
std::unique_ptr<Gameplay> makeGame(Scene& scene, HandlerTable& handlers, Services& services);

}  // namespace tapmoor
