// The game's window: it shows frames, and turns what happens to it into touches and typing.
#pragma once

#include <memory>

#include "engine/draw/screen.h"
#include "engine/runtime.h"

union SDL_Event;

namespace tapmoor {

/// The link to the display, which windows open on. Make it before the game starts any thread of its own: on the way,
/// SDL asks D-Bus for a session bus, and with none libdbus forks to launch one. A child forked while another thread
/// holds a lock of the allocator can wait for that lock for ever, and the game with it.
class Desktop {
public:
    /// Throws if there is no display.
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
};

class Window {
public:
    /// SIGINT, SIGTERM, SIGHUP, and the window's loss to another program, count as closing it.
    Window(const Desktop& desktop, const std::filesystem::path& icon);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the waiting events to the game. It stops early when the game asks for a restart.
    void deliverEvents(Runtime& runtime);
    bool closed() const;
    /// Draws nothing while minimised, and shows only what changed.
    void show(Runtime& runtime);
    bool onGpu() const { return screen_->onGpu(); }
    /// Draws the frame whole, and gives back what the window then shows.
    Bitmap drawnWhole(Runtime& runtime) { return screen_->drawnWhole(runtime.renderer()); }

private:
    void deliver(const SDL_Event& event, Runtime& runtime);
    void deliverPointer(const SDL_Event& event, Touches& touches) const;

    std::shared_ptr<SDL_Window> window_;
    std::unique_ptr<Screen> screen_;
    bool closed_ = false;
    /// Whatever the last frames left on the screen has to be drawn whole.
    bool uncovered_ = false;
};

}  // namespace tapmoor
