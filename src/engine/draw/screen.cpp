#include "engine/draw/screen.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/draw/renderer.h"
#include "platform/log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/canvas_screen.h"
#endif

namespace tapmoor {
namespace {

/// An option for tests: on the desktop a variable of the environment, in a page a parameter of its address.
std::string option([[maybe_unused]] const char* variable, [[maybe_unused]] const char* parameter) {
#ifdef __EMSCRIPTEN__
    return pageParameter(parameter);
#else
    const char* value = SDL_getenv(variable);
    return value != nullptr ? value : "";
#endif
}

std::size_t textureBytes = 0;

class SoftwareScreen : public Screen {
public:
    explicit SoftwareScreen(SDL_Window* window) : window_(window) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    Painter& beginFrame() override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
        const Pixels size(surface->w, surface->h);
        // A new surface holds none of the last picture.
        if (!painter_ || painter_->size() != size || surface != surface_ || surface->pixels != pixels_) {
            // Where the window's pixels are laid out as ours, they are painted on in place: a second picture the size
            // of the window would only be copied over them.
            inPlace_ = surface->format->format == SDL_PIXELFORMAT_XRGB8888 && surface->pitch == size.x * 4;
            if (inPlace_) {
                painter_.emplace(size, static_cast<std::uint32_t*>(surface->pixels));
            } else {
                painter_.emplace(size);
            }
        }
        surface_ = surface;
        pixels_ = surface->pixels;
        return *painter_;
    }

    /// Only what changed is copied and shown.
    void present() override {
        const Bitmap& picture = painter_->picture();
        const int bytesPerPixel = surface_->format->BytesPerPixel;
        shown_.clear();
        for (const Rect& area : painter_->changed) {
            const Pixels from(area.min);
            const Pixels extent = Pixels(area.max) - from;
            if (!inPlace_) {
                auto* target = static_cast<Uint8*>(surface_->pixels) +
                               static_cast<std::ptrdiff_t>(from.y) * surface_->pitch +
                               static_cast<std::ptrdiff_t>(from.x) * bytesPerPixel;
                SDL_ConvertPixels(extent.x, extent.y, SDL_PIXELFORMAT_XRGB8888, picture.row(from.y) + from.x,
                                  picture.size().x * 4, surface_->format->format, target, surface_->pitch);
            }
            shown_.push_back({from.x, from.y, extent.x, extent.y});
        }
        SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
    }

private:
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    void* pixels_ = nullptr;
    bool inPlace_ = false;
    std::optional<SoftwarePainter> painter_;
    std::vector<SDL_Rect> shown_;
};

#ifdef __EMSCRIPTEN__
// A phone's browser takes the page's WebGL context away when it runs short, or the app goes to the background, and
// gives it back only to a page that asked for it back. Until then nothing is drawn; after it, nothing of what SDL's
// renderer and the game's textures held is left.
// clang-format off
EM_JS(void, watchContext, (), {
    if (Module.tapmoorContextWatched) return;
    Module.tapmoorContextWatched = true;
    Module.canvas.addEventListener("webglcontextlost", function(event) {
        event.preventDefault();
        Module.tapmoorContextLost = true;
        console.warn("Tapmoor: the WebGL context is lost; the game draws again once the browser gives it back");
    });
    Module.canvas.addEventListener("webglcontextrestored", function() { Module.tapmoorContextRestored = true; });
});
EM_JS(int, contextState, (), {
    if (Module.tapmoorContextRestored) {
        Module.tapmoorContextRestored = Module.tapmoorContextLost = false;
        return 2;
    }
    return Module.tapmoorContextLost ? 1 : 0;
});
// Letting go of a GL context lets go of every handler on its canvas, SDL's touches among them: the canvas keeps them.
EM_JS(void, keepCanvasHandlers, (int keep), {
    if (keep) {
        Module.tapmoorRemoveHandlers = JSEvents.removeAllHandlersOnTarget;
        JSEvents.removeAllHandlersOnTarget = function() {};
    } else if (Module.tapmoorRemoveHandlers) {
        JSEvents.removeAllHandlersOnTarget = Module.tapmoorRemoveHandlers;
    }
});
// clang-format on
#endif

/// What the GPU holds of one bitmap. Its texture goes with it, unless the renderer that made it has gone first, with
/// it.
struct Upload {
    std::weak_ptr<SDL_Renderer> renderer;
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;

    Upload() = default;
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;
    ~Upload() {
        textureBytes -= bytes;
        if (renderer.lock()) SDL_DestroyTexture(texture);
    }
};

class GpuScreen : public Screen, private Painter {
public:
    GpuScreen(SDL_Window* window, SDL_Renderer* renderer) : window_(window) {
        adopt(renderer);
#ifdef __EMSCRIPTEN__
        watchContext();
#endif
    }
    GpuScreen(const GpuScreen&) = delete;
    GpuScreen& operator=(const GpuScreen&) = delete;
    ~GpuScreen() override {
        SDL_DestroyRenderer(std::exchange(renderer_, nullptr).get());
    }

    Painter& beginFrame() override {
#ifdef __EMSCRIPTEN__
        const int state = contextState();
        lost_ = state == 1;
        if (state == 2) renew("the page's WebGL context was lost and is back");
#endif
        SDL_GetRendererOutputSize(renderer_.get(), &size_.x, &size_.y);
        return *this;
    }

    void present() override {
        if (!lost_) SDL_RenderPresent(renderer_.get());
    }
    bool onGpu() const override {
        return true;
    }

    void handle(const SDL_Event& event) override {
        // Either leaves what the window showed undefined; a device that was reset keeps no texture either.
        if (event.type == SDL_RENDER_DEVICE_RESET) renew("the GPU was reset");
        if (event.type == SDL_RENDER_TARGETS_RESET) lastFrame = 0;
    }

    Bitmap drawnWhole(Renderer& renderer) override {
        renderer.drawAfresh(beginFrame());
        Bitmap shown(size_);
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.row(0), size_.x * 4);
        present();
        return shown;
    }

private:
    Pixels size() const override {
        return size_;
    }
    /// What was presented is gone: each frame is drawn whole.
    bool keepsPicture() const override {
        return false;
    }

    void adopt(SDL_Renderer* renderer) {
        renderer_.reset(renderer, [](SDL_Renderer* /*gone*/) {});
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        limit_ = Pixels(info.max_texture_width, info.max_texture_height);
        if (limit_.x <= 0 || limit_.y <= 0) limit_ = Pixels(2048);
        if (const std::optional<int> asked = askedTextureLimit()) limit_ = glm::min(limit_, Pixels(*asked));
        lastFrame = 0;
    }

    /// A new renderer, on which every bitmap is uploaded again as it is drawn, and the frame is drawn whole.
    void renew(std::string_view why) {
        logWarning(std::string(why) + ": its textures are made again and the screen drawn whole");
        const std::shared_ptr<SDL_Renderer> old = std::exchange(renderer_, nullptr);
        SDL_Renderer* const gone = old.get();
        // The textures of the old one go with it, and those who hold them are told so.
#ifdef __EMSCRIPTEN__
        keepCanvasHandlers(1);
#endif
        SDL_DestroyRenderer(gone);
        SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#ifdef __EMSCRIPTEN__
        keepCanvasHandlers(0);
#endif
        if (renderer == nullptr) throw std::runtime_error(std::string("cannot draw again: ") + SDL_GetError());
        adopt(renderer);
    }

    void clear(const Rect& area) override {
        const Pixels from(area.min);
        const Pixels extent = Pixels(area.max) - from;
        const SDL_Rect filled{from.x, from.y, extent.x, extent.y};
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderFillRect(renderer_.get(), &filled);
    }

    void draw(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) override {
        const Pixels from(glm::round(clip.min));
        const Pixels extent = Pixels(glm::round(clip.max)) - from;
        if (bitmap.bytes() == 0 || extent.x <= 0 || extent.y <= 0) return;
        const SDL_Rect scissor{from.x, from.y, extent.x, extent.y};
        SDL_RenderSetClipRect(renderer_.get(), &scissor);

        const Transform crisp = place.onlyShifts() ? Transform::shift(glm::floor(place.origin + 0.5F)) : place;
        tint = glm::clamp(tint, 0.0F, 1.0F);
        const glm::vec<4, Uint8> color(Color(Vec3(tint) * tint.a, tint.a) * 255.0F + 0.5F);
        std::array<SDL_Vertex, 4> corners{};
        for (std::size_t index = 0; index < corners.size(); ++index) {
            const Vec2 unit(index % 2, index / 2);
            const Vec2 point = crisp(unit * Vec2(bitmap.size()));
            corners[index] = {{point.x, point.y}, {color.r, color.g, color.b, color.a}, {unit.x, unit.y}};
        }
        constexpr std::array kTriangles{0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer_.get(), textureOf(bitmap), corners.data(), corners.size(), kTriangles.data(),
                           kTriangles.size());
    }

    SDL_Texture* textureOf(const Bitmap& bitmap) {
        auto* upload = static_cast<Upload*>(bitmap.uploaded.get());
        if (upload != nullptr && upload->renderer.lock() == renderer_) return upload->texture;
        auto made = std::make_shared<Upload>();
        made->renderer = renderer_;
        made->texture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          bitmap.size().x, bitmap.size().y);
        // The texture takes every row, one after the other.
        std::optional<Bitmap> everyRow;
        if (bitmap.stretched()) everyRow = bitmap.withEveryRow();
        const Bitmap& rows = everyRow ? *everyRow : bitmap;
        SDL_UpdateTexture(made->texture, nullptr, rows.row(0), bitmap.size().x * 4);
        SDL_SetTextureScaleMode(made->texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(made->texture, premultiplied_);
        made->bytes = static_cast<std::size_t>(bitmap.size().x) * bitmap.size().y * 4;
        textureBytes += made->bytes;
        bitmap.uploaded = made;
        return made->texture;
    }

    SDL_Window* window_;
    /// Shared only so that uploads can tell whether it is the one that made them.
    std::shared_ptr<SDL_Renderer> renderer_;
    Pixels limit_{0};
    bool lost_ = false;
    const SDL_BlendMode premultiplied_ =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    Pixels size_{0};
};

/// A driver that draws on the processor says so in its name.
bool namesImitation(std::string name) {
    constexpr std::array kImitations{"llvmpipe", "softpipe",    "swiftshader", "swrast",
                                     "software", "gdi generic", "basic render"};
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return std::ranges::any_of(kImitations,
                               [&](std::string_view imitation) { return name.find(imitation) != std::string::npos; });
}

/// Without one, OpenGL is only imitated on the processor, which costs far more than drawing in memory.
bool hasGraphicsDevice() {
    if (askedPath() == DrawingPath::Gpu) return true;
#ifdef __EMSCRIPTEN__
    // Asked before SDL makes a WebGL context on the page's canvas, which could then never take a 2D one.
    const std::optional<std::string> renderer = webglRenderer();
    if (!renderer) return false;
    logDebug("WebGL draws with " + *renderer);
    return !namesImitation(*renderer);
#else
    return std::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}, [](const char* device) {
        std::error_code unreadable;
        return std::filesystem::exists(device, unreadable);
    });
#endif
}

/// The renderer draws on the processor after all: OpenGL's driver says so in its name.
bool imitatesGpu(SDL_Renderer* renderer) {
    constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (!std::string_view(info.name).starts_with("opengl")) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kRendererName) : nullptr;
    if (name == nullptr) return false;
    const std::string named(reinterpret_cast<const char*>(name));
    logDebug("OpenGL draws with " + named);
    return askedPath() != DrawingPath::Gpu && namesImitation(named);
}

/// Null where there is none. SDL_RENDER_DRIVER may ask for none, or name the driver to try.
SDL_Renderer* openGpu(SDL_Window* window) {
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (askedPath() == DrawingPath::Software) return nullptr;
    if (wanted != nullptr ? std::string_view(wanted) == "software" : !hasGraphicsDevice()) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr && askedPath() == DrawingPath::Gpu) {
        logWarning(std::string("asked to draw on the GPU, but there is none: ") + SDL_GetError());
    }
    if (renderer != nullptr && imitatesGpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

}  // namespace

DrawingPath askedPath() {
    static const DrawingPath asked = [] {
        const std::string named = option("TAPMOOR_DRAW", "draw");
        if (named == "gpu") return DrawingPath::Gpu;
        if (named == "software") return DrawingPath::Software;
        if (!named.empty()) logWarning("drawing is asked for as " + named + ", which is neither gpu nor software");
        return DrawingPath::Chosen;
    }();
    return asked;
}

std::optional<int> askedTextureLimit() {
    static const std::optional<int> asked = []() -> std::optional<int> {
        const std::string named = option("TAPMOOR_MAX_TEXTURE", "maxtexture");
        if (named.empty()) return std::nullopt;
        char* end = nullptr;
        const long limit = std::strtol(named.c_str(), &end, 10);
        // Below the few pixels that a tile and its neighbours' edges take, nothing could be drawn.
        constexpr long kLeast = 16;
        if (*end != 0 || limit < kLeast || limit > std::numeric_limits<int>::max()) {
            logWarning("the texture limit asked for, " + named + ", is not a number of pixels from 16 up");
            return std::nullopt;
        }
        return static_cast<int>(limit);
    }();
    return asked;
}

Bitmap Screen::drawnWhole(Renderer& renderer) {
    SoftwarePainter painter(beginFrame().size());
    renderer.drawAfresh(painter);
    return painter.picture();
}

std::size_t liveTextureBytes() {
    return textureBytes;
}

std::unique_ptr<Screen> Screen::open(SDL_Window* window) {
    if (SDL_Renderer* renderer = openGpu(window)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        logDebug(std::string("drawing on the GPU, through ") + info.name);
        return std::make_unique<GpuScreen>(window, renderer);
    }
    logDebug("drawing without a GPU");
#ifdef __EMSCRIPTEN__
    return openCanvasScreen();
#endif
    return std::make_unique<SoftwareScreen>(window);
}

}  // namespace tapmoor
