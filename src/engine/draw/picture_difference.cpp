/*
 * Both bitmaps are walked once, summing squared channel gaps for the noise ratio and counting
 * pixels that are off for the share.
 */
#include "engine/draw/picture_difference.h"

#include <cmath>
#include <limits>

namespace tapmoor {

PictureDifference differenceOf(const Bitmap& one, const Bitmap& other) {
    // The defaults, ratio 0 and share 1, also spare the divisions below a pixel count of zero.
    if (one.size() != other.size() || one.size().x <= 0 || one.size().y <= 0) return {};
    // Whole-number division gives 15, so a gap of 15 passes and 16 counts.
    constexpr int kOff = 255 * 6 / 100;
    double squares = 0;
    std::size_t off = 0;
    for (int y = 0; y < one.size().y; ++y) {
        const std::uint32_t* first = one.row(y);
        const std::uint32_t* second = other.row(y);
        for (int x = 0; x < one.size().x; ++x) {
            bool pixelOff = false;
            for (const unsigned shift : {0U, 8U, 16U}) {
                const int gap =
                    static_cast<int>(first[x] >> shift & 0xFFU) - static_cast<int>(second[x] >> shift & 0xFFU);
                squares += gap * gap;
                pixelOff = pixelOff || std::abs(gap) > kOff;
            }
            off += pixelOff ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(one.size().x) * one.size().y;
    const double meanSquare = squares / (pixels * 3);
    // A gap of 1 in every channel gives about 48.1.
    return {meanSquare > 0 ? 10 * std::log10(255.0 * 255.0 / meanSquare) : std::numeric_limits<double>::infinity(),
            static_cast<double>(off) / pixels};
}

}  // namespace tapmoor
