// A picture laid enlarged, as a soft drawing kept at half its size is, kept enlarged where it has been laid.
#pragma once

#include <unordered_map>

#include "engine/draw/painter.h"

namespace tapmoor {

/// Laying a picture enlarged resamples it, which costs several times what copying does; a still one, such as the
/// backdrop, is laid again under whatever changes on it in every frame. So it is kept enlarged, a square of the
/// painter's pixels at a time, only where it has been laid lately: the whole of a window-sized backdrop would take
/// the page's whole budget for bitmaps. A square comes out as the same pixels as laying the picture there would.
class EnlargedTiles {
public:
    static constexpr int kSide = 32;

    /// Whether it is laid so that squares enlarged apart give the same pixels as it would: twice its size along the
    /// axes, at a quarter of a pixel, which every step of resampling keeps exact.
    static bool suits(const Bitmap& bitmap, const Transform& place);
    /// Lays it on the painter as `Painter::drawAround` would, from the squares kept, making those it lacks.
    void draw(Painter& painter, const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip,
              const Hidden& hidden);
    /// Drops the squares unused for a while, then those unused the longest until what is kept takes at most `room`
    /// bytes, which is also all that the next frame may make.
    void endFrame(std::size_t room);
    std::size_t bytes() const { return tiles_.size() * kBytes; }

private:
    static constexpr std::size_t kBytes = sizeof(std::uint32_t) * kSide * kSide;
    /// A square unused for two seconds is let go: what it lay under has stopped changing.
    static constexpr std::uint64_t kUnusedFrames = 120;

    struct Key {
        std::uint64_t serial;
        Vec2 origin;
        Pixels tile;

        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    struct Tile {
        Bitmap pixels;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<Key, Tile, Hash> tiles_;
    std::uint64_t frame_ = 0;
    std::size_t room_ = 0;
};

}  // namespace tapmoor
