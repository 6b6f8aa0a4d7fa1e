// Makes the bitmaps of sprites and texts at the size they are shown, on first use, and keeps them.
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/draw/bitmap_cache.h"
#include "engine/draw/typesetter.h"

namespace tapmoor {

/// Boxes are in canvas pixels, and `density` is pixels to the canvas pixel. A bitmap is valid until the frame ends.
class Studio {
public:
    Studio();

    void setCaptionLanguage(std::size_t language) { language_ = language; }
    /// Whether a soft drawing that is one layer among others is kept at half its size, and enlarged as it is laid.
    void halveSoftLayers(bool halve) { halveSoftLayers_ = halve; }

    /// Notes the drawings that the sprite needs and that are not at hand; those at hand are kept for this frame, as
    /// are its boxes and texts. `halved` as for `sprite`.
    void order(const LayeredSprite& sprite, Vec2 box, float density, bool halved = false);
    /// Keeps the text's bitmap for this frame, or counts what it will take.
    void orderText(std::string_view text, const TextStyle& style, Vec2 box, float density);
    /// Rasterises all the drawings that were ordered, several at once: drawings are most of what a new screen costs.
    /// Beforehand it drops what the frame has not used or ordered, so that all that is kept and all that the frame is
    /// still to make fit the budget.
    void fillOrders(std::size_t budget);

    /// If `halved`, a sprite that is one soft drawing filling it comes at half the size, for the caller to enlarge as
    /// it lays it (`Bitmap::toShown`).
    const Bitmap& sprite(const LayeredSprite& sprite, Vec2 box, float density, bool halved = false);
    /// Whether the sprite at half the size is kept.
    bool keepsHalved(const LayeredSprite& sprite, Vec2 box, float density);
    /// Opaque whatever the style's colour: its alpha is for the caller to apply.
    const Bitmap& text(std::string_view text, const TextStyle& style, Vec2 box, float density);
    const Bitmap& texture(const std::shared_ptr<const Texture>& texture);

    Typesetter& typesetter() { return typesetter_; }
    /// What the bitmaps kept take.
    std::size_t bytes() const { return cache_.bytes(); }
    /// What the bitmaps that this frame has used so far take.
    std::size_t bytesInUse() const { return cache_.bytesInUse(); }
    /// Drops what the budget has no room for, and gives back what a new screen freed.
    void endFrame(std::size_t budget);

private:
    /// What a sprite was last asked for with, in order to find what it was given without making its key.
    struct Recall {
        const LayeredSprite* sprite = nullptr;
        Vec2 box{0};
        float density = 0;
        /// Whether it was ordered rather than drawn, asked for halved, and in which language.
        std::uint32_t how = 0;

        bool operator==(const Recall&) const = default;
    };
    struct Recalled {
        Recall asked;
        BitmapCache::Kept kept = nullptr;
    };

    struct Order {
        const ArtLayer* art;
        Pixels size;
        float density;
        bool halved = false;
    };

    /// Whether the sprite is one drawing that fills it as it is, though maybe tinted or recoloured: if that drawing is
    /// soft, the sprite may be kept at half the size.
    bool halvable(const LayeredSprite& sprite, Vec2 box);
    Recall recallOf(const LayeredSprite& sprite, Vec2 box, float density, bool halved, bool ordered) const;
    /// Forgets where the bitmaps that the cache dropped were remembered.
    void forgetDropped();
    /// Where that would be remembered, once what the cache dropped is forgotten.
    Recalled& recalled(const Recall& asked);
    /// Whether the layer is a soft drawing laid as it is drawn, uncut and unturned, though maybe tinted or recoloured.
    /// Whether the drawing is soft is read once from its file.
    bool softAsItIs(const Layer& layer);
    /// Whether the layer is a soft drawing, laid as it is, that is kept at half its size in a sprite of several.
    bool laysHalved(const Layer& layer);
    const std::string& keyOf(const Order& order);
    const std::string& keyOf(const LayeredSprite& sprite, Vec2 box, float density, bool halved = false);
    const std::string& keyOf(const BoxLayer& box, Pixels size, float density);
    const std::string& keyOf(std::string_view text, const TextStyle& style, Vec2 box, float density);
    /// The sprite's bitmap, found by its key or made.
    const Bitmap& make(const LayeredSprite& sprite, Vec2 box, float density, bool halved);
    Bitmap compose(const LayeredSprite& sprite, Vec2 box, float density);
    /// The sprite's one soft drawing at half the size, changed as its layer says.
    Bitmap composeHalved(const LayeredSprite& sprite, Vec2 box, float density);
    /// Lays the layer on the picture, which is made at `size` if it has not been yet.
    void addLayer(Bitmap& picture, Pixels size, const Layer& layer, Vec2 extent, float density);
    const Bitmap& content(const Layer& layer, Vec2 box, float density, bool halved = false);
    /// The layer's content as a bitmap of the caller's own, to be changed.
    Bitmap contentToChange(const Layer& layer, Vec2 box, float density, bool halved = false);

    BitmapCache cache_;
    std::map<std::string, Order> orders_;
    /// What the frame is still to make besides the drawings ordered: composed sprites, boxes and texts.
    std::size_t coming_ = 0;
    Typesetter typesetter_;
    std::size_t language_ = 0;
    bool halveSoftLayers_ = false;
    std::size_t turnover_ = 0;
    std::map<std::shared_ptr<const Texture>, Bitmap> textures_;
    /// Whether each drawing that was asked for at half the size is soft, read once from its file.
    std::unordered_map<const ArtLayer*, bool> soft_;
    /// Those that were ever made at half the size.
    std::unordered_set<const LayeredSprite*> halvedSprites_;
    /// Of the sprites asked for lately, what each was given: a few lines of memory to read rather than a long key to
    /// make and look up, as most of a frame's sprites are those of the last. A sprite may take the place of another.
    std::vector<Recalled> recalled_;
};

}  // namespace tapmoor
