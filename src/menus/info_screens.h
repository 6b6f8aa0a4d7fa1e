// The thirteen info screens: the ways in and out, and each fighter's figures for health, damage and chances.
#pragma once

#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

/// Nothing here changes from frame to frame, so the screens are filled once.
class InfoScreens {
public:
    InfoScreens(const References& scene, const Handlers& handlers);

private:
    struct Route;

    void addRoute(const Route& route, const References& scene, const Handlers& handlers);

    Panel& canvasStart_;
    ParticleSystem& tapParticle_;
};

}  // namespace tapmoor
