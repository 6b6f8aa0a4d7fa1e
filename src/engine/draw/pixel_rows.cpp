#include "engine/draw/pixel_rows.h"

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

/// Each half of each lane times a share of at most 256. Halves hold channels of at most 255, so no product spills
/// into the other half, and multiplying the halves apart gives what multiplying the word does.
TAPMOOR_INLINE Lanes times(Lanes halves, Lanes share) {
#ifdef TAPMOOR_HALF_MULTIPLIES
    return std::bit_cast<Lanes>(std::bit_cast<Halves>(halves) * std::bit_cast<Halves>(share | share << 16));
#else
    return halves * share;
#endif
}

/// The same with a share for each half, paired as in a word.
TAPMOOR_INLINE Lanes timesPairs(Lanes halves, Lanes pairs) {
#ifdef TAPMOOR_HALF_MULTIPLIES
    return std::bit_cast<Lanes>(std::bit_cast<Halves>(halves) * std::bit_cast<Halves>(pairs));
#else
    return ((halves & 0xFFFF) * (pairs & 0xFFFF)) | ((halves >> 16) * (pairs >> 16) << 16);
#endif
}

TAPMOOR_INLINE Lanes scaled(Lanes pixels, Lanes share) {
    return (times(pixels & kRedBlue, share) >> 8 & kRedBlue) | (times(pixels >> 8 & kRedBlue, share) & ~kRedBlue);
}

TAPMOOR_INLINE Lanes mixed(Lanes from, Lanes to, Lanes share) {
    const Lanes rest = 256 - share;
    return ((times(from & kRedBlue, rest) + times(to & kRedBlue, share)) >> 8 & kRedBlue) |
           ((times(from >> 8 & kRedBlue, rest) + times(to >> 8 & kRedBlue, share)) & ~kRedBlue);
}

TAPMOOR_INLINE Lanes over(Lanes top, Lanes bottom) {
    return top + scaled(bottom, 256 - (top >> 24));
}

TAPMOOR_INLINE Lanes tinted(Lanes pixels, Shares tint) {
    return (timesPairs(pixels & kRedBlue, all(tint.blueRed)) >> 8 & kRedBlue) |
           (timesPairs(pixels >> 8 & kRedBlue, all(tint.greenAlpha)) & ~kRedBlue);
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

template <bool kTinted>
TAPMOOR_INLINE void laySampledBlocks(const Walk& walk, Pixel* bottom, int count, Shares tint) {
    const Pixel* source = walk.source;
    const int width = walk.width;
    const Lanes steps{0, 1, 2, 3, 4, 5, 6, 7};
    Lanes x = walk.x + walk.strideX * steps;
    Lanes y = walk.y + walk.strideY * steps;
    const std::uint32_t blockX = walk.strideX * kBlock;
    const std::uint32_t blockY = walk.strideY * kBlock;
    for (; count >= kBlock; count -= kBlock, bottom += kBlock, x += blockX, y += blockY) {
        const Lanes first = (y >> kFraction) * static_cast<std::uint32_t>(width) + (x >> kFraction);
        // Each pair of texels side by side is fetched at once, then the pairs are parted into left and right.
        Pairs upperLeft{loadPair(source + first[0]), loadPair(source + first[1]), loadPair(source + first[2]),
                        loadPair(source + first[3])};
        Pairs upperRight{loadPair(source + first[4]), loadPair(source + first[5]), loadPair(source + first[6]),
                         loadPair(source + first[7])};
        const Pixel* below = source + width;
        Pairs lowerLeft{loadPair(below + first[0]), loadPair(below + first[1]), loadPair(below + first[2]),
                        loadPair(below + first[3])};
        Pairs lowerRight{loadPair(below + first[4]), loadPair(below + first[5]), loadPair(below + first[6]),
                         loadPair(below + first[7])};
        const Lanes a = std::bit_cast<Lanes>(upperLeft);
        const Lanes b = std::bit_cast<Lanes>(upperRight);
        const Lanes c = std::bit_cast<Lanes>(lowerLeft);
        const Lanes d = std::bit_cast<Lanes>(lowerRight);
        const Lanes topLeft = __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14);
        const Lanes topRight = __builtin_shufflevector(a, b, 1, 3, 5, 7, 9, 11, 13, 15);
        const Lanes bottomLeft = __builtin_shufflevector(c, d, 0, 2, 4, 6, 8, 10, 12, 14);
        const Lanes bottomRight = __builtin_shufflevector(c, d, 1, 3, 5, 7, 9, 11, 13, 15);

        // Most blocks lie amid texels of one colour, clear or solid, which need no mixing.
        const Lanes differs =
            (topLeft ^ topRight) | (bottomLeft ^ bottomRight) | (topLeft ^ bottomLeft) | (topLeft ^ topLeft[0]);
        if (anyBits(differs) == 0) {
            layOne(kTinted ? rows::tinted(topLeft[0], tint) : topLeft[0], bottom);
            continue;
        }
        const Lanes across = x >> 8 & 0xFF;
        Lanes pixels = mixed(mixed(topLeft, topRight, across), mixed(bottomLeft, bottomRight, across), y >> 8 & 0xFF);
        if constexpr (kTinted) pixels = tinted(pixels, tint);
        store(bottom, over(pixels, load(bottom)));
    }
    for (int step = 0; step < count; ++step) {
        const Pixel pixel = sampled(source, width, x[0] + walk.strideX * step, y[0] + walk.strideY * step);
        bottom[step] = rows::over(kTinted ? rows::tinted(pixel, tint) : pixel, bottom[step]);
    }
}

}  // namespace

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
