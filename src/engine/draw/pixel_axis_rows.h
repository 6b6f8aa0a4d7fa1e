// Of the kernels that lay rows (pixel_rows.cpp), those of a picture scaled along the axes but not turned
// (`AlongAxes`): each row of the picture mixed across once, and each row of points mixed down from two of those.
// Included there alone.

#pragma once

#include <cstdint>
#include <utility>

#include "engine/draw/pixel_affine_span.h"
#include "engine/draw/pixel_lanes.h"
#include "engine/draw/pixel_tiles.h"

// Internal to the one file that includes it, as its kernels were.
namespace tapmoor::rows {
namespace {

/// Fetches each point's texel and the one to its right, of one row of the picture.
template <int kWidth, std::size_t... kPair>
TAPMOOR_INLINE void fetchBeside(const Pixel* row, const std::uint32_t* lefts, Lanes<kWidth>& left, Lanes<kWidth>& right,
                                std::index_sequence<kPair...> /*pairs*/) {
    part<kWidth>(Pairs<kWidth>{loadPair(row + lefts[lowPair(kPair)])...},
                 Pairs<kWidth>{loadPair(row + lefts[lowPair(kPair) + 2])...}, left, right);
}

/// A block of points mixed across a row of the picture, whose texels start at `texels`, into `mixed`.
template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE void mixBlockAcross(const AlongAxes::Columns& columns, int block, const Pixel* texels, Pixel* mixed) {
#ifdef TAPMOOR_PERMUTES
    if constexpr (kWidth == kBlock) {
        // The points of a block lie within a stretch of sixteen texels, unless the picture is made much smaller: those
        // are loaded as they lie, and each point's two picked out of them.
        if (const std::uint32_t nearest = columns.nearest[block]; nearest != AlongAxes::kFar) {
            const Lanes<kWidth> stretch = load<kWidth>(texels + nearest);
            const Lanes<kWidth> further = load<kWidth>(texels + nearest + kWidth);
            const Lanes<kWidth> picks = load<kWidth>(columns.lefts + block * kBlock) - nearest;
            const Lanes<kWidth> left = __builtin_shuffle(stretch, further, picks);
            const Lanes<kWidth> right = __builtin_shuffle(stretch, further, picks + 1);
            store<kWidth>(mixed, mixedLanes<K>(left, right, load<kWidth>(columns.across + block * kBlock)));
            return;
        }
    }
#endif
    for (int lanes = 0; lanes < kBlock; lanes += kWidth) {
        const int point = block * kBlock + lanes;
        Lanes<kWidth> left;
        Lanes<kWidth> right;
        fetchBeside<kWidth>(texels, columns.lefts + point, left, right, std::make_index_sequence<kWidth / 2>());
        store<kWidth>(mixed + lanes, mixedLanes<K>(left, right, load<kWidth>(columns.across + point)));
    }
}

/// The row of the picture numbered `line`, mixed across at the places of the blocks of points that aren't amid one
/// colour: found once for all the rows of points beside it.
template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE const Pixel* mixedAcross(const AlongAxes::Columns& columns, int blocks, std::uint32_t line) {
    const std::uint32_t parity = line & 1;
    Pixel* mixedRow = columns.mixedRows[parity];
    std::uint32_t& held = columns.held->lines[parity];
    if (held == line + 1) return mixedRow;
    held = line + 1;
    const Pixel* texels = columns.source + static_cast<std::ptrdiff_t>(line) * columns.width;
    // The rows of points go down the picture a row or so at a time, and each takes few texels of a row before it goes
    // to the next, too few for the processor to foresee it: the row after next is asked for while this one is mixed.
    const Pixel* afterNext = texels + 2 * static_cast<std::ptrdiff_t>(columns.width);
    for (int block = 0; block < blocks; ++block) {
        if (columns.amids[block].oneColour) continue;
        __builtin_prefetch(afterNext + columns.lefts[block * kBlock]);
        mixBlockAcross<K>(columns, block, texels, mixedRow + static_cast<std::ptrdiff_t>(block) * kBlock);
    }
    return mixedRow;
}

template <class K, bool kTinted, int kWidth = K::kWidth>
TAPMOOR_INLINE void layAlongBlocks(const AlongAxes::Columns& columns, std::uint32_t y, Pixel* bottom, Shares tint) {
    const std::uint32_t line = y >> kFraction;
    const Lanes<kWidth> down = all<kWidth>(y >> 8 & 0xFF);
    const Walk walk{.source = columns.source,
                    .width = columns.width,
                    .x = columns.x,
                    .y = y,
                    .strideX = columns.strideX,
                    .strideY = 0,
                    .tiles = columns.tiles};
    const int blocks = columns.count / kBlock;
    // Which tiles the blocks' texels lie in changes only with the rows of tiles that the two rows of texels reach.
    const std::uint32_t tileRows = (line >> kTileShift << 1 | (((line + 1) >> kTileShift) - (line >> kTileShift))) + 1;
    if (columns.held->tileRows != tileRows) {
        columns.held->tileRows = tileRows;
        const int tileColumns = tilesAcross(columns.width);
        std::uint32_t firstX = columns.x;
        for (int block = 0; block < blocks; ++block, firstX += columns.strideX * kBlock) {
            Amid& amid = columns.amids[block];
            const bool wasOneColour = amid.oneColour;
            const Amid found = amidTiles(walk, tileColumns, firstX, y);
            amid = {.oneColour = found.oneColour, .colour = found.colour};
            if (!wasOneColour || amid.oneColour) continue;
            // The rows mixed across before, which these rows of points take too, lack the block.
            for (std::uint32_t parity = 0; parity < 2; ++parity) {
                const std::uint32_t held = columns.held->lines[parity];
                if (held != line + 1 && held != line + 2) continue;
                mixBlockAcross<K>(columns, block,
                                  columns.source + static_cast<std::ptrdiff_t>(held - 1) * columns.width,
                                  columns.mixedRows[parity] + static_cast<std::ptrdiff_t>(block) * kBlock);
            }
        }
    }
    const Pixel* above = mixedAcross<K>(columns, blocks, line);
    const Pixel* below = mixedAcross<K>(columns, blocks, line + 1);
    for (int block = 0; block < blocks; ++block, bottom += kBlock, above += kBlock, below += kBlock) {
        const Amid& amid = columns.amids[block];
        if (amid.oneColour) {
            const Pixel top = kTinted ? rows::tinted(amid.colour, tint) : amid.colour;
            for (int lanes = 0; lanes < kBlock; lanes += kWidth) layOne<K>(top, bottom + lanes);
            continue;
        }
        for (int lanes = 0; lanes < kBlock; lanes += kWidth) {
            Lanes<kWidth> pixels = mixedLanes<K>(load<kWidth>(above + lanes), load<kWidth>(below + lanes), down);
            if constexpr (kTinted) pixels = tinted<K>(pixels, tint);
            // An opaque pixel laid over another gives itself, and a clear one leaves it as it was.
            if (opaqueThroughout<kWidth>(pixels)) {
                store<kWidth>(bottom + lanes, pixels);
            } else if (!zeroThroughout<kWidth>(pixels)) {
                store<kWidth>(bottom + lanes, over<K>(pixels, load<kWidth>(bottom + lanes)));
            }
        }
    }
    if (columns.count > blocks * kBlock && blocks > 0) {
        // As in a walk, the row's last block overlaps the one before it.
        const auto kept = static_cast<std::uint32_t>((blocks + 1) * kBlock - columns.count);
        Walk last = walk;
        last.x = columns.x + columns.strideX * static_cast<std::uint32_t>(columns.count - kBlock);
        layLastBlock<K, kTinted>(last, bottom - kept, kept, tint,
                                 amidTiles(walk, tilesAcross(columns.width), last.x, last.y));
    } else if (columns.count > blocks * kBlock) {
        Walk tail = walk;
        tail.x = columns.x + columns.strideX * static_cast<std::uint32_t>(blocks * kBlock);
        layTail<K, kTinted>(tail, bottom, columns.count - blocks * kBlock, tint);
    }
}

template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE void layAlongIn(const AlongAxes::Columns& given, std::uint32_t y, Pixel* bottom, Shares tint) {
    // As for a walk, a copy that no pixel laid may change.
    const AlongAxes::Columns columns = given;
    if (tint.plain()) {
        layAlongBlocks<K, false>(columns, y, bottom, tint);
    } else {
        layAlongBlocks<K, true>(columns, y, bottom, tint);
    }
}

}  // namespace
}  // namespace tapmoor::rows
