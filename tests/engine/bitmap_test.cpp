// Laying pictures over one another in vector blocks gives every pixel that one pixel at a time does.
#include <SDL.h>
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "engine/draw/bitmap.h"
#include "support/kernels.h"

namespace tapmoor {
namespace {

using Pixel = std::uint32_t;

/// The plain formulas, a pixel at a time.
namespace plain {

// Picks two channels that lie 16 bits apart. Each then has eight free bits above it, so both can
// be multiplied by a share of up to 256 at once without running into one another.
constexpr Pixel kRedBlue = 0x00FF00FF;

// Multiplies each channel by share / 256, rounding down; a share of 256 changes nothing. Alpha and
// green are moved down before the product and need no shift back, since the product leaves them in
// their own places. A channel of 0x80 with share 128 becomes 0x40.
Pixel scaled(Pixel pixel, Pixel share) {
    return ((pixel & kRedBlue) * share >> 8 & kRedBlue) | ((pixel >> 8 & kRedBlue) * share & ~kRedBlue);
}

// The two weights add up to 256, so a channel's sum stays within 255 * 256 and can't spill over.
// The sum is rounded down once; rounding each term by itself would give other pixels.
Pixel mixed(Pixel from, Pixel to, Pixel share) {
    return (((from & kRedBlue) * (256 - share) + (to & kRedBlue) * share) >> 8 & kRedBlue) |
           (((from >> 8 & kRedBlue) * (256 - share) + (to >> 8 & kRedBlue) * share) & ~kRedBlue);
}

Pixel over(Pixel top, Pixel bottom) {
    // The colours are premultiplied, so the top is added as it is. An alpha of 255 leaves the
    // bottom a share of 1, which rounds to nothing, and a clear top leaves the bottom whole. Where
    // a colour exceeds its alpha the sum may carry into the next channel, and the drawn picture
    // has to agree even there.
    return top + scaled(bottom, 256 - (top >> 24));
}

Pixel tinted(Pixel pixel, Color color) {
    color = glm::clamp(color, 0.0F, 1.0F);
    // The tint is premultiplied too, and its shares are cut to whole numbers. Color(1, 0.5, 0.2,
    // 0.8) gives 204, 102, 40 and, for alpha, 204; white gives 256 throughout and changes nothing.
    const glm::uvec4 share(Color(Vec3(color) * color.a, color.a) * 256.0F);
    return (pixel >> 24) * share.a >> 8 << 24 | (pixel >> 16 & 0xFF) * share.r >> 8 << 16 |
           (pixel >> 8 & 0xFF) * share.g >> 8 << 8 | (pixel & 0xFF) * share.b >> 8;
}

/// Texels outside count as clear. Positions are in 1/65536 of a pixel.
Pixel sampled(const Bitmap& source, std::int64_t x, std::int64_t y) {
    std::array<Pixel, 4> corners{};
    for (int corner = 0; corner < 4; ++corner) {
        // The shift rounds down for negative positions as well: -0.25 lies between columns -1 and
        // 0, three quarters of the way across.
        const std::int64_t column = (x >> 16) + corner % 2;
        const std::int64_t line = (y >> 16) + corner / 2;
        if (column >= 0 && line >= 0 && column < source.size().x && line < source.size().y) {
            corners[corner] = source.row(static_cast<int>(line))[column];
        }
    }
    // Only the top eight bits of the fraction count. A position of 1.5 is 98304, which gives
    // column 1 and a share of 128. Mixing across first and then down is part of the result, as
    // each mix rounds.
    const auto across = static_cast<Pixel>(x >> 8 & 0xFF);
    return mixed(mixed(corners[0], corners[1], across), mixed(corners[2], corners[3], across),
                 static_cast<Pixel>(y >> 8 & 0xFF));
}

// Narrows a span of steps along a row to those whose position, start + stride * step, lies between
// -1 and size, where a neighbouring texel can still be inside. With size 10, start -3 and stride
// 0.5 these are steps 4 to 26. A negative stride swaps the two ends, which min and max put right.
// A stride near zero would make the division useless, so the row is taken whole or not at all.
Vec2 stepsInside(Vec2 span, float start, float stride, int size) {
    if (std::abs(stride) < 1e-6F) return start > -1 && start < static_cast<float>(size) ? span : Vec2(0);
    const float first = (-1 - start) / stride;
    const float last = (static_cast<float>(size) - start) / stride;
    return {std::max(span.x, std::min(first, last)), std::min(span.y, std::max(first, last))};
}

void draw(Bitmap& target, const Bitmap& source, const Transform& place, Color tint, const Rect& clip) {
    if (tint.a <= 0 || place.flat()) return;
    // The clip is rounded to whole pixels, so no pixel is partly covered: one from (37.4, 21.6)
    // begins at (37, 22).
    const Rect allowed = Rect{glm::round(clip.min), glm::round(clip.max)}.within(target.rect());
    if (place.boundsOf(source.rect()).within(allowed).empty()) return;
    if (place.onlyShifts()) {
        // A mere shift goes to the nearest whole pixel and copies texels without mixing: (20.4,
        // 30.6) becomes (20, 31).
        const Pixels corner(glm::floor(place.origin + 0.5F));
        for (int y = std::max(corner.y, int(allowed.min.y));
             y < std::min(corner.y + source.size().y, int(allowed.max.y)); ++y) {
            for (int x = std::max(corner.x, int(allowed.min.x));
                 x < std::min(corner.x + source.size().x, int(allowed.max.x)); ++x) {
                Pixel& pixel = target.row(y)[x];
                pixel = over(tinted(source.row(y - corner.y)[x - corner.x], tint), pixel);
            }
        }
        return;
    }
    const Rect bounds = place.boundsOf(source.rect());
    const Rect whole{glm::floor(bounds.min), glm::ceil(bounds.max)};
    const Rect area = whole.within(allowed);
    // Read from right to left: from a pixel's index to its centre, back through the placement, and
    // from there to the index of a texel. Without the two halves the picture would be sampled off
    // its texels' centres.
    const Transform toSource = Transform::shift(Vec2(-0.5F)) * place.inverse() * Transform::shift(Vec2(0.5F));
    const glm::vec<2, std::int64_t> stride(toSource.xAxis * 65536.0F);
    // Steps are counted from the left of the whole picture, not of the clipped area. A pixel's
    // position is then the same whatever the clip, down to the last bit.
    const int left = static_cast<int>(whole.min.x);
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        const Vec2 start = toSource(Vec2(left, y));
        Vec2 span{area.min.x - static_cast<float>(left), area.max.x - static_cast<float>(left)};
        span = stepsInside(span, start.x, toSource.xAxis.x, source.size().x);
        span = stepsInside(span, start.y, toSource.xAxis.y, source.size().y);
        if (span.x >= span.y) continue;
        // The first whole step in the span; the end is rounded up too but left out. A span from
        // 3.2 to 7.5 gives steps 4 to 7.
        const int first = static_cast<int>(std::ceil(span.x));
        const glm::vec<2, std::int64_t> from =
            glm::vec<2, std::int64_t>(start * 65536.0F) + stride * std::int64_t{first};
        for (int step = 0; step < static_cast<int>(std::ceil(span.y)) - first; ++step) {
            // Multiplied out from the start of the row in whole numbers, so no rounding error
            // grows along it.
            const glm::vec<2, std::int64_t> at = from + stride * std::int64_t{step};
            Pixel& pixel = target.row(y)[left + first + step];
            pixel = over(tinted(sampled(source, at.x, at.y), tint), pixel);
        }
    }
}

}  // namespace plain

/// Blocks of clear, solid, see-through and speckled pixels, as drawn art has, and a few that no drawing would make.
Bitmap pictureOf(Pixels size, std::mt19937& random, Pixels block = {13, 11}) {
    Bitmap picture(size);
    std::uniform_int_distribution<Pixel> byte(0, 255);
    const auto premultiplied = [&](Pixel alpha) {
        // A colour never exceeds its alpha here, as premultiplied colours must not.
        const auto channel = [&] { return byte(random) * alpha / 255; };
        return alpha << 24 | channel() << 16 | channel() << 8 | channel();
    };
    // Drawn once for the whole picture, so that blocks of these kinds are each of one flat colour,
    // unlike the speckled ones.
    const Pixel solid = premultiplied(255);
    const Pixel seeThrough = premultiplied(100);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            Pixel& pixel = picture.row(y)[x];
            // Six kinds take turns along a row of blocks, and each row of blocks starts three
            // kinds further on, so different kinds meet across both edges.
            switch ((x / block.x + y / block.y * 3) % 6) {
                case 0: pixel = 0; break;
                case 1: pixel = solid; break;
                case 2: pixel = seeThrough; break;
                case 3: pixel = premultiplied(byte(random)); break;
                case 4: pixel = premultiplied(byte(random) < 128 ? 0 : 255); break;
                // About one pixel in sixteen takes any 32 bits at all, so its colours may exceed
                // its alpha.
                default: pixel = byte(random) < 16 ? std::uniform_int_distribution<Pixel>()(random) : 0;
            }
        }
    }
    return picture;
}

struct Case {
    const char* what;
    Transform place;
};

// Draws each source with Bitmap::draw and with plain::draw on equal backgrounds and wants the same
// bits: 10 sources, 16 placements taken two ways, 4 tints and 3 clips make 3840 pairs.
TEST(Bitmap, LaysEveryPixelAsThePlainFormulasDo) {
    SKIP_WHERE_THE_KERNELS_CANNOT_RUN();
    std::mt19937 random(7);
    const Bitmap background = pictureOf({173, 131}, random);
    Bitmap solid(Pixels(37, 29));
    for (int y = 0; y < solid.size().y; ++y) {
        // The shift comes before the or: 24 random bits of colour under a full alpha.
        for (int x = 0; x < solid.size().x; ++x) solid.row(y)[x] = 0xFF000000 | random() >> 8;
    }
    // Drawn art most often has a clear rim, where it meets its edge.
    Bitmap framed = pictureOf({45, 38}, random);
    for (int y = 0; y < framed.size().y; ++y) {
        for (int x = 0; x < framed.size().x; ++x) {
            if (x == 0 || y == 0 || x == framed.size().x - 1 || y == framed.size().y - 1) framed.row(y)[x] = 0;
        }
    }
    // A box larger than its drawing keeps its middle row once, which every way of laying it has to find.
    const Bitmap stretched = pictureOf({23, 11}, random).sliced({64, 83});
    // Makes sure that the copy really shares its middle row; otherwise the stretched sources would
    // test nothing new.
    ASSERT_TRUE(stretched.stretched());
    const Bitmap framedAndStretched = framed.sliced({70, 90});
    // Flat colours that change where the tiles of eight rows do, as they may in drawn art.
    Bitmap bands(Pixels(48, 40));
    for (int y = 0; y < bands.size().y; ++y) {
        for (int x = 0; x < bands.size().x; ++x) bands.row(y)[x] = y / 8 % 2 == 0 ? 0xFF3050F0 : 0xFFF0C020;
    }
    // Round, as a coin is: clear well within the corners of its square, where its rows' ends are found.
    Bitmap round = pictureOf({57, 57}, random);
    for (int y = 0; y < round.size().y; ++y) {
        for (int x = 0; x < round.size().x; ++x) {
            // Row 0 is wholly clear, as 28 * 28 is more than 26 * 26, while row 28 is kept from
            // column 2 to column 54.
            if ((x - 28) * (x - 28) + (y - 28) * (y - 28) > 26 * 26) round.row(y)[x] = 0;
        }
    }
    // Blocks wider than three tiles, amid which a block of points is known without fetching its texels.
    const std::array sources{pictureOf({61, 47}, random),
                             pictureOf({150, 9}, random),
                             pictureOf({1, 1}, random),
                             solid,
                             framed,
                             stretched,
                             framedAndStretched,
                             bands,
                             round,
                             pictureOf({131, 107}, random, {37, 34})};
    const Transform centred = Transform::shift(Vec2(86, 65));
    const auto about = [&](const Transform& turn, Vec2 size) {
        // Moves the picture's middle to the origin, turns it there and puts it near the middle of
        // the background.
        return centred * turn * Transform::shift(-size / 2.0F);
    };
    const Transform tumbling{{0.83F, -0.31F}, {0.47F, 0.71F}, {31.3F, 17.9F}};
    const std::array<Case, 16> cases{{
        {"a whole shift", Transform::shift({20, 30})},
        {"a shift of part of a pixel", Transform::shift({20.4F, 30.6F})},
        {"a shift partly outside", Transform::shift({-25, 110})},
        {"a quarter turn", Transform::turn(90)},
        {"a slight turn", Transform::turn(2.5F)},
        {"a turn of 33 degrees", Transform::turn(33)},
        {"a turn of -71 degrees", Transform::turn(-71)},
        {"a half turn", Transform::turn(180)},
        {"a shear", {{1, 0.3F}, {-0.6F, 1}, {5, 7}}},
        {"larger", Transform::scale({3.7F, 2.2F})},
        {"smaller", Transform::scale({0.31F, 0.45F})},
        {"mirrored", Transform::scale({-1.3F, 1.1F})},
        {"squashed, as a tap squashes the box", Transform::scale({1.08F, 0.88F})},
        {"stretched a little and upside down", Transform::scale({0.97F, -1.04F})},
        {"tumbling", tumbling},
        {"tumbling over the edge", Transform::shift({120, -30}) * tumbling * Transform::scale(Vec2(1.9F))},
    }};
    // The last tint nearly vanishes: its alpha share is 5 and its red share 1, so most of the
    // value is lost to rounding, where a different order of steps would show.
    const std::array tints{kWhite, Color(1, 1, 1, 0.5F), Color(1, 0.5F, 0.2F, 0.8F), Color(0.3F, 1, 1, 0.02F)};
    // The whole target, a clip between pixels, and one that reaches past the left and lower edges.
    const std::array clips{Rect{{0, 0}, {173, 131}}, Rect{{37.4F, 21.6F}, {101, 90}}, Rect{{-50, 100}, {30, 400}}};

    for (const Bitmap& source : sources) {
        for (const Case& drawing : cases) {
            for (const Transform& place : {drawing.place, about(drawing.place, Vec2(source.size()))}) {
                for (const Color& tint : tints) {
                    for (const Rect& clip : clips) {
                        Bitmap drawn = background;
                        Bitmap wanted = background;
                        drawn.draw(source, place, tint, clip);
                        plain::draw(wanted, source, place, tint, clip);
                        // Finds the first pixel that differs and tells it as text, empty if there
                        // is none. One assertion then covers all 22663 pixels.
                        const auto differs = [&] {
                            for (int y = 0; y < drawn.size().y; ++y) {
                                for (int x = 0; x < drawn.size().x; ++x) {
                                    if (drawn.row(y)[x] == wanted.row(y)[x]) continue;
                                    return fmt::format("({}, {}) is {:08x}, not {:08x}", x, y, drawn.row(y)[x],
                                                       wanted.row(y)[x]);
                                }
                            }
                            return std::string();
                        };
                        const std::string difference = differs();
                        ASSERT_EQ(difference, "")
                            << drawing.what << " of a " << source.size().x << " by " << source.size().y
                            << " picture, tint alpha " << tint.a << ", clip from " << clip.min.x << ", " << clip.min.y;
                    }
                }
            }
        }
    }
}

TEST(Bitmap, ASlicedCopyStretchesItsMiddleAndKeepsItsRowsOnce) {
    SKIP_WHERE_THE_KERNELS_CANNOT_RUN();
    std::mt19937 random(11);
    const Bitmap drawing = pictureOf({9, 7}, random);
    const Bitmap patch = pictureOf({5, 40}, random);
    // In turn: nothing added, wider and one row taller, only taller, much taller, and far larger
    // both ways.
    for (const Pixels size : {Pixels(9, 7), Pixels(30, 8), Pixels(9, 9), Pixels(31, 60), Pixels(400, 300)}) {
        SCOPED_TRACE(fmt::format("{} by {}", size.x, size.y));
        const Bitmap sliced = drawing.sliced(size);
        ASSERT_EQ(sliced.size(), size);
        const Pixels middle = drawing.size() / 2;
        const Pixels added = size - drawing.size();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Before the middle a row is itself, and past the stretch it counts from the far
                // end. From 9 by 7 to 30 by 8, columns 4 to 25 all show column 4, and column 29
                // shows the last, 8. Rows 3 and 4 both show row 3.
                const int fromY = y < middle.y ? y : std::max(middle.y, y - added.y);
                const int fromX = x < middle.x ? x : std::max(middle.x, x - added.x);
                ASSERT_EQ(sliced.row(y)[x], drawing.row(fromY)[fromX]) << x << ", " << y;
            }
        }
        // The middle row is kept once more at most, however tall the copy.
        EXPECT_LE(sliced.bytes(), sizeof(Pixel) * size.x * (drawing.size().y + 1));

        // Drawn on, each row changes apart from the others.
        Bitmap drawnOn = sliced;
        // The plain formulas write through row(), so their target needs a row of its own for each
        // line. Had the drawn copy still shared its middle row, the patch would show up in the
        // repeats that it doesn't touch.
        Bitmap wanted = sliced.withEveryRow();
        ASSERT_FALSE(wanted.stretched());
        const Transform place = Transform::shift({2.3F, 1.6F});
        drawnOn.draw(patch, place, kWhite, drawnOn.rect());
        plain::draw(wanted, patch, place, kWhite, wanted.rect());
        for (int y = 0; y < size.y; ++y) {
            // Reads through the const row(), so that the comparison doesn't ask the bitmap for
            // rows to write to.
            ASSERT_TRUE(std::equal(wanted.row(y), wanted.row(y) + size.x, std::as_const(drawnOn).row(y))) << y;
        }
    }
}

// What a turned or scaled picture may change is told from its blocks that hold anything, a rectangle of them at once:
// the last blocks are cut short. A stretched picture's blocks are told from the rows it keeps, which may hold more
// than some of the rows that it shows, but never miss what those hold.
TEST(Bitmap, ItsBlocksTellWhetherAnyOfARectangleOfThemHoldsAnything) {
    SKIP_WHERE_THE_KERNELS_CANNOT_RUN();
    Bitmap sparse(Pixels(61, 45));
    // The dots include the first and the very last pixel, the latter in a block cut short on both
    // sides.
    for (const Pixels dot : {Pixels(0, 0), Pixels(20, 9), Pixels(60, 44), Pixels(33, 40)})
        sparse.row(dot.y)[dot.x] = 0x80402010;
    Bitmap strip(Pixels(12, 5));
    // Row 2 is the middle row, the one repeated. In the 30 by 50 copy the dot becomes a line at
    // column 25, from row 2 to row 47.
    strip.row(2)[7] = 0xFF000000;
    for (const Bitmap& picture : {sparse, strip.sliced({30, 50})}) {
        const BlockMap& blocks = *picture.blocks();
        // The plain answer, by looking at each pixel. Both corner blocks belong to the rectangle,
        // and the picture's size cuts off the last ones.
        const auto heldIn = [&](Pixels first, Pixels last) {
            for (int y = first.y * BlockMap::kSide; y < std::min((last.y + 1) * BlockMap::kSide, picture.size().y);
                 ++y) {
                for (int x = first.x * BlockMap::kSide; x < std::min((last.x + 1) * BlockMap::kSide, picture.size().x);
                     ++x) {
                    if (picture.row(y)[x] != 0) return true;
                }
            }
            return false;
        };
        // Goes through all the rectangles of blocks, single ones included.
        for (int top = 0; top < blocks.count.y; ++top) {
            for (int bottom = top; bottom < blocks.count.y; ++bottom) {
                for (int left = 0; left < blocks.count.x; ++left) {
                    for (int right = left; right < blocks.count.x; ++right) {
                        const bool held = heldIn({left, top}, {right, bottom});
                        const bool told = blocks.anyFilled({left, top}, {right, bottom});
                        // A stretched picture may claim too much but must not miss anything; any
                        // other must be exact.
                        ASSERT_TRUE(picture.stretched() ? told || !held : told == held)
                            << left << ", " << top << " to " << right << ", " << bottom;
                    }
                }
            }
        }
    }
}

TEST(Bitmap, TintedInPlaceItIsWhatLayingItTintedOnNothingGives) {
    SKIP_WHERE_THE_KERNELS_CANNOT_RUN();
    std::mt19937 random(5);
    const Bitmap picture = pictureOf({45, 38}, random);
    for (const Color tint : {Color(1, 1, 1, 0.5F), Color(1, 0.5F, 0.2F, 0.8F), Color(0.3F, 1, 1, 0.02F)}) {
        Bitmap inPlace = picture;
        inPlace.tint(tint);
        Bitmap laid(picture.size());
        // A new bitmap is clear, so laying on it adds nothing to the tinted colours and leaves
        // just the tint to compare.
        laid.draw(picture, Vec2(0), tint);
        for (int y = 0; y < picture.size().y; ++y) {
            ASSERT_TRUE(std::equal(laid.row(y), laid.row(y) + picture.size().x, inPlace.row(y))) << y;
        }
    }
}

/// A surface in one of the ways that SDL_image and SDL_ttf hand them over, holding the straight pixels 0xAARRGGBB.
struct SurfaceCase {
    const char* name;
    std::uint32_t format;
    /// Bytes at the end of each row, beyond its pixels.
    int padding;
    /// Its pixels are the caller's, not the surface's.
    bool borrowed;
    /// The bitmap keeps the surface's own pixels rather than a copy.
    bool kept;
};

TEST(Bitmap, FromASurfaceItHoldsItsPixelsInOurOrderPremultipliedAndKeepsThemWhereItMay) {
    SKIP_WHERE_THE_KERNELS_CANNOT_RUN();
    // Opaque, half see-through, clear but with a colour that has to vanish, and so faint that its
    // colours round to nothing.
    constexpr std::array<Pixel, 4> kStraight{0xFF336699, 0x80FF8040, 0x00FFFFFF, 0x01020304};
    constexpr Pixels kSize{5, 3};
    const std::array cases{
        SurfaceCase{"ARGB", SDL_PIXELFORMAT_ARGB8888, 0, false, true},
        SurfaceCase{"ABGR", SDL_PIXELFORMAT_ABGR8888, 0, false, true},
        SurfaceCase{"ABGR with padded rows", SDL_PIXELFORMAT_ABGR8888, 12, false, true},
        SurfaceCase{"the caller's ABGR", SDL_PIXELFORMAT_ABGR8888, 0, true, false},
        SurfaceCase{"RGBA", SDL_PIXELFORMAT_RGBA8888, 0, false, false},
    };
    for (const SurfaceCase& with : cases) {
        SCOPED_TRACE(with.name);
        const int pitch = kSize.x * 4 + with.padding;
        std::vector<std::uint8_t> callers(static_cast<std::size_t>(pitch) * kSize.y);
        // SDL frees a surface's pixels with SDL_free, so those it is to own must come from
        // SDL_malloc and not from the vector.
        void* pixels = with.borrowed ? callers.data() : SDL_malloc(callers.size());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kSize.x, kSize.y, 32, pitch, with.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        // Freed with the surface, as SDL_ttf's own are.
        if (!with.borrowed) surface->flags &= ~static_cast<std::uint32_t>(SDL_PREALLOC);
        for (int y = 0; y < kSize.y; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < kSize.x; ++x) {
                // Starts one colour further on in each row, so a row read from the wrong place, as
                // when padding is forgotten, doesn't match.
                const Pixel straight = kStraight.at(static_cast<std::size_t>(x + y) % kStraight.size());
                // Packs the colour in the surface's own order, so all the formats hold the same
                // picture.
                row[x] = SDL_MapRGBA(surface->format, straight >> 16 & 0xFF, straight >> 8 & 0xFF, straight & 0xFF,
                                     straight >> 24);
            }
        }

        // The surface is handed over for good: the test neither reads nor frees it after this.
        const Bitmap bitmap = Bitmap::from(surface);
        ASSERT_EQ(bitmap.size(), kSize);
        // The same address means that the pixels were kept, and another that they were copied.
        EXPECT_EQ(bitmap.row(0) == pixels, with.kept);
        // The caller's pixels may change or go: the bitmap's stay.
        std::ranges::fill(callers, 0);
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                const Pixel straight = kStraight.at(static_cast<std::size_t>(x + y) % kStraight.size());
                const Pixel alpha = straight >> 24;
                // Adding the top bit of alpha turns 255 into a share of 256, so opaque colours
                // stay exact. 0x80FF8040 has a share of 129 and becomes 0x80804020. The mask drops
                // the scaled alpha, and the true one is put in its place.
                EXPECT_EQ(bitmap.row(y)[x], alpha << 24 | (plain::scaled(straight, alpha + (alpha >> 7)) & 0xFFFFFF))
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace tapmoor
