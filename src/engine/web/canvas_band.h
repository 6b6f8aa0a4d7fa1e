// What the page's 2D canvas is given of the picture: each area as soon as it is drawn, in the canvas's byte order.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/draw/painter.h"

namespace tapmoor {

/// What the band that areas are drawn in holds at most, so that it stays small beside the window's picture.
inline constexpr std::size_t kCanvasBandPixels = 128U << 10U;

/// 0xAARRGGBB, whose bytes in memory are blue, green, red, alpha, to the canvas's red, green, blue and opaque. The
/// compiler turns the loop into vector instructions where it may use them.
inline void toCanvasOrder(const std::uint32_t* from, std::uint32_t* to, int count) {
    for (int index = 0; index < count; ++index) to[index] = 0xFF000000U | redAndBlueSwapped(from[index]);
}

/// The rows of the band for a picture of that size: as many whole rows as fit.
inline int canvasBandRows(Pixels picture) {
    const int width = std::max(picture.x, 1);
    return std::clamp(static_cast<int>(kCanvasBandPixels / width), 1, std::max(picture.y, 1));
}

/// Turns an area that a `BandPainter` of `rows` rows drew, `width` pixels apart, into the canvas's order in place,
/// and hands it to `put(pixels, width, rows, corner, extent)`: of the band's first rows, the `extent` from column
/// `corner.x` on goes on the canvas at `corner`. The band is always the same, so that the page can keep one image of
/// it.
template <class Put>
void putOnCanvas(std::uint32_t* band, int width, int rows, const Rect& area, Put&& put) {
    const Pixels from = glm::max(Pixels(area.min), 0);
    const Pixels extent = Pixels(area.max) - from;
    if (extent.x <= 0 || extent.y <= 0) return;
    for (int row = 0; row < extent.y; ++row) {
        std::uint32_t* line = band + static_cast<std::ptrdiff_t>(row) * width + from.x;
        toCanvasOrder(line, line, extent.x);
    }
    put(band, width, rows, from, extent);
}

}  // namespace tapmoor
