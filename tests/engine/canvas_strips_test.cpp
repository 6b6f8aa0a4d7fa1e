// The page's canvas, given only the rectangles that changed, in strips, ends up holding the whole picture.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "engine/web/canvas_strips.h"

namespace tapmoor {
namespace {

/// A canvas as the page has it: red, green, blue and alpha bytes, a row after another.
class Canvas {
public:
    explicit Canvas(Pixels size) : size_(size), pixels_(static_cast<std::size_t>(size.x) * size.y, 0) {}

    /// Of the band, whose rows are `band.x` apart, the `extent` from column `at.x` of its first rows goes to `at`.
    void put(const std::uint32_t* from, Pixels band, Pixels at, Pixels extent) {
        ASSERT_GE(at.x, 0);
        ASSERT_GE(at.y, 0);
        ASSERT_LE(at.x + extent.x, std::min(size_.x, band.x));
        ASSERT_LE(at.y + extent.y, size_.y);
        ASSERT_LE(extent.y, band.y);
        for (int y = 0; y < extent.y; ++y) {
            std::copy_n(from + static_cast<std::ptrdiff_t>(y) * band.x + at.x, extent.x,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(at.y + y) * size_.x + at.x);
        }
    }

    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * size_.x + x]; }

private:
    Pixels size_;
    std::vector<std::uint32_t> pixels_;
};

/// The bytes red, green, blue and opaque alpha, as one little-endian word.
std::uint32_t canvasPixel(std::uint32_t argb) {
    const auto red = argb >> 16U & 0xFFU;
    const auto green = argb >> 8U & 0xFFU;
    const auto blue = argb & 0xFFU;
    return red | green << 8U | blue << 16U | 0xFF000000U;
}

void paint(Bitmap& picture, const Rect& area, std::mt19937& random) {
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) picture.row(y)[x] = random();
    }
}

TEST(CanvasStrips, TheRectanglesThatChangedMakeTheWholePicture) {
    // Wide enough that a full picture takes several strips, and a strip several rows of an uneven width.
    const Pixels size(1082, 600);
    const std::vector<std::vector<Rect>> frames{
        {{{0, 0}, {1082, 600}}},
        {{{5, 7}, {6, 8}}},
        {{{0, 0}, {1082, 1}}, {{0, 599}, {1082, 600}}},
        {{{1081, 0}, {1082, 600}}, {{300, 200}, {733, 599}}},
        {{{17, 3}, {1000, 555}}},
        {},
        {{{0, 250}, {1082, 251}}, {{10, 10}, {11, 590}}, {{900, 40}, {1082, 300}}},
    };
    std::mt19937 random(7);
    Bitmap picture(size);
    Canvas canvas(size);
    std::vector<std::uint32_t> strip;
    // The page keeps one image over the band: every put must hand it the same one.
    std::set<std::pair<const std::uint32_t*, std::pair<int, int>>> bands;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        for (const Rect& area : frames[frame]) paint(picture, area, random);
        putInStrips(picture, frames[frame], strip,
                    [&](const std::uint32_t* pixels, Pixels band, Pixels at, Pixels extent) {
                        bands.insert({pixels, {band.x, band.y}});
                        canvas.put(pixels, band, at, extent);
                    });
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (canvas.at(x, y) == canvasPixel(picture.row(y)[x])) continue;
                FAIL() << fmt::format("frame {}: ({}, {}) is {:08x}, not {:08x}", frame, x, y, canvas.at(x, y),
                                      canvasPixel(picture.row(y)[x]));
            }
        }
    }
    EXPECT_LE(strip.size(), kCanvasStripPixels);
    EXPECT_EQ(bands.size(), 1U);
}

}  // namespace
}  // namespace tapmoor
