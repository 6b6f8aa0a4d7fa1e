// Paints into a window: on the GPU where there is one, else in memory.
#pragma once

#include <optional>

#include "engine/draw/painter.h"

struct SDL_Window;
union SDL_Event;

namespace tapmoor {

class Renderer;

/// Which way the game draws, as TAPMOOR_DRAW (gpu or software) says on the desktop and ?draw= in a page: a GPU that
/// is only imitated on the processor draws too when asked for by name, so that tests can take either path anywhere.
enum class DrawingPath { Chosen, Gpu, Software };
DrawingPath askedPath();
/// A texture limit lower than the GPU's, as TAPMOOR_MAX_TEXTURE says on the desktop and ?maxtexture= in a page.
std::optional<int> askedTextureLimit();

class Screen {
public:
    static std::unique_ptr<Screen> open(SDL_Window* window);

    virtual ~Screen() = default;
    /// A painter of the window's present size.
    virtual Painter& beginFrame() = 0;
    /// Shows what the painter lists as changed.
    virtual void present() = 0;
    virtual bool onGpu() const { return false; }
    /// Takes what SDL says of the renderer: that what it held is gone, and has to be uploaded and drawn again.
    virtual void handle(const SDL_Event& /*event*/) {}
    /// Draws the frame whole, shows it, and gives back what the window shows, to set beside what the processor
    /// draws of the same frame.
    virtual Bitmap drawnWhole(Renderer& renderer);
};

/// What the textures of every GPU screen hold, in bytes.
std::size_t liveTextureBytes();

}  // namespace tapmoor
