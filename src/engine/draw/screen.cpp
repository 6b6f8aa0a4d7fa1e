#include "engine/draw/screen.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/compat.h"
#include "platform/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/canvas_screen.h"
#endif

namespace tapmoor {
namespace {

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

class GpuScreen : public Screen, private Painter {
public:
    explicit GpuScreen(SDL_Renderer* renderer) : renderer_(renderer, SDL_DestroyRenderer) {}

    Painter& beginFrame() override {
        SDL_GetRendererOutputSize(renderer_.get(), &size_.x, &size_.y);
        return *this;
    }

    void present() override { SDL_RenderPresent(renderer_.get()); }

private:
    Pixels size() const override { return size_; }
    /// What was presented is gone: each frame is drawn whole.
    bool keepsPicture() const override { return false; }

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
        if (!bitmap.uploaded) {
            SDL_Texture* texture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, bitmap.size().x, bitmap.size().y);
            // The texture takes every row, one after the other.
            std::optional<Bitmap> everyRow;
            if (bitmap.stretched()) everyRow = bitmap.withEveryRow();
            const Bitmap& rows = everyRow ? *everyRow : bitmap;
            SDL_UpdateTexture(texture, nullptr, rows.row(0), bitmap.size().x * 4);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(texture, premultiplied_);
            // The texture keeps its renderer alive.
            bitmap.uploaded.reset(texture, [renderer = renderer_](SDL_Texture* used) { SDL_DestroyTexture(used); });
        }
        return static_cast<SDL_Texture*>(bitmap.uploaded.get());
    }

    std::shared_ptr<SDL_Renderer> renderer_;
    const SDL_BlendMode premultiplied_ =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    Pixels size_{0};
};

/// A driver that draws on the processor says so in its name.
bool namesImitation(std::string name) {
    constexpr std::array kImitations{"llvmpipe", "softpipe",    "swiftshader", "swrast",
                                     "software", "gdi generic", "basic render"};
    compat::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return compat::ranges::any_of(
        kImitations, [&](std::string_view imitation) { return name.find(imitation) != std::string::npos; });
}

/// Without one, OpenGL is only imitated on the processor, which costs far more than drawing in memory.
bool hasGraphicsDevice() {
#ifdef __EMSCRIPTEN__
    // Asked before SDL makes a WebGL context on the page's canvas, which could then never take a 2D one.
    const std::optional<std::string> renderer = webglRenderer();
    if (!renderer) return false;
    logDebug("WebGL draws with " + *renderer);
    return !namesImitation(*renderer);
#else
    return compat::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}, [](const char* device) {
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
    return namesImitation(named);
}

/// Null where there is none. SDL_RENDER_DRIVER may ask for none, or name the driver to try.
SDL_Renderer* openGpu(SDL_Window* window) {
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (wanted != nullptr ? std::string_view(wanted) == "software" : !hasGraphicsDevice()) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && imitatesGpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

}  // namespace

std::unique_ptr<Screen> Screen::open(SDL_Window* window) {
    if (SDL_Renderer* renderer = openGpu(window)) return std::make_unique<GpuScreen>(renderer);
    logDebug("drawing without a GPU");
#ifdef __EMSCRIPTEN__
    return openCanvasScreen();
#endif
    return std::make_unique<SoftwareScreen>(window);
}

}  // namespace tapmoor
