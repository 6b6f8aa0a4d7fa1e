// The engine's services that are not part of the scene, and the life cycle through which it runs the game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/web.h"

namespace tapmoor {

enum class AdvertResult { Finished, Skipped, Failed };

/// Rewarded adverts. One shows at a time, and frames pause meanwhile.
class Adverts {
public:
    virtual ~Adverts() = default;
    virtual void initialise(std::string_view gameID) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    virtual void show(std::string_view placement, std::function<void(AdvertResult)> done) = 0;
};

class Links {
public:
    virtual ~Links() = default;
    /// Opens the address in whichever app takes it. If none does, that is only logged.
    virtual void open(const std::string& url) = 0;
};

/// Timed routines: each resumes before the first frame in which its delay, counted in frame time, has passed.
class Timers {
public:
    virtual ~Timers() = default;
    virtual void after(float seconds, std::function<void()> routine) = 0;
};

struct Services {
    const Settings& settings;
    Random& random;
    const Clock& clock;
    Preferences& preferences;
    Web& web;
    Adverts& adverts;
    Links& links;
    Timers& timers;
    /// Drops the game unsaved, once the running handler or frame is over, and loads the scene anew.
    std::function<void()> restartScene;
};

/// The game as the engine sees it. Constructing it is the creation step: it binds its references and handlers.
class Gameplay {
public:
    virtual ~Gameplay() = default;
    virtual void start() = 0;
    virtual void update(float dt) = 0;
    /// The game is about to be closed or sent to the background.
    virtual void suspend() = 0;
    /// The game is back from the background, where it ran no frames: that time counts as time away, as at a start.
    virtual void resume() = 0;
};

}  // namespace tapmoor
