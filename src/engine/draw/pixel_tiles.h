// Of the kernels that lay rows (pixel_rows.cpp), what the tiles of a picture tell of the texels that a block of
// points takes: finding each tile's colours, and whether a block lies amid tiles of one colour. Included there alone.

#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/draw/pixel_lanes.h"

// Internal to the one file that includes it, as its kernels were.
namespace tapmoor::rows {
namespace {

/// Whether the tiles show that all texels of a block of points are one: they lie between those of its first and last
/// points, as all lie on one line.
TAPMOOR_INLINE Amid amidTiles(const Walk& walk, int tileColumns, std::uint32_t firstX, std::uint32_t firstY) {
    // Most blocks of a detailed picture start in a tile of several colours, which settles it at once.
    constexpr int kToTiles = kFraction + kTileShift;
    const std::size_t start = static_cast<std::size_t>(firstY >> kToTiles) * tileColumns + (firstX >> kToTiles);
    if ((walk.tiles->marks[start] & Tiles::kColours) != 0) return {false, 0};
    const std::uint32_t lastX = firstX + walk.strideX * (kBlock - 1);
    const std::uint32_t lastY = firstY + walk.strideY * (kBlock - 1);
    const std::uint32_t left = std::min(firstX, lastX) >> kFraction >> kTileShift;
    const std::uint32_t right = ((std::max(firstX, lastX) >> kFraction) + 1) >> kTileShift;
    const std::uint32_t top = std::min(firstY, lastY) >> kFraction >> kTileShift;
    const std::uint32_t down = ((std::max(firstY, lastY) >> kFraction) + 1) >> kTileShift;
    if (right - left >= 3 || down - top >= 3) return {false, 0};
    // Three tiles of each of three rows at once, less those beyond the block's.
    const std::ptrdiff_t corner = static_cast<std::ptrdiff_t>(top) * tileColumns + left;
    const std::uint8_t* marks = walk.tiles->marks.data() + corner;
    std::uint32_t marked = fourTiles(marks);
    marked |= down > top ? fourTiles(marks + tileColumns) : 0;
    marked |= down > top + 1 ? fourTiles(marks + 2 * tileColumns) : 0;
    marked &= 0xFFFFFFU >> 8 * (2 - (right - left));
    if (marked == 0) return {true, 0};
    static_assert(Tiles::kColours == 2 && Tiles::kOneColour == 1);
    if ((marked & 0x020202U) != 0) return {false, 0};
    const Pixel* colours = walk.tiles->colours.data() + corner;
    const Pixel colour = colours[0];
    bool one = true;
    for (std::uint32_t row = 0; row <= down - top; ++row, colours += tileColumns) {
        for (std::uint32_t column = 0; column <= right - left; ++column) one &= colours[column] == colour;
    }
    return {one, colour};
}

/// The same, for points that step at most a texel at a time, from the tile of the first point alone.
TAPMOOR_INLINE Amid aroundTile(const Walk& walk, int tileColumns, std::uint32_t firstX, std::uint32_t firstY) {
    constexpr int kToTiles = kFraction + kTileShift;
    const std::size_t tile = static_cast<std::size_t>(firstY >> kToTiles) * tileColumns + (firstX >> kToTiles);
    return {walk.tiles->around[tile] != Tiles::kColours, walk.tiles->colours[tile]};
}

TAPMOOR_INLINE void findColoursIn(const Pixel* pixels, int width, int height, Tiles& tiles) {
    const int columns = tilesAcross(width);
    for (int y = 0; y < height; ++y, pixels += width) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y >> kTileShift) * columns;
        std::uint8_t* marks = tiles.marks.data() + row;
        Pixel* colours = tiles.colours.data() + row;
        // Each tile's is the colour of its first pixel, if all the others are of it too.
        if (y % (1 << kTileShift) == 0) {
            for (int column = 0; column < columns; ++column) colours[column] = pixels[column << kTileShift];
        }
        int x = 0;
        for (; x + kBlock <= width; x += kBlock) {
            const Lanes<kBlock> block = load<kBlock>(pixels + x);
            std::uint8_t& mark = marks[x >> kTileShift];
            if (anyBits<kBlock>(block ^ colours[x >> kTileShift]) != 0) mark |= Tiles::kColours;
            if (commonBits<kBlock>(block) < kAlpha) mark &= ~Tiles::kOpaque;
        }
        for (; x < width; ++x) {
            std::uint8_t& mark = marks[x >> kTileShift];
            if (pixels[x] != colours[x >> kTileShift]) mark |= Tiles::kColours;
            if (pixels[x] < kAlpha) mark &= ~Tiles::kOpaque;
        }
    }
}

}  // namespace
}  // namespace tapmoor::rows
