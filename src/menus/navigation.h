// The ways between the menus: which screens a run opens with, and what each button shows and hides.
#pragma once

#include <functional>
#include <initializer_list>

#include "model/badges.h"
#include "model/canvas_manager.h"
#include "model/offline_time.h"
#include "platform/handlers.h"

namespace tapmoor {

class Navigation {
public:
    Navigation(clickBox& box, CanvasManager& manager, const offlineTime& offline, BadgeAwards& badges,
               const References& scene, const Handlers& handlers);

    /// Shows the start screen and, over it, whatever is due: the language choice, the news or the offline offer.
    void start();

private:
    using Screens = std::initializer_list<std::string_view>;

    /// Registers a handler that switches these screens and no others, and then does the rest.
    void route(std::string_view handler, Screens shows, Screens hides, std::function<void()> rest = {});
    void addUpgradeAndFighterRoutes();
    void addAccountRoutes();
    void addSideRoutes();

    void awardFighterBadges();
    void hideTapParticleIfEmitting();

    clickBox& box_;
    CanvasManager& manager_;
    const offlineTime& offline_;
    BadgeAwards& badges_;
    References scene_;
    Handlers handlers_;
    ParticleSystem& tapParticle_;
    Panel& canvasStart_;
    Panel& canvasLanguage_;
    Panel& canvasNews_;
    Panel& canvasOffline_;
    /// The info screens that a fighter-count badge closes.
    std::vector<Panel*> infoScreens_;
};

}  // namespace tapmoor
