#include "engine/draw/studio.h"

#include "engine/draw/svg.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

Pixels pixelsFor(Vec2 box, float density) {
    return glm::max(Pixels(box * density + 0.5F), 1);
}

Bitmap bordered(const Bitmap& picture, float width, Color color) {
    constexpr int kDirections = 20;
    Bitmap shape = picture;
    shape.ramp(color, color);
    const float margin = std::ceil(width);
    Bitmap result(picture.size() + Pixels(2 * margin));
    for (int step = 0; step < kDirections; ++step) {
        result.draw(shape, margin + Transform::turn(360.0F * static_cast<float>(step) / kDirections)({width, 0}));
    }
    result.draw(picture, Vec2(margin));
    return result;
}

}  // namespace

const Bitmap& Studio::sprite(const LayeredSprite& sprite, Vec2 box, float density) {
    box = glm::max(box, 1.0F);
    density *= sprite.scaleIn(box);
    box = sprite.extentIn(box);
    // Most sprites are one bare drawing, which others may show as well.
    if (sprite.layers.size() == 1 && sprite.layers.front().bare) return content(sprite.layers.front(), box, density);
    return cache_.get([&] { return compose(sprite, box, density); }, 's', &sprite, box, density, language_);
}

const Bitmap& Studio::text(std::string_view text, const TextStyle& style, Vec2 box, float density) {
    return cache_.get([&] { return typesetter_.render(text, style, box, density); }, 't', style.font, style.size,
                      Vec3(style.color), style.outline, style.align, style.wrap, box, density, text);
}

const Bitmap& Studio::texture(const std::shared_ptr<const Texture>& texture) {
    std::erase_if(textures_, [](const auto& entry) { return entry.first.use_count() == 1; });
    return textures_.try_emplace(texture, *texture).first->second;
}

Bitmap Studio::compose(const LayeredSprite& sprite, Vec2 box, float density) {
    Bitmap picture(pixelsFor(box, density));
    for (const Layer& layer : sprite.layers) addLayer(picture, layer, box, density);
    return picture;
}

void Studio::addLayer(Bitmap& picture, const Layer& layer, Vec2 extent, float density) {
    const Vec2 box = layer.sizeIn(extent);
    if (box.x <= 0 || box.y <= 0) return;
    const Bitmap* source = &content(layer, box, density);
    Vec2 offset{0};
    Color tint = layer.tint;
    if (const auto* caption = std::get_if<CaptionLayer>(&layer.content)) {
        offset = Typesetter::placeIn(box * density, *source, caption->style);
        tint.a *= caption->style.color.a;
    }

    Bitmap changed;
    if (layer.ramp || layer.round > 0 || layer.border > 0) {
        changed = *source;
        source = &changed;
        if (layer.ramp) changed.ramp(layer.ramp->front(), layer.ramp->back());
        if (layer.round > 0) {
            changed.cutTo(rasterise(BoxLayer{.fill = kWhite, .radius = layer.round}, changed.size(), density));
        }
        if (layer.border > 0) changed = bordered(changed, layer.border * density, layer.borderColor);
    }

    const Vec2 centre = picture.rect().centre() + Vec2(layer.x.within(extent), layer.y.within(extent)) * density;
    const Transform place = Transform::shift(centre) * Transform::turn(layer.rotation) *
                            Transform::scale({layer.flip ? -1 : 1, 1}) *
                            Transform::shift(offset - source->rect().centre());
    picture.draw(*source, place, tint, picture.rect());
}

const Bitmap& Studio::content(const Layer& layer, Vec2 box, float density) {
    const Pixels size = pixelsFor(box, density);
    if (const auto* art = std::get_if<ArtLayer>(&layer.content)) {
        const auto make = [&] {
            Bitmap bitmap;
            guarded("drawing", [&] { bitmap = rasterise(*art, size, density); });
            return bitmap;
        };
        return cache_.get(make, 'a', size, art->crop.value_or(glm::vec4(0)), art->fit, art->slice * density,
                          art->file.native());
    }
    if (const auto* shape = std::get_if<BoxLayer>(&layer.content)) {
        return cache_.get([&] { return rasterise(*shape, size, density); }, 'b', size, density, shape->fill,
                          shape->strokeColor, shape->radius, shape->stroke, shape->lip, shape->gloss);
    }
    if (const auto* caption = std::get_if<CaptionLayer>(&layer.content)) {
        return text(caption->text[language_], caption->style, box, density);
    }
    return sprite(*std::get<const LayeredSprite*>(layer.content), box, density);
}

}  // namespace tapmoor
