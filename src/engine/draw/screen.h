// Paints into a window: on the GPU where there is one, else in memory.
#pragma once

#include "engine/draw/painter.h"

struct SDL_Window;

namespace tapmoor {

class Screen {
public:
    static std::unique_ptr<Screen> open(SDL_Window* window);

    virtual ~Screen() = default;
    /// A painter of the window's present size.
    virtual Painter& beginFrame() = 0;
    /// Shows what the painter lists as changed.
    virtual void present() = 0;
};

}  // namespace tapmoor
