// What the page's 2D canvas is given of a picture drawn in memory: the rectangles that changed, in its byte order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/draw/bitmap.h"

namespace tapmoor {

/// What one band holds at most: a large rectangle goes in several, so that the copy stays small.
inline constexpr std::size_t kCanvasStripPixels = 256U << 10U;

/// 0xAARRGGBB, whose bytes in memory are blue, green, red, alpha, to the canvas's red, green, blue and opaque. The
/// compiler turns the loop into vector instructions where it may use them.
inline void toCanvasOrder(const std::uint32_t* from, std::uint32_t* to, int count) {
    for (int index = 0; index < count; ++index) {
        const std::uint32_t pixel = from[index];
        to[index] = 0xFF000000U | (pixel & 0x0000FF00U) | ((pixel >> 16U) & 0xFFU) | ((pixel & 0xFFU) << 16U);
    }
}

/// The band that `putInStrips` converts into: whole rows of the picture, as many as fit.
inline Pixels canvasBand(Pixels picture) {
    const int width = std::max(picture.x, 1);
    return {width, std::clamp(static_cast<int>(kCanvasStripPixels / width), 1, std::max(picture.y, 1))};
}

/// Converts each area, in whole pixels, into `strip` a band of rows at a time and hands each band to
/// `put(pixels, band, corner, size)`. The band is always the same, `canvasBand` of the picture, its pixels in the
/// picture's own columns, so that the page can keep one image of it; of its rows from the first, the `size` from
/// column `corner.x` on goes on the canvas at `corner`.
template <class Put>
void putInStrips(const Bitmap& picture, const std::vector<Rect>& areas, std::vector<std::uint32_t>& strip, Put&& put) {
    const Pixels band = canvasBand(picture.size());
    strip.resize(static_cast<std::size_t>(band.x) * band.y);
    for (const Rect& area : areas) {
        const Pixels from = glm::max(Pixels(area.min), 0);
        const Pixels extent = glm::min(Pixels(area.max), picture.size()) - from;
        if (extent.x <= 0 || extent.y <= 0) continue;
        for (int top = 0; top < extent.y; top += band.y) {
            const int height = std::min(band.y, extent.y - top);
            for (int row = 0; row < height; ++row) {
                toCanvasOrder(picture.row(from.y + top + row) + from.x,
                              strip.data() + static_cast<std::ptrdiff_t>(row) * band.x + from.x, extent.x);
            }
            put(strip.data(), band, Pixels(from.x, from.y + top), Pixels(extent.x, height));
        }
    }
}

}  // namespace tapmoor
