// The inner loops of laying one picture over another, a row at a time. Pixels are 0xAARRGGBB with premultiplied alpha.
// Each works on blocks of eight pixels at once in vector instructions, of the set of kernels that kernels.h chooses.
// Every pixel comes out as the plain formulas below give it, whichever set lays it.
//
// The words used here, and what graphics code elsewhere calls them:
// - lay: to composite a picture over another, the Porter-Duff "over": top + bottom * (1 - alpha of top).
// - `Shares`: a tint as a modulation, what each channel is multiplied by, from 0 (none of it) to 256 (all).
// - `Walk`: an affine span, the source positions of a row of points laid from a turned or scaled picture: a start and
//   a constant step, in fixed point.
// - `Amid`: a uniform block, whose texels all lie in tiles of one colour, so that its samples are that colour and
//   need not be fetched.
// - `AlongAxes::Held`: which rows of the picture are mixed across already; each is kept as its number plus one, so
//   that zero, as it starts, means none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tapmoor::rows {

using Pixel = std::uint32_t;
constexpr Pixel kAlpha = 0xFF000000;
constexpr Pixel kRedBlue = 0x00FF00FF;

/// What a tint keeps of each channel, from 0 to 256, paired as the channels lie in a pixel's two halves.
struct Shares {
    std::uint32_t blueRed = 256 | 256 << 16;
    std::uint32_t greenAlpha = 256 | 256 << 16;

    bool plain() const { return blueRed == (256 | 256 << 16) && greenAlpha == blueRed; }
};

/// Shares run from 0 to 256. Two channels are worked on at once, in the two halves of a word.
inline Pixel scaled(Pixel pixel, Pixel share) {
    return ((pixel & kRedBlue) * share >> 8 & kRedBlue) | ((pixel >> 8 & kRedBlue) * share & ~kRedBlue);
}

inline Pixel mixed(Pixel from, Pixel to, Pixel share) {
    const Pixel rest = 256 - share;
    return (((from & kRedBlue) * rest + (to & kRedBlue) * share) >> 8 & kRedBlue) |
           (((from >> 8 & kRedBlue) * rest + (to >> 8 & kRedBlue) * share) & ~kRedBlue);
}

inline Pixel over(Pixel top, Pixel bottom) {
    return top + scaled(bottom, 256 - (top >> 24));
}

inline Pixel tinted(Pixel pixel, Shares tint) {
    const auto times = [](Pixel channel, std::uint32_t share) { return channel * share >> 8; };
    return times(pixel >> 24, tint.greenAlpha >> 16) << 24 | times(pixel >> 16 & 0xFF, tint.blueRed >> 16) << 16 |
           times(pixel >> 8 & 0xFF, tint.greenAlpha & 0xFFFF) << 8 | times(pixel & 0xFF, tint.blueRed & 0xFFFF);
}

/// Source positions are in 1/65536 of a pixel.
constexpr int kFraction = 16;

/// A picture is cut into tiles of this many pixels square, and those that hold one colour only, clear or not, are
/// marked, so that a sample amid them is known without fetching its texels.
constexpr int kTileShift = 3;

inline int tilesAcross(int pixels) {
    return (pixels + (1 << kTileShift) - 1) >> kTileShift;
}

/// What each tile of a picture holds, row by row.
struct Tiles {
    static constexpr std::uint8_t kClear = 0;
    static constexpr std::uint8_t kOneColour = 1;
    static constexpr std::uint8_t kColours = 2;
    /// Added to the mark of a tile whose pixels all hide what lies under them.
    static constexpr std::uint8_t kOpaque = 4;

    /// What a mark says of the colours alone.
    static std::uint8_t held(std::uint8_t mark) { return mark & (kOneColour | kColours); }

    /// One of the three for each tile, with kOpaque as it applies, and a few to spare after them that are clear.
    std::vector<std::uint8_t> marks;
    /// The colour of each tile that holds only one.
    std::vector<Pixel> colours;
    /// For each tile, one of the three for it and the tiles around it together, those beyond the picture's edge left
    /// out: the points of a block that step at most a texel at a time find all their texels there.
    std::vector<std::uint8_t> around;
};

Tiles tilesOf(const Pixel* pixels, int width, int height);

/// Whether the tiles show that all the texels that a block of points takes are of one colour, and which.
struct Amid {
    bool oneColour = false;
    Pixel colour = 0;
};

/// Points a step apart across a picture, all four of whose nearest texels lie inside it. The positions wrap around as
/// unsigned numbers do, which leaves every point that lies inside as it is.
struct Walk {
    const Pixel* source;
    int width;
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t strideX;
    std::uint32_t strideY;
    const Tiles* tiles;
};

/// Bilinear: the four texels nearest the point, weighed by how near it lies.
inline Pixel sampled(const Pixel* source, int width, std::uint32_t x, std::uint32_t y) {
    const Pixel* first = source + static_cast<std::ptrdiff_t>(y >> kFraction) * width + (x >> kFraction);
    const Pixel across = x >> 8 & 0xFF;
    return mixed(mixed(first[0], first[1], across), mixed(first[width], first[width + 1], across), y >> 8 & 0xFF);
}

/// Rows of points a step apart across a picture that is scaled but not turned, all four of whose nearest texels lie
/// inside it: the points of a row lie at one height, and those of each column at one place across. So each row of
/// the picture is mixed across once, at the columns' places, for all the rows of points that lie beside it, and each
/// point mixes two of those down, which gives what sampling it alone does.
class AlongAxes {
public:
    /// The rows' points start at `x` and lie `strideX` apart, `count` of them.
    void begin(const Pixel* source, int width, const Tiles* tiles, std::uint32_t x, std::uint32_t strideX, int count);
    bool begunAt(std::uint32_t x, int count) const { return count == count_ && x == x_; }
    /// Lays the samples of the row of points at height `y`, tinted, over `bottom` from its first pixel on.
    void lay(std::uint32_t y, Pixel* bottom, Shares tint);

    /// Those rows of tiles (none, if 0), and which rows of the picture are mixed across, by the parity of their
    /// numbers, each as its number plus one (0 for none). Each is mixed at the blocks that aren't amid one colour.
    struct Held {
        std::uint32_t tileRows = 0;
        std::array<std::uint32_t, 2> lines{};
    };
    /// For the kernels: what `begin` found.
    struct Columns {
        const Pixel* source;
        int width;
        const Tiles* tiles;
        std::uint32_t x;
        std::uint32_t strideX;
        int count;
        /// Each point's left texel, and how far it lies towards the right one, from 0 to 255.
        const std::uint32_t* lefts;
        const std::uint32_t* across;
        /// Of each block of eight points, the leftmost texel, if all their texels lie within sixteen from it, else
        /// `kFar`.
        const std::uint32_t* nearest;
        /// Whether each block's texels lie amid tiles of one colour, found for the rows of tiles that the blocks
        /// were last laid within.
        Amid* amids;
        /// A row of the picture mixed across, by the parity of its number.
        std::array<Pixel*, 2> mixedRows;
        Held* held;
    };

    static constexpr std::uint32_t kFar = ~0U;

private:
    std::uint32_t x_ = 0;
    int count_ = -1;
    Columns columns_{};
    std::vector<std::uint32_t> lefts_, across_, nearest_;
    std::vector<Amid> amids_;
    std::array<std::vector<Pixel>, 2> mixedRows_;
    Held held_;
};

/// Lays each pixel of `top`, tinted, over the one below it.
void lay(const Pixel* top, Pixel* bottom, int count, Shares tint);
/// Lays the samples at `count` points of the walk, tinted, over `bottom` from its first pixel on.
void laySampled(const Walk& walk, Pixel* bottom, int count, Shares tint);

}  // namespace tapmoor::rows
