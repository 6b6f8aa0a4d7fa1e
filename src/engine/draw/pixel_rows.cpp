#include "engine/draw/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The blocks are vectors of the compiler's own, which it maps onto whatever the target has: two SSE2 registers, one
// AVX2 register, WebAssembly's 128-bit vectors, or plain words where there are none. An AVX2 copy of each kernel is
// chosen when the processor has it.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define TAPMOOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define TAPMOOR_KERNEL
#endif
// Where there are vector multiplies of 16-bit halves, two channels of a word are multiplied in one lane each.
#if defined(__SSE2__) || defined(__wasm_simd128__) || defined(__ARM_NEON)
#define TAPMOOR_HALF_MULTIPLIES 1
#endif

namespace tapmoor::rows {
namespace {

constexpr int kBlock = 8;
static_assert(kBlock == 1 << kTileShift, "a block of a row lies within one tile");
using Lanes = std::uint32_t __attribute__((vector_size(kBlock * sizeof(std::uint32_t))));
using Halves = std::uint16_t __attribute__((vector_size(kBlock * sizeof(std::uint32_t))));
using Pairs = std::uint64_t __attribute__((vector_size(kBlock * sizeof(std::uint32_t))));

#define TAPMOOR_INLINE [[gnu::always_inline]] inline

TAPMOOR_INLINE Lanes load(const Pixel* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

TAPMOOR_INLINE void store(Pixel* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

TAPMOOR_INLINE std::uint64_t loadPair(const Pixel* from) {
    std::uint64_t pair = 0;
    std::memcpy(&pair, from, sizeof pair);
    return pair;
}

/// The marks of four tiles side by side, the first in the lowest byte.
TAPMOOR_INLINE std::uint32_t fourTiles(const std::uint8_t* tiles) {
    std::uint32_t marks = 0;
    std::memcpy(&marks, tiles, sizeof marks);
    if constexpr (std::endian::native == std::endian::big) marks = __builtin_bswap32(marks);
    return marks;
}

TAPMOOR_INLINE Lanes all(Pixel pixel) {
    return Lanes{} + pixel;
}

/// The bitwise or, and the bitwise and, of all lanes.
TAPMOOR_INLINE Pixel anyBits(Lanes lanes) {
    lanes |= __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3);
    lanes |= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5);
    lanes |= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
    return lanes[0];
}

TAPMOOR_INLINE Pixel commonBits(Lanes lanes) {
    lanes &= __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3);
    lanes &= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5);
    lanes &= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
    return lanes[0];
}

#ifdef TAPMOOR_HALF_MULTIPLIES
// Each channel gets a 16-bit half of a lane: blue and red in one vector, green and alpha in another. Channels are at
// most 255 and shares at most 256, so what multiplying a whole word gives in each half, a 16-bit multiply gives too.
struct Channels {
    Halves blueRed;
    Halves greenAlpha;
};

TAPMOOR_INLINE Channels split(Lanes pixels) {
    const auto halves = std::bit_cast<Halves>(pixels);
    return {halves & 0xFF, halves >> 8};
}

TAPMOOR_INLINE Lanes joined(const Channels& channels) {
    return std::bit_cast<Lanes>(channels.blueRed | channels.greenAlpha << 8);
}

/// A share for both halves of each lane.
TAPMOOR_INLINE Halves paired(Lanes share) {
    return std::bit_cast<Halves>(share | share << 16);
}

/// `from * (256 - share) + to * share` is `from * 256 + (to - from) * share`, which lies within 16 bits, so it comes
/// out whole even though the difference and its product wrap around.
TAPMOOR_INLINE Halves mixedHalves(Halves from, Halves to, Halves share) {
    return ((from << 8) + (to - from) * share) >> 8;
}

TAPMOOR_INLINE Channels mixed(const Channels& from, const Channels& to, Halves share) {
    return {mixedHalves(from.blueRed, to.blueRed, share), mixedHalves(from.greenAlpha, to.greenAlpha, share)};
}

TAPMOOR_INLINE Lanes scaledBy(Lanes pixels, Halves blueRed, Halves greenAlpha) {
    const Channels channels = split(pixels);
    return std::bit_cast<Lanes>((channels.blueRed * blueRed >> 8) | (channels.greenAlpha * greenAlpha & 0xFF00));
}

TAPMOOR_INLINE Lanes bilinear(Lanes topLeft, Lanes topRight, Lanes bottomLeft, Lanes bottomRight, Lanes across,
                              Lanes down) {
    const Halves sideways = paired(across);
    return joined(mixed(mixed(split(topLeft), split(topRight), sideways),
                        mixed(split(bottomLeft), split(bottomRight), sideways), paired(down)));
}

TAPMOOR_INLINE Lanes scaled(Lanes pixels, Lanes share) {
    const Halves both = paired(share);
    return scaledBy(pixels, both, both);
}

TAPMOOR_INLINE Lanes tinted(Lanes pixels, Shares tint) {
    return scaledBy(pixels, std::bit_cast<Halves>(all(tint.blueRed)), std::bit_cast<Halves>(all(tint.greenAlpha)));
}
#else
// Without vectors, two channels are worked on at once in the two halves of a word, as in the plain formulas.
TAPMOOR_INLINE Lanes scaled(Lanes pixels, Lanes share) {
    return ((pixels & kRedBlue) * share >> 8 & kRedBlue) | ((pixels >> 8 & kRedBlue) * share & ~kRedBlue);
}

TAPMOOR_INLINE Lanes mixed(Lanes from, Lanes to, Lanes share) {
    const Lanes rest = 256 - share;
    return (((from & kRedBlue) * rest + (to & kRedBlue) * share) >> 8 & kRedBlue) |
           (((from >> 8 & kRedBlue) * rest + (to >> 8 & kRedBlue) * share) & ~kRedBlue);
}

TAPMOOR_INLINE Lanes bilinear(Lanes topLeft, Lanes topRight, Lanes bottomLeft, Lanes bottomRight, Lanes across,
                              Lanes down) {
    return mixed(mixed(topLeft, topRight, across), mixed(bottomLeft, bottomRight, across), down);
}

TAPMOOR_INLINE Lanes tinted(Lanes pixels, Shares tint) {
    const auto times = [](Lanes halves, std::uint32_t pair) {
        return ((halves & 0xFFFF) * (pair & 0xFFFF)) | ((halves >> 16) * (pair >> 16) << 16);
    };
    return (times(pixels & kRedBlue, tint.blueRed) >> 8 & kRedBlue) |
           (times(pixels >> 8 & kRedBlue, tint.greenAlpha) & ~kRedBlue);
}
#endif

TAPMOOR_INLINE Lanes over(Lanes top, Lanes bottom) {
    return top + scaled(bottom, 256 - (top >> 24));
}

/// Lays a block whose pixels, already tinted, are all one.
TAPMOOR_INLINE void layOne(Pixel top, Pixel* bottom) {
    if (top == 0) return;
    if (top >= kAlpha) {
        store(bottom, all(top));
    } else {
        store(bottom, over(all(top), load(bottom)));
    }
}

template <bool kTinted>
TAPMOOR_INLINE void layBlocks(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    for (; count >= kBlock; count -= kBlock, top += kBlock, bottom += kBlock) {
        Lanes pixels = load(top);
        if constexpr (kTinted) pixels = tinted(pixels, tint);
        // Most blocks are all clear or all solid.
        if (commonBits(pixels) >= kAlpha) {
            store(bottom, pixels);
        } else if (anyBits(pixels) != 0) {
            store(bottom, over(pixels, load(bottom)));
        }
    }
    for (int x = 0; x < count; ++x) bottom[x] = rows::over(kTinted ? rows::tinted(top[x], tint) : top[x], bottom[x]);
}

TAPMOOR_INLINE void part(Lanes low, Lanes high, Lanes& left, Lanes& right) {
    left = __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    right = __builtin_shufflevector(low, high, 1, 3, 5, 7, 9, 11, 13, 15);
}

/// Fetches the four texels nearest each point, given the first of them. Each pair of texels side by side is fetched
/// at once, then the pairs are parted into left and right.
TAPMOOR_INLINE void fetch(const Pixel* source, int width, Lanes first, Lanes& topLeft, Lanes& topRight,
                          Lanes& bottomLeft, Lanes& bottomRight) {
    const Pairs upperLeft{loadPair(source + first[0]), loadPair(source + first[1]), loadPair(source + first[2]),
                          loadPair(source + first[3])};
    const Pairs upperRight{loadPair(source + first[4]), loadPair(source + first[5]), loadPair(source + first[6]),
                           loadPair(source + first[7])};
    const Pixel* below = source + width;
    const Pairs lowerLeft{loadPair(below + first[0]), loadPair(below + first[1]), loadPair(below + first[2]),
                          loadPair(below + first[3])};
    const Pairs lowerRight{loadPair(below + first[4]), loadPair(below + first[5]), loadPair(below + first[6]),
                           loadPair(below + first[7])};
    part(std::bit_cast<Lanes>(upperLeft), std::bit_cast<Lanes>(upperRight), topLeft, topRight);
    part(std::bit_cast<Lanes>(lowerLeft), std::bit_cast<Lanes>(lowerRight), bottomLeft, bottomRight);
}

template <bool kTinted>
TAPMOOR_INLINE void laySampledBlocks(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    const Pixel* source = walk.source;
    const int width = walk.width;
    const Lanes steps{0, 1, 2, 3, 4, 5, 6, 7};
    Lanes x = walk.x + walk.strideX * steps;
    Lanes y = walk.y + walk.strideY * steps;
    const std::uint32_t blockX = walk.strideX * kBlock;
    const std::uint32_t blockY = walk.strideY * kBlock;
    const int tileColumns = tilesAcross(width);
    std::uint32_t firstX = walk.x;
    std::uint32_t firstY = walk.y;
    for (; count >= kBlock;
         count -= kBlock, bottom += kBlock, x += blockX, y += blockY, firstX += blockX, firstY += blockY) {
        // The texels of a block lie between those of its first and last points, as all lie on one line.
        const std::uint32_t lastX = firstX + walk.strideX * (kBlock - 1);
        const std::uint32_t lastY = firstY + walk.strideY * (kBlock - 1);
        const std::uint32_t left = std::min(firstX, lastX) >> kFraction >> kTileShift;
        const std::uint32_t right = ((std::max(firstX, lastX) >> kFraction) + 1) >> kTileShift;
        const std::uint32_t top = std::min(firstY, lastY) >> kFraction >> kTileShift;
        const std::uint32_t down = ((std::max(firstY, lastY) >> kFraction) + 1) >> kTileShift;
        if (right - left < 3 && down - top < 3) {
            // Three tiles of each of three rows at once, less those beyond the block's.
            const std::uint8_t* tiles = walk.inked + static_cast<std::ptrdiff_t>(top) * tileColumns + left;
            std::uint32_t inked = fourTiles(tiles);
            inked |= down > top ? fourTiles(tiles + tileColumns) : 0;
            inked |= down > top + 1 ? fourTiles(tiles + 2 * tileColumns) : 0;
            if ((inked & 0xFFFFFFU >> 8 * (2 - (right - left))) == 0) continue;
        }
        const Lanes first = (y >> kFraction) * static_cast<std::uint32_t>(width) + (x >> kFraction);
        Lanes topLeft;
        Lanes topRight;
        Lanes bottomLeft;
        Lanes bottomRight;
        fetch(source, width, first, topLeft, topRight, bottomLeft, bottomRight);

        // Most blocks lie amid texels of one colour, clear or solid, which need no mixing.
        const Lanes differs =
            (topLeft ^ topRight) | (bottomLeft ^ bottomRight) | (topLeft ^ bottomLeft) | (topLeft ^ topLeft[0]);
        if (anyBits(differs) == 0) {
            layOne(kTinted ? rows::tinted(topLeft[0], tint) : topLeft[0], bottom);
            continue;
        }
        Lanes pixels = bilinear(topLeft, topRight, bottomLeft, bottomRight, x >> 8 & 0xFF, y >> 8 & 0xFF);
        if constexpr (kTinted) pixels = tinted(pixels, tint);
        store(bottom, over(pixels, load(bottom)));
    }
    for (int step = 0; step < count; ++step) {
        const Pixel pixel = sampled(source, width, x[0] + walk.strideX * step, y[0] + walk.strideY * step);
        bottom[step] = rows::over(kTinted ? rows::tinted(pixel, tint) : pixel, bottom[step]);
    }
}

}  // namespace

TAPMOOR_KERNEL void findInk(const Pixel* pixels, int width, int height, std::uint8_t* inked) {
    const int columns = tilesAcross(width);
    for (int y = 0; y < height; ++y, pixels += width) {
        std::uint8_t* tiles = inked + static_cast<std::ptrdiff_t>(y >> kTileShift) * columns;
        int x = 0;
        for (; x + kBlock <= width; x += kBlock) tiles[x >> kTileShift] |= anyBits(load(pixels + x)) != 0 ? 1 : 0;
        for (; x < width; ++x) tiles[x >> kTileShift] |= pixels[x] != 0 ? 1 : 0;
    }
}

TAPMOOR_KERNEL void lay(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    if (tint.plain()) {
        layBlocks<false>(top, bottom, count, tint);
    } else {
        layBlocks<true>(top, bottom, count, tint);
    }
}

TAPMOOR_KERNEL void laySampled(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    if (tint.plain()) {
        laySampledBlocks<false>(walk, bottom, count, tint);
    } else {
        laySampledBlocks<true>(walk, bottom, count, tint);
    }
}

}  // namespace tapmoor::rows
