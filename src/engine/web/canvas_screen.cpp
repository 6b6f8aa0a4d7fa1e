#include "engine/web/canvas_screen.h"

#include "engine/draw/resolution.h"
#include "engine/web/canvas_band.h"
#include "platform/log.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <fmt/format.h>

namespace tapmoor {
namespace {

// One image over the band, made again only when the band moves or the memory under it grows, which leaves the old
// view empty: an image a put would be garbage that the page holds until it is collected, many megabytes of it.
// clang-format off
EM_JS(void, putBand, (const void* band, int width, int rows, int x, int y, int across, int down), {
    const context = Module.tapmoorCanvas;
    if (!context) return;
    let image = Module.tapmoorBand;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== band || image.width !== width ||
        image.height !== rows) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, band, width * rows * 4), width, rows);
        Module.tapmoorBand = image;
    }
    context.putImageData(image, 0, y, x, 0, across, down);
});

// The canvas's 2D context, made once. A context that the browser took away and gave back holds nothing: true says
// that the whole picture has to be put on it again.
EM_JS(int, canvasWasCleared, (), {
    if (!Module.tapmoorCanvas) {
        Module.tapmoorCanvas = Module.canvas.getContext("2d", {alpha: false});
        Module.canvas.addEventListener("contextrestored", function() { Module.tapmoorCanvasCleared = true; });
        Module.tapmoorCanvasCleared = true;
    }
    const cleared = Module.tapmoorCanvasCleared;
    Module.tapmoorCanvasCleared = false;
    return cleared ? 1 : 0;
});

// The name of the browser's WebGL renderer, in a context of its own on a canvas of its own, which is let go at once:
// the page's canvas can only ever have one kind of context. Empty where WebGL is missing, or is only imitated on the
// processor, which the browser says by refusing a context that must not have a major performance caveat.
EM_JS(char*, webglRendererName, (), {
    const canvas = document.createElement("canvas");
    const wanted = {failIfMajorPerformanceCaveat: true};
    const gl = canvas.getContext("webgl2", wanted) || canvas.getContext("webgl", wanted);
    if (!gl) return 0;
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const name = String((info && gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) || gl.getParameter(gl.RENDERER));
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return allocateUTF8(name || "WebGL");
});

EM_JS(char*, pageParameterOf, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});
// clang-format on

class CanvasScreen : public Screen {
public:
    Painter& beginFrame() override {
        const double now = emscripten_get_now();
        if (begun_ > 0 && resolution_.note(now - begun_, drawing_)) {
            logDebug(fmt::format("drawing at {:.0f}% of the screen's resolution", resolution_.share() * 100));
        }
        begun_ = now;
        drawing_ = 0;
        Pixels size = fittedCanvas();
        if (!painter_ || painter_->size() != size) {
            const int rows = canvasBandRows(size);
            painter_.emplace(size, rows, [rows](std::uint32_t* band, int width, const Rect& area) {
                putOnCanvas(band, width, rows, area,
                            [](const std::uint32_t* pixels, int across, int down, Pixels at, Pixels extent) {
                                putBand(pixels, across, down, at.x, at.y, extent.x, extent.y);
                            });
            });
        }
        if (canvasWasCleared() != 0) painter_->lastFrame = 0;
        return *painter_;
    }

    /// Each area went on the canvas as soon as it was drawn.
    void present() override { drawing_ = emscripten_get_now() - begun_; }

private:
    /// The canvas at the share of the screen's resolution that frames allow. The page lays it over the whole window
    /// whatever its size; SDL sizes it to the screen's pixels, as the window changes.
    Pixels fittedCanvas() {
        Pixels size;
        emscripten_get_canvas_element_size("#canvas", &size.x, &size.y);
        if (size != set_) full_ = size;
        const Pixels wanted = glm::max(Pixels(glm::round(Vec2(full_) * static_cast<float>(resolution_.share()))), 1);
        if (wanted != size) emscripten_set_canvas_element_size("#canvas", wanted.x, wanted.y);
        set_ = wanted;
        return wanted;
    }

    std::optional<BandPainter> painter_;
    Resolution resolution_;
    /// When the frame began, and how long its drawing took.
    double begun_ = 0;
    double drawing_ = 0;
    /// The canvas's size at the screen's resolution, and the size it was last given here.
    Pixels full_{0};
    Pixels set_{-1};
};

}  // namespace

std::unique_ptr<Screen> openCanvasScreen() {
    return std::make_unique<CanvasScreen>();
}

std::string pageParameter(const char* name) {
    char* const value = pageParameterOf(name);
    if (value == nullptr) return {};
    std::string named(value);
    std::free(value);
    return named;
}

std::optional<std::string> webglRenderer() {
    char* const name = webglRendererName();
    if (name == nullptr) return std::nullopt;
    std::string named(name);
    std::free(name);
    return named;
}

}  // namespace tapmoor
