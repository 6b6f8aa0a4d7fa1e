// What sprites and texts are made of, as the scene declares them.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <variant>

#include "platform/assets.h"
#include "platform/geometry.h"

namespace tapmoor {

inline constexpr Color kInk{0x1D / 255.0F, 0x12 / 255.0F, 0x33 / 255.0F, 1};

struct FontFile : Font {
    std::filesystem::path file;
};

/// A text written in the scene itself, in the order of kCaptionLanguages.
using Caption = std::array<std::string, 3>;
inline constexpr std::array<std::string_view, 3> kCaptionLanguages{"en", "pl", "ru"};

struct TextStyle {
    /// Left or top, centred, right or bottom.
    enum class Align { Start, Middle, End };

    const Font* font = nullptr;
    float size = 0;
    Color color = kWhite;
    /// As a share of the size.
    float outline = 0;
    Align align = Align::Middle;
    Align valign = Align::Middle;
    bool wrap = true;
    /// If given, it shrinks no further, and what still doesn't fit ends in an ellipsis; else it is cut off.
    float smallest = 0;
};

/// A length in a sprite, which may depend on the sprite's width and height.
struct Length {
    float fixed = 0;
    Vec2 perExtent{0};

    float within(Vec2 extent) const { return fixed + perExtent.x * extent.x + perExtent.y * extent.y; }
};

struct LayeredSprite;

struct ArtLayer {
    enum class Fit { Contain, Cover, Stretch };

    std::filesystem::path file;
    /// x, y, width and height in the drawing's own units.
    std::optional<glm::vec4> crop;
    Fit fit = Fit::Contain;
    float slice = 0;
};

struct BoxLayer {
    Color fill;
    Color strokeColor;
    float radius;
    float stroke;
    float lip;
    bool gloss;
};

struct CaptionLayer {
    Caption text;
    TextStyle style;
};

struct Layer {
    std::variant<ArtLayer, BoxLayer, CaptionLayer, const LayeredSprite*> content;
    Length x, y, width, height;
    float rotation = 0;
    bool flip = false;
    Color tint = kWhite;
    std::optional<std::array<Color, 2>> ramp;
    float border = 0;
    Color borderColor = kWhite;
    float round = 0;
    /// A drawing or a box that fills the sprite just as it is.
    bool bare = false;

    Vec2 sizeIn(Vec2 extent) const { return {width.within(extent), height.within(extent)}; }
};

struct LayeredSprite : Sprite {
    /// Zero for a sprite that is laid out anew at each size.
    Vec2 size{0};
    std::vector<Layer> layers;

    /// Shown in that box, the layers are laid out within the extent and then scaled.
    Vec2 extentIn(Vec2 box) const { return size.x > 0 && size.y > 0 ? size : box; }
    float scaleIn(Vec2 box) const { return std::min(box.x / extentIn(box).x, box.y / extentIn(box).y); }
};

}  // namespace tapmoor
