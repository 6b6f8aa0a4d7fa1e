/*
 * Turns a tree of markup into assets that the stage owns. The work goes in passes: every asset is
 * first registered by name, then the declared sprites get their layers, and last comes the search
 * for sprites that contain themselves. Images, particles and texts elsewhere in a scene use the
 * same lookups and layer readers, which find only names registered by then. A problem goes to
 * Element::fail, which throws, so reading stops at the first one.
 */
#include "engine/scene/asset_reader.h"

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

constexpr std::string_view kDefaultFont = "clickBox.skirmFont";
constexpr float kDefaultFontSize = 56;
constexpr float kDefaultOutline = 0.12F;
constexpr float kDefaultRadius = 40;
constexpr float kDefaultStroke = 10;
constexpr std::array kLayerEffects{"x",        "y",    "w",    "h",    "size",   "inset",
                                   "rotation", "flip", "tint", "ramp", "border", "round"};

// Keeps a length as a fixed part plus shares of W and H, so it can be worked out later for any
// size. "W/2 - 10" gives -10 at (0, 0), -9.5 at (1, 0) and -10 at (0, 1), and so becomes {-10,
// {0.5, 0}}.
Length readLength(const Element& element, std::string_view value, Length fallback) {
    if (value.empty()) return fallback;
    // Lengths are linear in W and H, so three samples tell all.
    const float fixed = element.parseNumber(value, Vec2(0, 0));
    if (value.find_first_of("WH") == std::string_view::npos) return {fixed};
    return {fixed, {element.parseNumber(value, Vec2(1, 0)) - fixed, element.parseNumber(value, Vec2(0, 1)) - fixed}};
}

// A layer as large as its sprite, less the inset on both sides: an inset of 5 makes it W - 10 wide
// and H - 10 high.
Layer wholeLayer(float inset) {
    return {.width = {-2 * inset, {1, 0}}, .height = {-2 * inset, {0, 1}}};
}

/// Sprites nested deeper than this can only be using themselves.
bool usesItself(const LayeredSprite& sprite, int depth = 0) {
    // The sprite asked about is at depth 0, so twelve uses in a row pass and a thirteenth is
    // reported. The limit is also what ends the recursion when sprites form a ring.
    constexpr int kDeepestUse = 12;
    return depth > kDeepestUse || compat::ranges::any_of(sprite.layers, [&](const Layer& layer) {
               const auto* used = std::get_if<const LayeredSprite*>(&layer.content);
               return used != nullptr && usesItself(**used, depth + 1);
           });
}

}  // namespace

bool AssetReader::isAsset(const Element& element) {
    const std::string_view tag = element.tag;
    return tag == "sprite" || tag == "sound" || tag == "font" || tag == "clip";
}

bool AssetReader::isLayer(const Element& element) {
    const std::string_view tag = element.tag;
    return tag == "art" || tag == "box" || tag == "caption" || tag == "use";
}

template <class Kind>
Kind& AssetReader::add(const Element& element, std::string name) {
    // A name that is taken leaves the earlier asset in place and fails. Sprites, sounds, fonts and
    // clips share this one map, so a sound can't have the name of a sprite either.
    auto [entry, added] = stage_.assets_.emplace(name, std::make_unique<Kind>());
    if (!added) element.fail("a second asset named", name);
    entry->second->name = std::move(name);
    return static_cast<Kind&>(*entry->second);
}

void AssetReader::readAll(const Element& root) {
    // The list that this fills is never emptied, so a reader is good for one call: a second would
    // add the same layers to the earlier sprites again.
    declare(root);
    for (const auto& [element, sprite] : declaredSprites_) {
        sprite->size = {element->number("w", element->number("size", 0)),
                        element->number("h", element->number("size", 0))};
        for (const Element& child : element->children) {
            if (!isLayer(child)) child.fail("not a layer:", child.tag);
        }
        readLayers(*element, *sprite);
    }
    // Only now are all layers known. Checked any earlier, a ring that closes through a later
    // sprite would be missed.
    for (const auto& [element, sprite] : declaredSprites_) {
        if (usesItself(*sprite)) element->fail("a sprite that uses itself:", sprite->name);
    }
}

void AssetReader::declare(const Element& element) {
    if (isAsset(element)) {
        std::string name(element.required("ref"));
        if (name.find(' ') != std::string::npos) element.fail("an asset has only one name:", name);
        if (element.tag == "sprite") {
            // Both pointers must outlast readAll. The sprite stays put because the map holds it by
            // unique_ptr, and the element does as long as the tree isn't changed.
            declaredSprites_.emplace_back(&element, &add<LayeredSprite>(element, std::move(name)));
        } else if (element.tag == "sound") {
            add<SoundFile>(element, std::move(name)).file = file(element, folder_ / "audio");
        } else if (element.tag == "font") {
            add<FontFile>(element, std::move(name)).file = file(element, TAPMOOR_FONT_FOLDER);
        } else {
            add<CutScene>(element, std::move(name));
        }
    }
    for (const Element& child : element.children) declare(child);
}

const LayeredSprite* AssetReader::spriteOf(const Element& element) {
    // Layers of its own make an anonymous sprite; without them the element must name one, or it
    // has no picture and the result is null.
    const bool hasLayers = element.has("src") || compat::ranges::any_of(element.children, isLayer);
    if (!hasLayers) return named<LayeredSprite>(element, "sprite");
    if (element.has("sprite")) element.fail("layers beside the sprite", element.text("sprite"));
    // The count of assets makes the name unique among inline sprites, since each one added raises
    // it.
    auto& sprite = add<LayeredSprite>(element, "inline." + std::to_string(stage_.assets_.size()));
    readLayers(element, sprite);
    return &sprite;
}

void AssetReader::readLayers(const Element& element, LayeredSprite& sprite) {
    if (element.has("src")) {
        // The element's own picture goes first in the list, before its child layers. Only the art
        // attributes are read for it: a tint or a width on the same element doesn't reach this
        // layer, hence it is bare.
        Layer& layer = sprite.layers.emplace_back(wholeLayer(0));
        layer.content = readArt(element);
        layer.bare = true;
    }
    for (const Element& child : element.children) {
        if (isLayer(child)) sprite.layers.push_back(readLayer(child));
    }
}

Layer AssetReader::readLayer(const Element& element) {
    Layer layer = wholeLayer(element.number("inset", 0));
    // On a caption, `size` is the size of the font, so it must not set the width and height of the
    // layer.
    const std::string_view both = element.tag == "caption" ? "" : element.text("size");
    layer.x = readLength(element, element.text("x"), {});
    layer.y = readLength(element, element.text("y"), {});
    // The nearest setting wins: `w`, then `size`, then the whole width less the inset. With
    // size="80" h="40" the layer is 80 by 40, and an inset has no say in either.
    layer.width = readLength(element, element.text("w", both), layer.width);
    layer.height = readLength(element, element.text("h", both), layer.height);
    layer.rotation = element.number("rotation", 0);
    layer.flip = element.flag("flip", false);
    layer.tint = element.color("tint", kWhite);
    layer.border = element.number("border", 0);
    layer.borderColor = element.color("borderColor", kWhite);
    layer.round = element.number("round", 0);
    if (const auto ramp = element.words("ramp"); !ramp.empty()) {
        // The first and last words are the two ends, so a single colour gives a ramp with equal
        // ends.
        layer.ramp = {element.parseColor(ramp.front()), element.parseColor(ramp.back())};
    }

    // A layer is bare if it has none of the attributes that place or alter it. A new attribute of
    // that sort belongs in kLayerEffects too, or a layer that has it would still count as bare.
    layer.bare = element.tag != "caption" && compat::ranges::none_of(kLayerEffects, [&](std::string_view attribute) {
                     return element.has(attribute);
                 });

    if (element.tag == "art") {
        layer.content = readArt(element);
    } else if (element.tag == "box") {
        layer.content = BoxLayer{.fill = element.parseColor(element.required("fill")),
                                 .strokeColor = element.color("strokeColor", kInk),
                                 .radius = element.number("radius", kDefaultRadius),
                                 .stroke = element.number("stroke", kDefaultStroke),
                                 .lip = element.number("lip", 0),
                                 .gloss = element.flag("gloss", false)};
    } else if (element.tag == "caption") {
        layer.content = CaptionLayer{caption(element), textStyle(element)};
    } else {
        // The sprite may still be without layers here, as only its address is taken. `required`
        // runs first, so a missing attribute fails instead of giving null.
        layer.content = named<LayeredSprite>(element, "sprite", element.required("sprite"));
    }
    return layer;
}

ArtLayer AssetReader::readArt(const Element& element) {
    ArtLayer art{.file = file(element, folder_ / "art"),
                 .fit = element.choice<ArtLayer::Fit>("fit", {"contain", "cover", "stretch"}),
                 .slice = element.number("slice", 0)};
    if (const auto crop = element.numbers("crop", 4); !crop.empty()) {
        // The last two of the four numbers are the extent and must be above zero. Without the
        // attribute the list is empty and the crop keeps its default.
        if (crop[2] <= 0 || crop[3] <= 0) element.fail("an empty crop", element.text("crop"));
        art.crop = glm::vec4(crop[0], crop[1], crop[2], crop[3]);
    }
    return art;
}

TextStyle AssetReader::textStyle(const Element& element) const {
    using Align = TextStyle::Align;
    // The font is never null: without the attribute the default is looked up by name, and it fails
    // if the scene has no such asset. Both lists of words follow the order of Align, so "top" has
    // the value of "left" and "middle" that of "center".
    return {
        .font = named<FontFile>(element, "font", kDefaultFont),
        .size = element.number("size", kDefaultFontSize),
        .color = element.color("color", kWhite),
        .outline = element.number("outline", kDefaultOutline),
        .align = static_cast<Align>(element.indexOf(element.text("align", "center"), {"left", "center", "right"})),
        .valign = static_cast<Align>(element.indexOf(element.text("valign", "middle"), {"top", "middle", "bottom"})),
        .wrap = element.flag("wrap", true),
        .smallest = element.number("smallest", 0),
    };
}

Caption AssetReader::caption(const Element& element) {
    const std::string_view english = element.text("text");
    // A translation that is absent or empty falls back to the English text.
    Caption versions{std::string(english), std::string(element.text("pl", english)),
                     std::string(element.text("ru", english))};
    for (std::string& version : versions) {
        // Markup writes a line break as a backslash and an n, two characters that become one here.
        for (std::size_t at = 0; (at = version.find("\\n", at)) != std::string::npos;) version.replace(at, 2, "\n");
    }
    return versions;
}

std::filesystem::path AssetReader::file(const Element& element, const std::filesystem::path& folder) {
    std::filesystem::path path = folder / element.required("src");
    // The set remembers each path, so a file that many elements share is looked up on disk just
    // once.
    if (filesFound_.insert(path.native()).second && !is_regular_file(path)) {
        element.fail("missing file", element.text("src"));
    }
    return path;
}

}  // namespace tapmoor
