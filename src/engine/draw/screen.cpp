#include "engine/draw/screen.h"

#include <SDL.h>
#include <fmt/core.h>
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
#include "platform/compat.h"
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

/// One texture of a bitmap's, which holds a rectangle of its pixels: of the bitmap as it is kept, with a clear pixel
/// added all round, so that the GPU's smoothing fades its edges out as the processor's does.
struct Tile {
    SDL_Texture* texture = nullptr;
    /// What it holds, and what of that it draws, in those pixels: each tile draws its own part alone, with a pixel of
    /// its neighbours' on each side, for smoothing across the seam.
    Pixels from{0};
    Pixels size{0};
    Pixels coreFrom{0};
    Pixels coreTo{0};
};

/// What the GPU holds of one bitmap: a texture, or where the bitmap is larger than the GPU's textures, several. They
/// go with it, unless the renderer that made them has gone first, with them. None if they could not be made, which
/// is not tried again.
struct Upload {
    std::weak_ptr<SDL_Renderer> renderer;
    std::vector<Tile> tiles;
    std::size_t bytes = 0;

    Upload() = default;
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;
    ~Upload() {
        textureBytes -= bytes;
        if (!renderer.lock()) return;
        for (const Tile& tile : tiles) SDL_DestroyTexture(tile.texture);
    }
};

/// Where rows of a bitmap as it is shown come from among those its texture holds, from `shownFrom` to `shownTo`
/// and from `heldFrom` to `heldTo`, one for one; all from one, `heldFrom`, if that is `heldTo`.
struct RowPiece {
    float shownFrom, shownTo, heldFrom, heldTo;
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
        const Upload& upload = uploadOf(bitmap);
        if (upload.tiles.empty()) return;
        const SDL_Rect scissor{from.x, from.y, extent.x, extent.y};
        SDL_RenderSetClipRect(renderer_.get(), &scissor);

        const Transform crisp = place.onlyShifts() ? Transform::shift(glm::floor(place.origin + 0.5F)) : place;
        tint = glm::clamp(tint, 0.0F, 1.0F);
        const glm::vec<4, Uint8> tinted(Color(Vec3(tint) * tint.a, tint.a) * 255.0F + 0.5F);
        const SDL_Color color{tinted.r, tinted.g, tinted.b, tinted.a};

        // The clear rim lies a pixel out all round. A stretched bitmap's texture holds its repeated row once, which
        // the GPU stretches.
        const float height = static_cast<float>(bitmap.size().y);
        const auto row = static_cast<float>(bitmap.stretchRow());
        const auto unstored = static_cast<float>(bitmap.unstoredRows());
        std::array<RowPiece, 3> pieces{};
        std::size_t pieceCount = 1;
        if (unstored == 0) {
            pieces[0] = {-1, height + 1, 0, height + 2};
        } else {
            // From the middle of the repeated row as it is first shown to the middle of its last showing.
            const float held = row + 1.5F;
            pieces = {RowPiece{-1, row + 0.5F, 0, held}, RowPiece{row + 0.5F, row + unstored + 0.5F, held, held},
                      RowPiece{row + unstored + 0.5F, height + 1, held, height - unstored + 2}};
            pieceCount = 3;
        }
        for (const Tile& tile : upload.tiles) {
            vertices_.clear();
            indices_.clear();
            const Vec2 texel = 1.0F / Vec2(tile.size);
            const auto corner = [&](float heldX, float heldY, float shownY) {
                const Vec2 point = crisp(Vec2(heldX - 1, shownY));
                const Vec2 at = (Vec2(heldX, heldY) - Vec2(tile.from)) * texel;
                vertices_.push_back({{point.x, point.y}, color, {at.x, at.y}});
            };
            const auto left = static_cast<float>(tile.coreFrom.x);
            const auto right = static_cast<float>(tile.coreTo.x);
            const auto top = static_cast<float>(tile.coreFrom.y);
            const auto bottom = static_cast<float>(tile.coreTo.y);
            for (std::size_t index = 0; index < pieceCount; ++index) {
                const RowPiece& piece = pieces[index];
                float heldFrom = piece.heldFrom;
                float heldTo = piece.heldTo;
                float shownFrom = piece.shownFrom;
                float shownTo = piece.shownTo;
                if (heldFrom == heldTo) {
                    if (heldFrom < top || heldFrom >= bottom) continue;
                } else {
                    heldFrom = std::max(heldFrom, top);
                    heldTo = std::min(heldTo, bottom);
                    if (heldFrom >= heldTo) continue;
                    shownFrom = piece.shownFrom + (heldFrom - piece.heldFrom);
                    shownTo = piece.shownFrom + (heldTo - piece.heldFrom);
                }
                const auto first = static_cast<int>(vertices_.size());
                corner(left, heldFrom, shownFrom);
                corner(right, heldFrom, shownFrom);
                corner(left, heldTo, shownTo);
                corner(right, heldTo, shownTo);
                for (const int vertex : {0, 1, 2, 2, 1, 3}) indices_.push_back(first + vertex);
            }
            if (indices_.empty()) continue;
            SDL_RenderGeometry(renderer_.get(), tile.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
        }
    }

    /// The bitmap's textures on this renderer, made if need be: the rows it keeps, with a clear rim, in tiles no
    /// larger than the GPU takes.
    const Upload& uploadOf(const Bitmap& bitmap) {
        auto* known = static_cast<const Upload*>(bitmap.uploaded.get());
        if (known != nullptr && known->renderer.lock() == renderer_) return *known;
        auto made = std::make_shared<Upload>();
        made->renderer = renderer_;
        bitmap.uploaded = made;

        const Pixels kept(bitmap.size().x, bitmap.size().y - bitmap.unstoredRows());
        const Pixels held = kept + 2;
        // Each tile holds a pixel of its neighbours' on each side of the part it draws.
        const Pixels core = limit_ - 2;
        if (glm::any(glm::greaterThan(held, limit_)) && !tiled_) {
            tiled_ = true;
            logWarning(
                fmt::format("a bitmap of {} x {} pixels is larger than the GPU's textures, of {} x {}: such "
                            "bitmaps are drawn in tiles",
                            bitmap.size().x, bitmap.size().y, limit_.x, limit_.y));
        }
        for (int top = 0; top < held.y; top += core.y) {
            for (int left = 0; left < held.x; left += core.x) {
                Tile tile;
                tile.coreFrom = {left, top};
                tile.coreTo = glm::min(Pixels(left, top) + core, held);
                tile.from = glm::max(tile.coreFrom - 1, 0);
                tile.size = glm::min(tile.coreTo + 1, held) - tile.from;
                // A limit asked for is kept as a GPU keeps its own.
                if (glm::any(glm::greaterThan(tile.size, limit_))) {
                    SDL_SetError("larger than the limit of %d x %d", limit_.x, limit_.y);
                } else {
                    tile.texture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, tile.size.x, tile.size.y);
                }
                if (tile.texture == nullptr) {
                    // Drawn as nothing rather than as the GPU draws a missing texture, white; and not tried again.
                    if (!failed_) {
                        failed_ = true;
                        logWarning(fmt::format("the GPU made no texture of {} x {} pixels: {}", tile.size.x,
                                               tile.size.y, SDL_GetError()));
                    }
                    for (const Tile& madeTile : made->tiles) SDL_DestroyTexture(madeTile.texture);
                    made->tiles.clear();
                    textureBytes -= made->bytes;
                    made->bytes = 0;
                    return *made;
                }
                fill(tile, bitmap.row(0), kept);
                SDL_SetTextureScaleMode(tile.texture, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(tile.texture, premultiplied_);
                const std::size_t bytes = static_cast<std::size_t>(tile.size.x) * tile.size.y * 4;
                made->bytes += bytes;
                textureBytes += bytes;
                made->tiles.push_back(tile);
            }
        }
        return *made;
    }

    /// Puts the tile's pixels in its texture straight from the bitmap's rows, `kept` of them: a copy of the bitmap
    /// with its rim would be as large again, and a page's memory never shrinks.
    void fill(const Tile& tile, const std::uint32_t* rows, Pixels kept) {
        const Pixels held = kept + 2;
        const auto put = [&](Pixels at, Pixels extent, const std::uint32_t* pixels, int pitch) {
            const SDL_Rect area{at.x, at.y, extent.x, extent.y};
            SDL_UpdateTexture(tile.texture, &area, pixels, pitch);
        };
        // Of the tile's rows and columns, those within the bitmap: all but the rim's.
        const Pixels first = glm::max(tile.from, 1);
        const Pixels last = glm::min(tile.from + tile.size, held - 1);
        const Pixels extent = last - first;
        if (extent.x > 0 && extent.y > 0) {
            const std::uint32_t* source = rows + static_cast<std::ptrdiff_t>(first.y - 1) * kept.x + (first.x - 1);
            if (extent.x == kept.x) {
                put(first - tile.from, extent, source, kept.x * 4);
            } else {
                // Rows of a tile are apart in the bitmap, which GLES can't be told.
                for (int y = 0; y < extent.y; ++y) {
                    put(first - tile.from + Pixels(0, y), {extent.x, 1},
                        source + static_cast<std::ptrdiff_t>(y) * kept.x, extent.x * 4);
                }
            }
        }
        clearRow_.assign(static_cast<std::size_t>(std::max(tile.size.x, tile.size.y)), 0);
        if (tile.from.y == 0) put({0, 0}, {tile.size.x, 1}, clearRow_.data(), tile.size.x * 4);
        if (tile.from.y + tile.size.y == held.y)
            put({0, tile.size.y - 1}, {tile.size.x, 1}, clearRow_.data(), tile.size.x * 4);
        if (tile.from.x == 0) put({0, 0}, {1, tile.size.y}, clearRow_.data(), 4);
        if (tile.from.x + tile.size.x == held.x) put({tile.size.x - 1, 0}, {1, tile.size.y}, clearRow_.data(), 4);
    }

    SDL_Window* window_;
    /// Shared only so that uploads can tell whether it is the one that made them.
    std::shared_ptr<SDL_Renderer> renderer_;
    Pixels limit_{0};
    bool lost_ = false;
    /// Said once: a bitmap was too large for one texture, or a texture could not be made.
    bool tiled_ = false;
    bool failed_ = false;
    std::vector<std::uint32_t> clearRow_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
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
    if (askedPath() == DrawingPath::Gpu) return true;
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
