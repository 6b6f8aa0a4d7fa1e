// Of the kernels that lay rows (pixel_rows.cpp), the affine span: a row of points a step apart across a turned or
// scaled picture (`Walk`), each sampled bilinearly from the four texels nearest it, and composited over the row below.
// Included there alone.

#pragma once

#include <cstdint>
#include <utility>

#include "engine/draw/pixel_lanes.h"
#include "engine/draw/pixel_tiles.h"

// Internal to the one file that includes it, as its kernels were.
namespace tapmoor::rows {
namespace {

/// The four texels nearest each point.
template <int kWidth>
struct Texels {
    Lanes<kWidth> topLeft;
    Lanes<kWidth> topRight;
    Lanes<kWidth> bottomLeft;
    Lanes<kWidth> bottomRight;
};

/// Of the pairs that `low` holds, the `pair`th; `high` holds the one two points further on. Each half of a register
/// then holds two pairs of `low` and the two of `high` that follow them, which part within the halves, in one shuffle
/// and with no table of lanes, into the points' own order.
constexpr std::size_t lowPair(std::size_t pair) {
    return pair % 2 + pair / 2 * 4;
}

/// Parts pairs of texels side by side, `low` and `high` as `lowPair` has them, into left and right.
template <int kWidth>
TAPMOOR_INLINE void part(Pairs<kWidth> low, Pairs<kWidth> high, Lanes<kWidth>& left, Lanes<kWidth>& right) {
    if constexpr (kWidth == 8) {
        // As lanes of floating point, which GCC shuffles so in one instruction, where it takes two for integers.
        const auto lowFloats = compat::bit_cast<Floats<kWidth>>(low);
        const auto highFloats = compat::bit_cast<Floats<kWidth>>(high);
        left =
            compat::bit_cast<Lanes<kWidth>>(__builtin_shufflevector(lowFloats, highFloats, 0, 2, 8, 10, 4, 6, 12, 14));
        right =
            compat::bit_cast<Lanes<kWidth>>(__builtin_shufflevector(lowFloats, highFloats, 1, 3, 9, 11, 5, 7, 13, 15));
    } else {
        const auto lowLanes = compat::bit_cast<Lanes<kWidth>>(low);
        const auto highLanes = compat::bit_cast<Lanes<kWidth>>(high);
        left = __builtin_shufflevector(lowLanes, highLanes, 0, 2, 4, 6);
        right = __builtin_shufflevector(lowLanes, highLanes, 1, 3, 5, 7);
    }
}

/// Fetches the texels given the first of each point's. Each pair side by side is fetched at once.
template <int kWidth, std::size_t... kPair>
TAPMOOR_INLINE Texels<kWidth> fetch(const Pixel* source, int width, Lanes<kWidth> first,
                                    std::index_sequence<kPair...> /*pairs*/) {
    const Pixel* below = source + width;
    Texels<kWidth> texels;
    part<kWidth>(Pairs<kWidth>{loadPair(source + first[lowPair(kPair)])...},
                 Pairs<kWidth>{loadPair(source + first[lowPair(kPair) + 2])...}, texels.topLeft, texels.topRight);
    part<kWidth>(Pairs<kWidth>{loadPair(below + first[lowPair(kPair)])...},
                 Pairs<kWidth>{loadPair(below + first[lowPair(kPair) + 2])...}, texels.bottomLeft, texels.bottomRight);
    return texels;
}

/// The samples at points whose texels are fetched.
template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> sampledAt(const Texels<kWidth>& texels, Lanes<kWidth> x, Lanes<kWidth> y) {
    return bilinear<K>(texels.topLeft, texels.topRight, texels.bottomLeft, texels.bottomRight, x >> 8 & 0xFF,
                       y >> 8 & 0xFF);
}

/// A texel is 1 << kFraction. Steps are told apart from their sign as unsigned numbers wrap.
TAPMOOR_INLINE bool atMostATexel(std::uint32_t stride) {
    constexpr std::uint32_t kTexel = 1U << kFraction;
    return stride <= kTexel || stride >= 0U - kTexel;
}

/// The walk's points that many steps from its start, sampled, and tinted if asked.
template <class K, bool kTinted, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> sampledAtSteps(const Walk& walk, Lanes<kWidth> step, Shares tint) {
    const Lanes<kWidth> x = walk.x + walk.strideX * step;
    const Lanes<kWidth> y = walk.y + walk.strideY * step;
    const Lanes<kWidth> first = (y >> kFraction) * static_cast<std::uint32_t>(walk.width) + (x >> kFraction);
    const Texels<kWidth> texels = fetch<kWidth>(walk.source, walk.width, first, std::make_index_sequence<kWidth / 2>());
    Lanes<kWidth> pixels = sampledAt<K>(texels, x, y);
    if constexpr (kTinted) pixels = tinted<K>(pixels, tint);
    return pixels;
}

/// Lays the last few points of a row, fewer than a block, whose first lies at the walk's start: as a block of their
/// own on a copy of the pixels under them, which only as far as the row goes is put back. The lanes past the row's end
/// sample where its last point does, so that every texel fetched lies inside.
template <class K, bool kTinted, int kWidth = K::kWidth>
TAPMOOR_INLINE void layTail(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    std::array<Pixel, kBlock> laid{};
    std::copy_n(bottom, count, laid.data());
    std::array<std::uint32_t, kBlock> steps{};
    for (int lane = 0; lane < kBlock; ++lane) steps[lane] = std::min(lane, count - 1);
    for (int lanes = 0; lanes < count; lanes += kWidth) {
        const Lanes<kWidth> pixels = sampledAtSteps<K, kTinted>(walk, load<kWidth>(steps.data() + lanes), tint);
        store<kWidth>(laid.data() + lanes, over<K>(pixels, load<kWidth>(laid.data() + lanes)));
    }
    std::copy_n(laid.data(), count, bottom);
}

/// Lays the last few points of a row of a block or more, fewer than a block, as the last block of the row: its first
/// `kept` points, laid already, are stored back as they are. The walk starts at that block's first point, and `amid`
/// tells of its texels.
template <class K, bool kTinted, int kWidth = K::kWidth>
TAPMOOR_INLINE void layLastBlock(const Walk& walk, Pixel* bottom, std::uint32_t kept, Shares tint, Amid amid) {
    const Lanes<kWidth> steps = stepsOf<kWidth>(std::make_index_sequence<kWidth>());
    const Pixel one = kTinted ? rows::tinted(amid.colour, tint) : amid.colour;
    for (int lanes = 0; lanes < kBlock; lanes += kWidth) {
        const Lanes<kWidth> step = steps + static_cast<std::uint32_t>(lanes);
        const Lanes<kWidth> under = load<kWidth>(bottom + lanes);
        Lanes<kWidth> laid;
        if (amid.oneColour) {
            laid = over<K>(all<kWidth>(one), under);
        } else {
            laid = over<K>(sampledAtSteps<K, kTinted>(walk, step, tint), under);
        }
        store<kWidth>(bottom + lanes, pastKept<kWidth>(under, laid, step, kept));
    }
}

template <class K, bool kTinted, int kWidth = K::kWidth>
TAPMOOR_INLINE void laySampledBlocks(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    const Pixel* source = walk.source;
    const int width = walk.width;
    const Lanes<kWidth> steps = stepsOf<kWidth>(std::make_index_sequence<kWidth>());
    Lanes<kWidth> x = walk.x + walk.strideX * steps;
    Lanes<kWidth> y = walk.y + walk.strideY * steps;
    const std::uint32_t acrossX = walk.strideX * kWidth;
    const std::uint32_t acrossY = walk.strideY * kWidth;
    const int tileColumns = tilesAcross(width);
    std::uint32_t firstX = walk.x;
    std::uint32_t firstY = walk.y;
    // Then the texels of a block's eight points lie within a texel less than a tile of its first one, which
    // leaves them in that point's tile or those next to it.
    const bool near = atMostATexel(walk.strideX) && atMostATexel(walk.strideY);
    const bool whole = count >= kBlock;
    for (; count >= kBlock; count -= kBlock, firstX += walk.strideX * kBlock, firstY += walk.strideY * kBlock) {
        const Amid amid =
            near ? aroundTile(walk, tileColumns, firstX, firstY) : amidTiles(walk, tileColumns, firstX, firstY);
        if (amid.oneColour) {
            const Pixel top = kTinted ? rows::tinted(amid.colour, tint) : amid.colour;
            for (int lanes = 0; lanes < kBlock; lanes += kWidth) layOne<K>(top, bottom + lanes);
            bottom += kBlock;
            x += walk.strideX * kBlock;
            y += walk.strideY * kBlock;
            continue;
        }
        for (int lanes = 0; lanes < kBlock; lanes += kWidth, bottom += kWidth, x += acrossX, y += acrossY) {
            const Lanes<kWidth> first = (y >> kFraction) * static_cast<std::uint32_t>(width) + (x >> kFraction);
            // A picture turned a little, as a fighter is, takes its next row of points from about a row further down:
            // what that row will want, below the two rows these points mix, is asked for now.
            __builtin_prefetch(source + 2 * width + first[0]);
            __builtin_prefetch(source + 2 * width + first[kWidth - 1]);
            const Texels<kWidth> texels = fetch<kWidth>(source, width, first, std::make_index_sequence<kWidth / 2>());
            // Most blocks lie amid texels of one colour, clear or solid, which need no mixing.
            const Lanes<kWidth> differs = (texels.topLeft ^ texels.topRight) |
                                          (texels.bottomLeft ^ texels.bottomRight) |
                                          (texels.topLeft ^ texels.bottomLeft) | (texels.topLeft ^ texels.topLeft[0]);
            if (zeroThroughout<kWidth>(differs)) {
                layOne<K>(kTinted ? rows::tinted(texels.topLeft[0], tint) : texels.topLeft[0], bottom);
                continue;
            }
            Lanes<kWidth> pixels = sampledAt<K>(texels, x, y);
            if constexpr (kTinted) pixels = tinted<K>(pixels, tint);
            // Amid an opaque figure, what lies under it needn't even be read.
            if (opaqueThroughout<kWidth>(pixels)) {
                store<kWidth>(bottom, pixels);
            } else {
                store<kWidth>(bottom, over<K>(pixels, load<kWidth>(bottom)));
            }
        }
    }
    if (count > 0 && whole) {
        // The row's last block overlaps the one before it, rather than take the slower way of a short row.
        const auto kept = static_cast<std::uint32_t>(kBlock - count);
        Walk last = walk;
        last.x = firstX - walk.strideX * kept;
        last.y = firstY - walk.strideY * kept;
        const Amid amid =
            near ? aroundTile(walk, tileColumns, last.x, last.y) : amidTiles(walk, tileColumns, last.x, last.y);
        layLastBlock<K, kTinted>(last, bottom - kept, kept, tint, amid);
    } else if (count > 0) {
        Walk tail = walk;
        tail.x = firstX;
        tail.y = firstY;
        layTail<K, kTinted>(tail, bottom, count, tint);
    }
}

template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE void laySampledIn(const Walk& given, Pixel* bottom, int count, Shares tint) {
    // A copy of its own, which no pixel laid may change, so that its fields stay in registers rather than be read again
    // after each store.
    const Walk walk = given;
    if (tint.plain()) {
        laySampledBlocks<K, false>(walk, bottom, count, tint);
    } else {
        laySampledBlocks<K, true>(walk, bottom, count, tint);
    }
}

}  // namespace
}  // namespace tapmoor::rows
