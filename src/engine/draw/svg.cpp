#include "engine/draw/svg.h"

#include <SDL_image.h>
#include <fmt/core.h>
#include <sstream>
#include <stdexcept>

#include "engine/files.h"

namespace tapmoor {
namespace {

/// Draws the part `view` of an SVG body over the whole bitmap.
Bitmap render(std::string_view body, const Rect& view, Pixels size) {
    const std::string document =
        fmt::format(R"(<svg width="{}" height="{}" viewBox="{:f} {:f} {:f} {:f}" preserveAspectRatio="none">{})",
                    size.x, size.y, view.min.x, view.min.y, view.size().x, view.size().y, body);
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    Bitmap bitmap = Bitmap::from(IMG_LoadSizedSVG_RW(stream, 0, 0));
    SDL_RWclose(stream);
    return bitmap;
}

/// Gradients are slow to rasterise, and lose nothing at half the resolution.
Bitmap renderSoft(std::string_view body, const Rect& view, Pixels size, bool halved) {
    // A pixel to spare all round keeps the edges solid when it is enlarged.
    const Pixels coarse = size / 2 + 3;
    const Vec2 perPixel = 2.0F * view.size() / Vec2(size);
    const Rect wider{view.min - perPixel, view.min + perPixel * Vec2(coarse - 1)};
    Bitmap small = render(body, wider, coarse);
    small.showHalved(size);
    if (halved) return small;
    Bitmap bitmap(size);
    bitmap.draw(small, small.toShown(), kWhite, bitmap.rect());
    return bitmap;
}

struct Drawing {
    std::string body;
    Rect view;
    bool soft;
};

Drawing loadDrawing(const std::filesystem::path& file) {
    constexpr std::string_view kViewBox = "viewBox=\"";
    const std::string text = readFile(file);
    const std::size_t viewBox = text.find(kViewBox);
    const std::size_t headEnd = text.find('>', viewBox);
    Vec2 corner{0};
    Vec2 size{0};
    if (headEnd != std::string::npos) {
        std::istringstream(text.substr(viewBox + kViewBox.size(), headEnd - viewBox)) >> corner.x >> corner.y >>
            size.x >> size.y;
    }
    if (size.x <= 0 || size.y <= 0) throw std::runtime_error(file.filename().string() + " has no viewBox");
    return {text.substr(headEnd + 1),
            {corner, corner + size},
            text.rfind("data-soft=\"true\"", headEnd) != std::string::npos};
}

/// The size at which edges of that width leave a thin middle to stretch.
Pixels unstretched(Pixels size, Vec2 edges) {
    return glm::min(size, Pixels(glm::ceil(edges)) * 2 + 3);
}

/// Filled, or with a `stroke` only outlined, on the inside of the rectangle.
std::string roundedRect(const Rect& outer, float radius, Color color, float stroke = 0) {
    const Rect rect{outer.min + stroke / 2, outer.max - stroke / 2};
    if (rect.empty() || color.a <= 0) return {};
    const glm::ivec3 bytes(glm::clamp(Vec3(color), 0.0F, 1.0F) * 255.0F + 0.5F);
    const std::string paint = stroke > 0 ? fmt::format(R"(fill="none" stroke-width="{:f}" stroke)", stroke) : "fill";
    return fmt::format(
        R"(<rect x="{:f}" y="{:f}" width="{:f}" height="{:f}" rx="{:f}" {}="#{:02x}{:02x}{:02x}" opacity="{:f}"/>)",
        rect.min.x, rect.min.y, rect.size().x, rect.size().y,
        std::clamp(radius - stroke / 2, 0.0F, std::min(rect.size().x, rect.size().y) / 2), paint, bytes.r, bytes.g,
        bytes.b, color.a);
}

}  // namespace

bool drawnSoft(const std::filesystem::path& file) {
    try {
        return loadDrawing(file).soft;
    } catch (const std::exception&) {
        // It fails again when it is drawn, and is logged then.
        return false;
    }
}

Bitmap rasterise(const ArtLayer& art, Pixels size, float density, bool halved) {
    Drawing drawing = loadDrawing(art.file);
    Rect& view = drawing.view;
    if (art.crop) view = {Vec2(*art.crop), Vec2(*art.crop) + Vec2(art.crop->z, art.crop->w)};

    if (art.slice > 0) {
        const Pixels natural = glm::clamp(Pixels(view.size() * density + 0.5F), Pixels(1), size);
        return render(drawing.body, view, natural).sliced(size);
    }
    const Vec2 scales = Vec2(size) / view.size();
    if (art.fit == ArtLayer::Fit::Contain) {
        size = glm::max(Pixels(view.size() * std::min(scales.x, scales.y) + 0.5F), 1);
    } else if (art.fit == ArtLayer::Fit::Cover) {
        const Vec2 reach = Vec2(size) / std::max(scales.x, scales.y) / 2.0F;
        view = {view.centre() - reach, view.centre() + reach};
    }
    return drawing.soft ? renderSoft(drawing.body, view, size, halved) : render(drawing.body, view, size);
}

namespace {

constexpr float kThickestGloss = 20;

/// The box's shape at that size, in pixels.
struct BoxShape {
    float radius;
    float stroke;
    float lip;
    float gloss;
    /// The size it is drawn at, before it is stretched.
    Pixels core;
};

BoxShape shapeOf(const BoxLayer& box, Pixels size, float density) {
    BoxShape shape{.radius = std::min(box.radius * density, static_cast<float>(std::min(size.x, size.y)) / 2),
                   .stroke = box.stroke * density,
                   .lip = box.lip * density,
                   .gloss = box.gloss ? std::min(kThickestGloss * density, static_cast<float>(size.y) / 6) : 0,
                   .core = {}};
    const float corner = std::max(shape.radius, shape.stroke);
    shape.core =
        unstretched(size, {corner + 2 * shape.gloss, std::max(corner + shape.lip, shape.stroke + 2 * shape.gloss)});
    return shape;
}

}  // namespace

std::size_t bytesOf(const BoxLayer& box, Pixels size, float density) {
    // A sliced bitmap keeps its middle row twice at most.
    const int rows = std::min(size.y, shapeOf(box, size, density).core.y + 1);
    return sizeof(std::uint32_t) * static_cast<std::size_t>(size.x) * rows;
}

Bitmap rasterise(const BoxLayer& box, Pixels size, float density) {
    constexpr Color kLipShade{0.70F, 0.66F, 0.78F, 1};
    constexpr Color kGloss{1, 1, 1, 0.38F};

    const auto [radius, stroke, lip, gloss, core] = shapeOf(box, size, density);

    const Rect outer{Vec2(0), Vec2(core)};
    const Rect inner{outer.min + stroke, outer.max - stroke};
    const float glossMargin = std::max(radius * 0.6F, stroke + gloss);
    const float glossTop = stroke + gloss * 0.6F;
    std::string body;
    // Under a solid fill the outline is solid too, which leaves no seam between the two.
    if (stroke > 0) body += roundedRect(outer, radius, box.strokeColor, box.fill.a < 1 ? stroke : 0);
    if (lip > 0) body += roundedRect(inner, radius - stroke, box.fill * kLipShade);
    body += roundedRect({inner.min, inner.max - Vec2(0, lip)}, radius - stroke, box.fill);
    body += roundedRect({{glossMargin, glossTop}, {outer.max.x - glossMargin, glossTop + gloss}}, gloss, kGloss);
    return render(body + "</svg>", outer, core).sliced(size);
}

}  // namespace tapmoor
