// The game's window: it shows frames, and turns what happens to it into touches and typing.
#pragma once

#include <memory>

#include "engine/draw/screen.h"
#include "engine/runtime.h"

union SDL_Event;

namespace tapmoor {

class Window {
public:
    /// Throws if there is no display. SIGINT and SIGTERM count as closing it.
    explicit Window(const std::filesystem::path& icon);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the waiting events to the game. It stops early when the game asks for a restart.
    void deliverEvents(Runtime& runtime);
    bool closed() const { return closed_; }
    /// Draws nothing while minimised.
    void show(Runtime& runtime);

private:
    void deliver(const SDL_Event& event, Runtime& runtime);
    void deliverPointer(const SDL_Event& event, Touches& touches) const;

    std::shared_ptr<void> video_;
    std::shared_ptr<SDL_Window> window_;
    std::unique_ptr<Screen> screen_;
    bool closed_ = false;
};

}  // namespace tapmoor
