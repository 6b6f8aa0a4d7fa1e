#include "engine/web/canvas_screen.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <vector>

namespace tapmoor {
namespace {

// clang-format off
EM_JS(void, putOnCanvas, (const void* pixels, int width, int height), {
    const canvas = Module.canvas;
    if (!Module.tapmoorCanvas) Module.tapmoorCanvas = canvas.getContext("2d", {alpha: false});
    const context = Module.tapmoorCanvas;
    if (!context) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0);
});
// clang-format on

class CanvasScreen : public Screen {
public:
    Painter& beginFrame() override {
        Pixels size;
        emscripten_get_canvas_element_size("#canvas", &size.x, &size.y);
        size = glm::max(size, 1);
        if (!painter_ || painter_->size() != size) painter_.emplace(size);
        return *painter_;
    }

    void present() override {
        const Bitmap& picture = painter_->picture();
        const Pixels size = picture.size();
        // The canvas takes bytes in the order red, green, blue, alpha.
        shown_.resize(static_cast<std::size_t>(size.x) * size.y);
        SDL_ConvertPixels(size.x, size.y, SDL_PIXELFORMAT_XRGB8888, picture.row(0), size.x * 4,
                          SDL_PIXELFORMAT_ABGR8888, shown_.data(), size.x * 4);
        putOnCanvas(shown_.data(), size.x, size.y);
    }

private:
    std::optional<SoftwarePainter> painter_;
    std::vector<std::uint32_t> shown_;
};

}  // namespace

std::unique_ptr<Screen> openCanvasScreen() {
    return std::make_unique<CanvasScreen>();
}

}  // namespace tapmoor
