#include "engine/draw/pixel_rows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/draw/kernels.h"
#include "platform/compat.h"

// The blocks are vectors of the compiler's own, which it maps onto whatever the target has: SSE2 or AVX2 registers,
// WebAssembly's 128-bit vectors, or plain words where there are none. Each set of kernels (kernels.h) is a copy of the
// same templates: resampling works on eight lanes in AVX2's and on four in the others, which is what the registers
// hold, and the plain words multiply as the plain formulas do. Which set lays the rows is chosen in kernels.cpp.
// GCC picks lanes out of two vectors by indices that vary, as AVX2's permutes do.
#if defined(TAPMOOR_WIDE_KERNELS) && !defined(__clang__)
#define TAPMOOR_PERMUTES 1
#endif

namespace tapmoor::rows {
namespace {

/// Rows are laid and checked for clear tiles in blocks of this many pixels.
constexpr int kBlock = 8;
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

/// Whether the tiles show that all texels of a block of points are one: they lie between those of its first and last
/// points, as all lie on one line.
struct Amid {
    bool oneColour;
    Pixel colour;
};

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
            AlongAxes::Amid& amid = columns.amids[block];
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
        const AlongAxes::Amid& amid = columns.amids[block];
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
