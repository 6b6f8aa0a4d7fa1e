#include "engine/draw/renderer.h"

namespace tapmoor {
namespace {

/// The cache holds this many windowfuls of pixels, and never less than the least budget.
constexpr std::size_t kCachedWindows = 9;
constexpr std::size_t kLeastBudget = 16U << 20U;
/// Particles fade during this last share of their life.
constexpr float kFadeShare = 0.35F;
constexpr float kFieldMargin = 40;

/// What is scrolled out of sight isn't even rasterised. Particles fly beyond their object.
bool outOfSight(const Placement& placed) {
    const Node& node = *placed.node;
    if (node.restScale <= 0) return true;
    return !node.bleeds && node.kind != Node::Kind::Particles && placed.bounds().within(placed.clip).empty();
}

const LayeredSprite* spriteOf(const Node& node) {
    if (node.kind != Node::Kind::Image && node.kind != Node::Kind::Button) return nullptr;
    return static_cast<const LayeredSprite*>(static_cast<const Image*>(node.face)->sprite());
}

}  // namespace

Transform canvasToWindow(Vec2 window) {
    const Vec2 scales = glm::max(window, 1.0F) / kCanvasSize;
    return Transform::shift(window / 2.0F) * Transform::scale(Vec2(std::min(scales.x, scales.y)));
}

void Renderer::draw(Painter& painter) {
    painter_ = &painter;
    view_ = canvasToWindow(painter.size());
    studio_.setCaptionLanguage(stage_.captionLanguage());
    placeAll(stage_.root(), PlacedFor::Drawing, placements_);
    std::erase_if(placements_, outOfSight);
    for (const Placement& placed : placements_) {
        if (const LayeredSprite* sprite = spriteOf(*placed.node))
            studio_.order(*sprite, boxOf(placed), densityOf(placed));
    }
    studio_.fillOrders();
    for (const Placement& placed : placements_) drawObject(placed);

    const std::size_t window = sizeof(std::uint32_t) * painter.size().x * painter.size().y;
    studio_.endFrame(std::max(kLeastBudget, kCachedWindows * window));
}

void Renderer::drawObject(const Placement& placed) {
    const Node& node = *placed.node;
    switch (node.kind) {
        case Node::Kind::Image:
        case Node::Kind::Button: drawImage(placed, static_cast<const Image&>(*node.face)); break;
        case Node::Kind::RawImage: drawTexture(placed, static_cast<const RawImage&>(*node.face)); break;
        case Node::Kind::Slider: drawSlider(placed, static_cast<const BarSlider&>(*node.face)); break;
        case Node::Kind::Input: drawField(placed, static_cast<const TextField&>(*node.face)); break;
        case Node::Kind::Particles: drawParticles(placed, static_cast<const Emitter&>(*node.face)); break;
        case Node::Kind::Label: {
            const auto& label = static_cast<const StyledLabel&>(*node.face);
            drawText(placed, label.text(), label.style(), node.size());
            break;
        }
        default: break;
    }
}

Vec2 Renderer::boxOf(const Placement& placed) const {
    return placed.node->bleeds ? Vec2(painter_->size()) / densityOf(placed) : placed.node->size();
}

void Renderer::drawImage(const Placement& placed, const Image& image) {
    const LayeredSprite* sprite = spriteOf(*placed.node);
    if (sprite == nullptr) return;
    const Bitmap& bitmap = studio_.sprite(*sprite, boxOf(placed), densityOf(placed));
    if (placed.node->bleeds) {
        const Vec2 window = painter_->size();
        const Transform centred = Transform::shift((window - Vec2(bitmap.size())) / 2.0F);
        painter_->draw(bitmap, centred, placed.tint * image.color(), {Vec2(0), window});
    } else {
        put(placed, bitmap, {}, image.color());
    }
}

void Renderer::drawTexture(const Placement& placed, const RawImage& image) {
    if (!image.texture()) return;
    const Bitmap& bitmap = studio_.texture(image.texture());
    const Vec2 scales = placed.node->size() * densityOf(placed) / Vec2(glm::max(bitmap.size(), 1));
    put(placed, bitmap, Transform::scale(Vec2(std::min(scales.x, scales.y))));
}

void Renderer::drawSlider(const Placement& placed, const BarSlider& slider) {
    const Vec2 size = placed.node->size();
    const float density = densityOf(placed);
    const Vec2 bar = slider.knob == nullptr ? size : Vec2(size.x, slider.knobSize / 2);
    const float knobX = (slider.drawnShare() - 0.5F) * slider.travel();
    if (slider.track != nullptr) put(placed, studio_.sprite(*slider.track, bar, density));

    const Vec2 full = bar - 2 * slider.inset;
    const float filled = slider.knob == nullptr ? full.x * slider.drawnShare() : knobX + full.x / 2;
    if (slider.fill != nullptr && filled > 0) {
        // One picture serves every value: its left end stays, and its right end slides to where the fill stops.
        const Bitmap& fill = studio_.sprite(*slider.fill, full, density);
        const float seam = placed.toCanvas({(filled - full.x) / 2, 0}).x;
        Placement left = placed;
        Placement right = placed;
        left.clip.max.x = std::min(placed.clip.max.x, seam);
        right.clip.min.x = std::max(placed.clip.min.x, seam);
        put(left, fill);
        put(right, fill, Transform::shift({filled - full.x, 0}));
    }
    if (slider.knob != nullptr) {
        put(placed, studio_.sprite(*slider.knob, Vec2(slider.knobSize), density), Transform::shift({knobX, 0}));
    }
}

void Renderer::drawField(const Placement& placed, const TextField& field) {
    if (field.field != nullptr) put(placed, studio_.sprite(*field.field, placed.node->size(), densityOf(placed)));
    const Vec2 box = placed.node->size() - Vec2(2 * kFieldMargin, 0);
    TextStyle style = field.style;
    if (field.text().empty()) style.color = field.placeholderColor();
    drawText(placed, field.text().empty() ? field.placeholder[stage_.captionLanguage()] : field.text(), style, box);
    if (!field.caretLit()) return;

    Typesetter& typesetter = studio_.typesetter();
    const std::string_view text = field.text();
    const Typesetter::Layout layout = typesetter.layOut(text, style, box);
    const float start = (box.x - layout.width) * static_cast<float>(style.align) / 2 - box.x / 2;
    const float caretX = start + typesetter.measure(text.substr(0, field.caretOffset()), style, layout.size);
    put(placed, studio_.text("|", field.style, box, densityOf(placed)),
        Transform::shift({std::min(caretX, box.x / 2), 0}));
}

void Renderer::drawParticles(const Placement& placed, const Emitter& emitter) {
    const Emitter::Look& look = emitter.look();
    const float largest = std::max({look.size.x, look.size.y, 1.0F});
    // Rasterised even before there are any, so that the first burst costs no more than the next.
    const Bitmap& bitmap = studio_.sprite(*look.sprite, Vec2(largest), densityOf(placed));
    for (const Emitter::Particle& particle : emitter.particles()) {
        const float age = particle.age / particle.life;
        const float scale = particle.size / largest * std::lerp(1.0F, look.endScale, age);
        const Color fade{1, 1, 1, std::min(1.0F, (1 - age) / kFadeShare)};
        put(placed, bitmap,
            Transform::shift(particle.position) * Transform::turn(particle.rotation) * Transform::scale(Vec2(scale)),
            particle.color * fade);
    }
}

void Renderer::drawText(const Placement& placed, std::string_view text, const TextStyle& style, Vec2 box) {
    if (text.empty()) return;
    const float density = densityOf(placed);
    const Bitmap& bitmap = studio_.text(text, style, box, density);
    put(placed, bitmap, Transform::shift(Typesetter::placeIn(box * density, bitmap, style) / density),
        {1, 1, 1, style.color.a});
}

void Renderer::put(const Placement& placed, const Bitmap& bitmap, const Transform& local, Color tint) {
    const Transform fromBitmap =
        Transform::scale(Vec2(1 / densityOf(placed))) * Transform::shift(-bitmap.rect().centre());
    painter_->draw(bitmap, view_ * placed.toCanvas * local * fromBitmap, placed.tint * tint,
                   {view_(placed.clip.min), view_(placed.clip.max)});
}

}  // namespace tapmoor
