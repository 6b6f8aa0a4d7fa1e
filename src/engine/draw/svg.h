// Rasterises drawings: those in files, and the rounded boxes of the interface.
#pragma once

#include "engine/draw/bitmap.h"
#include "engine/scene/sprite.h"

namespace tapmoor {

/// Fills `size` pixels as the layer says; a sliced drawing keeps `density` pixels to its unit. Throws if the file
/// is not a drawing. A soft drawing is drawn at half the size and enlarged; if `halved`, it is left at half the size,
/// for whoever lays it to enlarge as it lays it.
Bitmap rasterise(const ArtLayer& art, Pixels size, float density, bool halved = false);
/// Whether the drawing is soft, with nothing in it sharper than half the pixels it is drawn at. Reads the file.
bool drawnSoft(const std::filesystem::path& file);
/// `density` is pixels to the canvas pixel.
Bitmap rasterise(const BoxLayer& box, Pixels size, float density);
/// What the pixels of such a box take in memory: it is drawn small and stretched.
std::size_t bytesOf(const BoxLayer& box, Pixels size, float density);

}  // namespace tapmoor
