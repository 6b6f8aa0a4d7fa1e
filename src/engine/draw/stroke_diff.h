// The strokes that a frame lays on the painter, and how one frame's list differs from the last one's.
//
// Two lists are compared stroke by stroke: a stroke of either that draws exactly as one of the other does (the same
// bitmap, place, tint and clip) pairs off with it, and the rest have appeared in this frame or gone from the last one.
// What changed on the painter is then where those strokes reach. Strokes that stayed but are laid in another order
// change whatever they cover, so that the whole painter must be drawn again.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/draw/bitmap.h"

namespace tapmoor {

/// One bitmap laid on the painter. Two that are alike in all but `bitmap` and `reach` draw the same.
struct Stroke {
    /// Valid in the frame that listed it only: the last frame's bitmaps may be gone while this one's are made.
    const Bitmap* bitmap;
    std::uint64_t serial;
    Pixels size;
    Transform place;
    Color tint;
    Rect clip;
    /// The whole pixels that it may change.
    Rect reach;
    /// Known of large bitmaps only, and kept while either list holds it, though the bitmap may be gone.
    std::shared_ptr<const BlockMap> blocks;
    /// It is laid from squares of it kept enlarged (`EnlargedTiles`).
    bool enlarged;
    /// Its tint leaves alpha whole, changing colours if anything, so that where it is opaque it hides whatever lies
    /// under it: a fighter flushed red by a blow hides what it did before.
    bool hides;

    bool operator==(const Stroke& other) const;
};

/// Pairs off the strokes of a frame's list with those of the last frame's that draw alike, keeping its room from one
/// frame to the next.
class StrokeDiff {
public:
    /// Compares this frame's list with the last one's. False if strokes that stayed are laid in another order, when
    /// everything must be drawn again and neither `appeared` nor `gone` is told.
    bool compare(std::span<const Stroke> now, std::span<const Stroke> was);
    /// After `compare`, the indices in this frame's list of the strokes that match none of the last one's.
    const std::vector<std::uint32_t>& appeared() const { return appeared_; }
    /// After `compare`, the indices in the last frame's list of the strokes that match none of this one's.
    const std::vector<std::uint32_t>& gone() const { return gone_; }

private:
    /// Strokes of either list by the hash of what they draw, each with its index; the last list's are counted after
    /// this one's.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byLook_;
    /// Of the strokes of both lists, counted as in `byLook_`, those paired off.
    std::vector<bool> matched_;
    /// The stroke of this list that each of the last list's stayed as.
    std::vector<std::uint32_t> partners_;
    std::vector<std::uint32_t> appeared_, gone_;
};

}  // namespace tapmoor
