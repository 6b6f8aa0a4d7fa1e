// One running game: its scene, services and components, from the start steps to the last save.
#pragma once

#include "engine/advert_player.h"
#include "engine/draw/renderer.h"
#include "engine/frame_timers.h"
#include "engine/input/touches.h"
#include "engine/web_client.h"

namespace tapmoor {

/// What the program around the game provides: the real things in a window, stand-ins in the headless player.
struct Host {
    std::filesystem::path assets;
    std::unique_ptr<Gameplay> (*makeGame)(Scene&, HandlerTable&, Services&);
    const Settings& settings;
    Random& random;
    const Clock& clock;
    Preferences& preferences;
    Links& links;
    Speakers speakers;
    std::function<void(std::string_view placement)> advertShown;
};

class Runtime {
public:
    /// Loads the scene and runs the creation steps, on any thread. Throws SceneError if scene and code don't fit.
    explicit Runtime(const Host& host);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void start();
    /// Web replies and timed routines, then the game's frame, then the animations.
    void frame(float dt);
    /// Lets the game save.
    void suspend();
    /// Back from the background, before the next frame: the game measures the time away.
    void resume();
    /// The game has asked to be dropped, unsaved, for a new one.
    bool wantsRestart() const { return wantsRestart_; }

    Stage& stage() { return stage_; }
    Touches& touches() { return touches_; }
    Renderer& renderer() { return renderer_; }
    AdvertPlayer& adverts() { return adverts_; }
    WebClient& web() { return web_; }
    Gameplay& game() { return *game_; }
    const HandlerTable& handlers() const { return handlers_; }

private:
    AudioOutput& audio_;
    Stage stage_;
    HandlerTable handlers_;
    Touches touches_{stage_};
    Renderer renderer_{stage_};
    AdvertPlayer adverts_;
    WebClient web_;
    FrameTimers timers_;
    Services services_;
    bool wantsRestart_ = false;
    std::unique_ptr<Gameplay> game_;
};

}  // namespace tapmoor
