// Each set of kernels (kernels.h) made from the same templates, and the entries into the set that kernels.cpp chose.
// The templates lie in pieces beside this file: pixel_lanes.h (vectors of pixels and their arithmetic), pixel_tiles.h
// (what a picture's tiles tell), pixel_affine_span.h (a turned picture) and pixel_axis_rows.h (one scaled along the
// axes).
#include "engine/draw/pixel_rows.h"

#include <atomic>

#include "engine/draw/kernels.h"
#include "engine/draw/pixel_affine_span.h"
#include "engine/draw/pixel_axis_rows.h"
#include "engine/draw/pixel_lanes.h"
#include "engine/draw/pixel_tiles.h"
#include "platform/compat.h"

namespace tapmoor::rows {
namespace {

template <class K>
TAPMOOR_INLINE void layIn(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    if (tint.plain()) {
        layBlocks<K, false>(top, bottom, count, tint);
    } else {
        layBlocks<K, true>(top, bottom, count, tint);
    }
}

/// What a set of kernels does, each a function of its own, in which all else is inlined.
struct Entries {
    void (*findColours)(const Pixel* pixels, int width, int height, Tiles& tiles);
    void (*lay)(const Pixel* top, Pixel* bottom, int count, Shares tint);
    void (*laySampled)(const Walk& walk, Pixel* bottom, int count, Shares tint);
    void (*layAlong)(const AlongAxes::Columns& columns, std::uint32_t y, Pixel* bottom, Shares tint);
};

// Finding a picture's colours takes no multiplies: the narrow sets share it.
void findColoursNarrow(const Pixel* pixels, int width, int height, Tiles& tiles) {
    findColoursIn(pixels, width, height, tiles);
}

void layPlain(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    layIn<PlainWords>(top, bottom, count, tint);
}

void laySampledPlain(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    laySampledIn<PlainWords>(walk, bottom, count, tint);
}

void layAlongPlain(const AlongAxes::Columns& columns, std::uint32_t y, Pixel* bottom, Shares tint) {
    layAlongIn<PlainWords>(columns, y, bottom, tint);
}

#ifdef TAPMOOR_HALF_MULTIPLIES
void layNarrow(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    layIn<Narrow>(top, bottom, count, tint);
}

void laySampledNarrow(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    laySampledIn<Narrow>(walk, bottom, count, tint);
}

void layAlongNarrow(const AlongAxes::Columns& columns, std::uint32_t y, Pixel* bottom, Shares tint) {
    layAlongIn<Narrow>(columns, y, bottom, tint);
}
#endif

#ifdef TAPMOOR_WIDE_KERNELS
[[gnu::target("avx2"), gnu::flatten]] void findColoursWide(const Pixel* pixels, int width, int height, Tiles& tiles) {
    findColoursIn(pixels, width, height, tiles);
}

[[gnu::target("avx2"), gnu::flatten]] void layWide(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    layIn<Wide>(top, bottom, count, tint);
}

[[gnu::target("avx2"), gnu::flatten]] void laySampledWide(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    laySampledIn<Wide>(walk, bottom, count, tint);
}

[[gnu::target("avx2"), gnu::flatten]] void layAlongWide(const AlongAxes::Columns& columns, std::uint32_t y,
                                                        Pixel* bottom, Shares tint) {
    layAlongIn<Wide>(columns, y, bottom, tint);
}
#endif

/// The set that kernels.cpp chose, found the first time that a row is laid.
std::atomic<const Entries*> chosenEntries{nullptr};

[[gnu::noinline, gnu::cold]] const Entries& firstChosen() {
    static const Entries kEntries = [] {
        switch (chosenKernels()) {
#ifdef TAPMOOR_WIDE_KERNELS
            case Kernels::avx2: return Entries{findColoursWide, layWide, laySampledWide, layAlongWide};
#endif
#ifdef TAPMOOR_HALF_MULTIPLIES
            case Kernels::sse2: return Entries{findColoursNarrow, layNarrow, laySampledNarrow, layAlongNarrow};
#endif
            default: return Entries{findColoursNarrow, layPlain, laySampledPlain, layAlongPlain};
        }
    }();
    chosenEntries.store(&kEntries, std::memory_order_release);
    return kEntries;
}

/// Asked for each row laid, so it is no more than a load after the first.
TAPMOOR_INLINE const Entries& chosen() {
    const Entries* const entries = chosenEntries.load(std::memory_order_acquire);
    return entries != nullptr ? *entries : firstChosen();
}

}  // namespace

Tiles tilesOf(const Pixel* pixels, int width, int height) {
    const int columns = tilesAcross(width);
    const int rows = tilesAcross(height);
    const auto count = static_cast<std::size_t>(columns) * rows;
    Tiles tiles{.marks = std::vector<std::uint8_t>(count + 4, Tiles::kClear),
                .colours = std::vector<Pixel>(count),
                .around = std::vector<std::uint8_t>(count, Tiles::kColours)};
    // Each tile is opaque until a pixel of it is found not to be.
    std::fill_n(tiles.marks.begin(), count, Tiles::kOpaque);
    chosen().findColours(pixels, width, height, tiles);
    for (std::size_t tile = 0; tile < count; ++tile) {
        std::uint8_t& mark = tiles.marks[tile];
        if (Tiles::held(mark) != Tiles::kColours && tiles.colours[tile] != 0) mark |= Tiles::kOneColour;
    }
    // A clear tile's colour is that of its first pixel, which is clear too.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t tile = static_cast<std::size_t>(row) * columns + column;
            if (Tiles::held(tiles.marks[tile]) == Tiles::kColours) continue;
            bool same = true;
            for (int y = std::max(row - 1, 0); y <= std::min(row + 1, rows - 1); ++y) {
                for (int x = std::max(column - 1, 0); x <= std::min(column + 1, columns - 1); ++x) {
                    const std::size_t other = static_cast<std::size_t>(y) * columns + x;
                    same &= tiles.marks[other] == tiles.marks[tile] && tiles.colours[other] == tiles.colours[tile];
                }
            }
            if (same) tiles.around[tile] = Tiles::held(tiles.marks[tile]);
        }
    }
    return tiles;
}

void lay(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    chosen().lay(top, bottom, count, tint);
}

void AlongAxes::begin(const Pixel* source, int width, const Tiles* tiles, std::uint32_t x, std::uint32_t strideX,
                      int count) {
    x_ = x;
    count_ = count;
    lefts_.resize(count);
    across_.resize(count);
    for (int point = 0; point < count; ++point) {
        const std::uint32_t at = x + strideX * static_cast<std::uint32_t>(point);
        lefts_[point] = at >> kFraction;
        across_[point] = at >> 8 & 0xFF;
    }
    const int blocks = count / kBlock;
    nearest_.resize(blocks);
    for (int block = 0; block < blocks; ++block) {
        const auto [least, most] = std::minmax(lefts_[block * kBlock], lefts_[block * kBlock + kBlock - 1]);
        // Both texels of every point, and no further than the picture's last.
        const bool near = most + 1 - least < 2 * kBlock && least + 2 * kBlock <= static_cast<std::uint32_t>(width);
        nearest_[block] = near ? least : kFar;
    }
    amids_.assign(blocks, {});
    held_ = {};
    for (std::size_t parity = 0; parity < 2; ++parity) {
        mixedRows_[parity].resize(static_cast<std::size_t>(blocks) * kBlock);
    }
    columns_ = {.source = source,
                .width = width,
                .tiles = tiles,
                .x = x,
                .strideX = strideX,
                .count = count,
                .lefts = lefts_.data(),
                .across = across_.data(),
                .nearest = nearest_.data(),
                .amids = amids_.data(),
                .mixedRows = {mixedRows_[0].data(), mixedRows_[1].data()},
                .held = &held_};
}

void AlongAxes::lay(std::uint32_t y, Pixel* bottom, Shares tint) {
    chosen().layAlong(columns_, y, bottom, tint);
}

void laySampled(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    chosen().laySampled(walk, bottom, count, tint);
}

}  // namespace tapmoor::rows
