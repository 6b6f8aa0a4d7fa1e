// Rasterises drawings: those in files, and the rounded boxes of the interface.
#pragma once

#include "engine/draw/bitmap.h"
#include "engine/scene/sprite.h"

namespace tapmoor {

/// Fills `size` pixels as the layer says; a sliced drawing keeps `density` pixels to its unit. Throws if the file
/// is not a drawing.
Bitmap rasterise(const ArtLayer& art, Pixels size, float density);
/// `density` is pixels to the canvas pixel.
Bitmap rasterise(const BoxLayer& box, Pixels size, float density);
/// What the pixels of such a box take in memory: it is drawn small and stretched.
std::size_t bytesOf(const BoxLayer& box, Pixels size, float density);

}  // namespace tapmoor
