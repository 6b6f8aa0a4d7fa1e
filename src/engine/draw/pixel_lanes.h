// Of the kernels that lay rows (pixel_rows.cpp), the blocks of pixels held in vectors and the arithmetic on them:
// mixing, scaling, tinting and compositing one over another, for each set of kernels (`Set`). Included there alone.
//
// The blocks are vectors of the compiler's own, which it maps onto whatever the target has: SSE2 or AVX2 registers,
// WebAssembly's 128-bit vectors, or plain words where there are none. Each set of kernels (kernels.h) is a copy of the
// same templates: resampling works on eight lanes in AVX2's and on four in the others, which is what the registers
// hold, and the plain words multiply as the plain formulas do. Which set lays the rows is chosen in kernels.cpp.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/draw/kernels.h"
#include "engine/draw/pixel_rows.h"
#include "platform/compat.h"

// GCC picks lanes out of two vectors by indices that vary, as AVX2's permutes do.
#if defined(TAPMOOR_WIDE_KERNELS) && !defined(__clang__)
#define TAPMOOR_PERMUTES 1
#endif

// Internal to the one file that includes it, as its kernels were.
namespace tapmoor::rows {
namespace {

/// Rows are laid and checked for clear tiles in blocks of this many pixels.
inline constexpr int kBlock = 8;
static_assert(kBlock == 1 << kTileShift, "a block of a row lies within one tile");

// The compilers take the vector attribute in a typedef.
// NOLINTBEGIN(modernize-use-using)
template <int kWidth>
struct Vectors {
    typedef std::uint32_t Lanes __attribute__((vector_size(kWidth * sizeof(std::uint32_t))));
    typedef std::uint16_t Halves __attribute__((vector_size(kWidth * sizeof(std::uint32_t))));
    typedef std::uint64_t Pairs __attribute__((vector_size(kWidth * sizeof(std::uint32_t))));
    typedef float Floats __attribute__((vector_size(kWidth * sizeof(std::uint32_t))));
};
// NOLINTEND(modernize-use-using)
template <int kWidth>
using Lanes = typename Vectors<kWidth>::Lanes;
template <int kWidth>
using Halves = typename Vectors<kWidth>::Halves;
template <int kWidth>
using Pairs = typename Vectors<kWidth>::Pairs;
template <int kWidth>
using Floats = typename Vectors<kWidth>::Floats;

#define TAPMOOR_INLINE [[gnu::always_inline]] inline

template <int kWidth>
TAPMOOR_INLINE Lanes<kWidth> load(const Pixel* from) {
    Lanes<kWidth> lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <int kWidth>
TAPMOOR_INLINE void store(Pixel* to, Lanes<kWidth> lanes) {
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

template <int kWidth, std::size_t... kLane>
TAPMOOR_INLINE Lanes<kWidth> broadcast(std::uint32_t value, std::index_sequence<kLane...> /*lanes*/) {
    Lanes<kWidth> first{};
    first[0] = value;
    return __builtin_shufflevector(first, first, (static_cast<void>(kLane), 0)...);
}

/// Every lane the same. Spelt as a shuffle of the first, which GCC makes one broadcast, rather than a sum, which it
/// makes a lane at a time.
template <int kWidth>
TAPMOOR_INLINE Lanes<kWidth> all(std::uint32_t value) {
    return broadcast<kWidth>(value, std::make_index_sequence<kWidth>());
}

template <int kWidth, std::size_t... kStep>
TAPMOOR_INLINE Lanes<kWidth> stepsOf(std::index_sequence<kStep...> /*steps*/) {
    return Lanes<kWidth>{static_cast<std::uint32_t>(kStep)...};
}

/// Of a row's last block, which overlaps the one before it: what lay under it in its first `kept` lanes, laid
/// already, and what is laid now in the rest.
template <int kWidth>
TAPMOOR_INLINE Lanes<kWidth> pastKept(Lanes<kWidth> under, Lanes<kWidth> laid, Lanes<kWidth> step, std::uint32_t kept) {
    const auto keeps = compat::bit_cast<Lanes<kWidth>>(step < kept);
    return (under & keeps) | (laid & ~keeps);
}

/// The bitwise or, and the bitwise and, of all lanes.
template <int kWidth>
TAPMOOR_INLINE Pixel anyBits(Lanes<kWidth> lanes) {
    if constexpr (kWidth == 8) lanes |= __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3);
    if constexpr (kWidth == 8) lanes |= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5);
    if constexpr (kWidth == 8) lanes |= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
    if constexpr (kWidth == 4) lanes |= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    if constexpr (kWidth == 4) lanes |= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
    return lanes[0];
}

template <int kWidth>
TAPMOOR_INLINE Pixel commonBits(Lanes<kWidth> lanes) {
    if constexpr (kWidth == 8) lanes &= __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3);
    if constexpr (kWidth == 8) lanes &= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5);
    if constexpr (kWidth == 8) lanes &= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
    if constexpr (kWidth == 4) lanes &= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    if constexpr (kWidth == 4) lanes &= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
    return lanes[0];
}

#ifdef TAPMOOR_WIDE_KERNELS
// AVX2 tells in one instruction whether some bits of a whole register are all set or all clear; the compiler doesn't
// find that from a reduction across lanes. These are called only from the wide kernels, which are flattened, so that
// they are inlined there and nowhere else.
[[gnu::target("avx2")]] inline bool allSetWide(Lanes<8> lanes, std::uint32_t bits) {
    return _mm256_testc_si256(compat::bit_cast<__m256i>(lanes), _mm256_set1_epi32(static_cast<int>(bits))) != 0;
}

[[gnu::target("avx2")]] inline bool allClearWide(Lanes<8> lanes) {
    const auto whole = compat::bit_cast<__m256i>(lanes);
    return _mm256_testz_si256(whole, whole) != 0;
}
#endif

/// Every lane is opaque. The wide kernels alone test a whole register at once.
template <int kWidth>
TAPMOOR_INLINE bool opaqueThroughout(Lanes<kWidth> lanes) {
#ifdef TAPMOOR_WIDE_KERNELS
    if constexpr (kWidth == 8) return allSetWide(lanes, kAlpha);
#endif
    return commonBits<kWidth>(lanes) >= kAlpha;
}

/// Every lane is zero.
template <int kWidth>
TAPMOOR_INLINE bool zeroThroughout(Lanes<kWidth> lanes) {
#ifdef TAPMOOR_WIDE_KERNELS
    if constexpr (kWidth == 8) return allClearWide(lanes);
#endif
    return anyBits<kWidth>(lanes) == 0;
}

/// A set of kernels: how many lanes resampling works on at once, and whether each channel is multiplied in a 16-bit
/// half of a lane, or two at once in the halves of a word.
template <int kLanes, bool kHalfMultiplies>
struct Set {
    static constexpr int kWidth = kLanes;
    static constexpr bool kHalves = kHalfMultiplies;
};
using Wide = Set<8, true>;
using Narrow = Set<4, true>;
using PlainWords = Set<4, false>;

// Each channel gets a 16-bit half of a lane: blue and red in one vector, green and alpha in another. Channels are at
// most 255 and shares at most 256, so what multiplying a whole word gives in each half, a 16-bit multiply gives too.
template <int kWidth>
struct Channels {
    Halves<kWidth> blueRed;
    Halves<kWidth> greenAlpha;
};

template <int kWidth>
TAPMOOR_INLINE Channels<kWidth> split(Lanes<kWidth> pixels) {
    const auto halves = compat::bit_cast<Halves<kWidth>>(pixels);
    return {halves & 0xFF, halves >> 8};
}

template <int kWidth>
TAPMOOR_INLINE Lanes<kWidth> joined(const Channels<kWidth>& channels) {
    return compat::bit_cast<Lanes<kWidth>>(channels.blueRed | channels.greenAlpha << 8);
}

/// A share for both halves of each lane.
template <int kWidth>
TAPMOOR_INLINE Halves<kWidth> paired(Lanes<kWidth> share) {
    return compat::bit_cast<Halves<kWidth>>(share | share << 16);
}

/// `from * (256 - share) + to * share` is `from * 256 + (to - from) * share`, which lies within 16 bits, so it comes
/// out whole even though the difference and its product wrap around.
template <int kWidth>
TAPMOOR_INLINE Halves<kWidth> mixedHalves(Halves<kWidth> from, Halves<kWidth> to, Halves<kWidth> share) {
    return ((from << 8) + (to - from) * share) >> 8;
}

template <int kWidth>
TAPMOOR_INLINE Channels<kWidth> mixedChannels(const Channels<kWidth>& from, const Channels<kWidth>& to,
                                              Halves<kWidth> share) {
    return {mixedHalves<kWidth>(from.blueRed, to.blueRed, share),
            mixedHalves<kWidth>(from.greenAlpha, to.greenAlpha, share)};
}

template <int kWidth>
TAPMOOR_INLINE Lanes<kWidth> scaledBy(Lanes<kWidth> pixels, Halves<kWidth> blueRed, Halves<kWidth> greenAlpha) {
    const Channels<kWidth> channels = split<kWidth>(pixels);
    return compat::bit_cast<Lanes<kWidth>>((channels.blueRed * blueRed >> 8) |
                                           (channels.greenAlpha * greenAlpha & 0xFF00));
}

// Below, the kernels of a set `K` work on its lanes unless told how many. In the plain words, two channels are worked
// on at once in the two halves of a word, as in the plain formulas.

/// Each pixel mixed with its partner, as `rows::mixed` does.
template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> mixedLanes(Lanes<kWidth> from, Lanes<kWidth> to, Lanes<kWidth> share) {
    if constexpr (K::kHalves) {
        return joined<kWidth>(mixedChannels<kWidth>(split<kWidth>(from), split<kWidth>(to), paired<kWidth>(share)));
    } else {
        const Lanes<kWidth> rest = 256 - share;
        return (((from & kRedBlue) * rest + (to & kRedBlue) * share) >> 8 & kRedBlue) |
               (((from >> 8 & kRedBlue) * rest + (to >> 8 & kRedBlue) * share) & ~kRedBlue);
    }
}

template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> bilinear(Lanes<kWidth> topLeft, Lanes<kWidth> topRight, Lanes<kWidth> bottomLeft,
                                      Lanes<kWidth> bottomRight, Lanes<kWidth> across, Lanes<kWidth> down) {
    if constexpr (K::kHalves) {
        const Halves<kWidth> sideways = paired<kWidth>(across);
        return joined<kWidth>(mixedChannels<kWidth>(
            mixedChannels<kWidth>(split<kWidth>(topLeft), split<kWidth>(topRight), sideways),
            mixedChannels<kWidth>(split<kWidth>(bottomLeft), split<kWidth>(bottomRight), sideways),
            paired<kWidth>(down)));
    } else {
        return mixedLanes<K, kWidth>(mixedLanes<K, kWidth>(topLeft, topRight, across),
                                     mixedLanes<K, kWidth>(bottomLeft, bottomRight, across), down);
    }
}

template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> scaled(Lanes<kWidth> pixels, Lanes<kWidth> share) {
    if constexpr (K::kHalves) {
        const Halves<kWidth> both = paired<kWidth>(share);
        return scaledBy<kWidth>(pixels, both, both);
    } else {
        return ((pixels & kRedBlue) * share >> 8 & kRedBlue) | ((pixels >> 8 & kRedBlue) * share & ~kRedBlue);
    }
}

template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> tinted(Lanes<kWidth> pixels, Shares tint) {
    if constexpr (K::kHalves) {
        return scaledBy<kWidth>(pixels, compat::bit_cast<Halves<kWidth>>(all<kWidth>(tint.blueRed)),
                                compat::bit_cast<Halves<kWidth>>(all<kWidth>(tint.greenAlpha)));
    } else {
        const auto times = [](Lanes<kWidth> halves, std::uint32_t pair) {
            return ((halves & 0xFFFF) * (pair & 0xFFFF)) | ((halves >> 16) * (pair >> 16) << 16);
        };
        return (times(pixels & kRedBlue, tint.blueRed) >> 8 & kRedBlue) |
               (times(pixels >> 8 & kRedBlue, tint.greenAlpha) & ~kRedBlue);
    }
}

template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE Lanes<kWidth> over(Lanes<kWidth> top, Lanes<kWidth> bottom) {
    return top + scaled<K, kWidth>(bottom, 256 - (top >> 24));
}

/// Lays lanes that, already tinted, all hold the same pixel.
template <class K, int kWidth = K::kWidth>
TAPMOOR_INLINE void layOne(Pixel top, Pixel* bottom) {
    if (top == 0) return;
    if (top >= kAlpha) {
        store<kWidth>(bottom, all<kWidth>(top));
    } else {
        store<kWidth>(bottom, over<K>(all<kWidth>(top), load<kWidth>(bottom)));
    }
}

template <class K, bool kTinted>
TAPMOOR_INLINE void layBlocks(const Pixel* top, Pixel* bottom, int count, Shares tint) {
    const bool whole = count >= kBlock;
    for (; count >= kBlock; count -= kBlock, top += kBlock, bottom += kBlock) {
        Lanes<kBlock> pixels = load<kBlock>(top);
        if constexpr (kTinted) pixels = tinted<K, kBlock>(pixels, tint);
        // Most blocks are all clear or all solid.
        if (commonBits<kBlock>(pixels) >= kAlpha) {
            store<kBlock>(bottom, pixels);
        } else if (anyBits<kBlock>(pixels) != 0) {
            store<kBlock>(bottom, over<K, kBlock>(pixels, load<kBlock>(bottom)));
        }
    }
    if (count > 0 && whole) {
        // The row's last block overlaps the one before it, whose pixels it stores back as they are.
        const auto kept = static_cast<std::uint32_t>(kBlock - count);
        Lanes<kBlock> pixels = load<kBlock>(top - kept);
        if constexpr (kTinted) pixels = tinted<K, kBlock>(pixels, tint);
        const Lanes<kBlock> under = load<kBlock>(bottom - kept);
        store<kBlock>(bottom - kept, pastKept<kBlock>(under, over<K, kBlock>(pixels, under),
                                                      stepsOf<kBlock>(std::make_index_sequence<kBlock>()), kept));
        return;
    }
    for (int x = 0; x < count; ++x) bottom[x] = rows::over(kTinted ? rows::tinted(top[x], tint) : top[x], bottom[x]);
}

}  // namespace
}  // namespace tapmoor::rows
