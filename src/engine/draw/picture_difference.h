// How far two pictures of the same frame differ, as the GPU and the processor draw it.
#pragma once

#include "engine/draw/bitmap.h"

namespace tapmoor {

struct PictureDifference {
    /// Peak signal to noise, over the red, green and blue of every pixel; infinite where they are the same.
    double psnr = 0;
    /// The share of pixels of which a colour is off by more than 6% of its range.
    double shareOff = 1;
};

/// Of two opaque pictures of one size; pictures of different sizes differ wholly.
PictureDifference differenceOf(const Bitmap& one, const Bitmap& other);

/// Far enough apart to tell a missing sprite or a white rectangle, close enough for two ways of smoothing.
constexpr double kLeastPsnr = 40;
constexpr double kMostShareOff = 0.01;

}  // namespace tapmoor
