// Paints the game's icon as the PNG that a phone's home screen takes, when the site is built: the same SVG, drawn by
// the same SDL2_image as the game draws its art.
//
//   paint-icon ICON.svg OUT.png SIZE [PLATE SHARE]
//
// With a plate (a colour as RRGGBB), the icon takes that share of the square, centred on the plate that fills the rest:
// a launcher that cuts the square to a circle or another shape then cuts only plate.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

int fail(const std::string& what) {
    std::fprintf(stderr, "paint-icon: %s: %s\n", what.c_str(), SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: paint-icon ICON.svg OUT.png SIZE [PLATE SHARE]\n");
        return 2;
    }
    const std::string output = argv[2];
    const int size = std::atoi(argv[3]);
    const bool plated = argc == 6;
    const double share = plated ? std::atof(argv[5]) : 1.0;
    const int inner = static_cast<int>(std::lround(size * share));
    if (size <= 0 || inner <= 0 || inner > size) {
        std::fprintf(stderr, "paint-icon: no icon of %s pixels at a share of %g\n", argv[3], share);
        return 2;
    }

    SDL_RWops* source = SDL_RWFromFile(argv[1], "rb");
    if (source == nullptr) return fail(argv[1]);
    const Surface art(IMG_LoadSizedSVG_RW(source, inner, inner));
    SDL_RWclose(source);
    if (!art) return fail(argv[1]);

    const Surface square(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!square) return fail("a square of " + std::to_string(size));
    const unsigned long plate = plated ? std::strtoul(argv[4], nullptr, 16) : 0;
    const auto channel = [plate](int shift) { return static_cast<Uint8>((plate >> shift) & 0xFFU); };
    const Uint8 opacity = plated ? SDL_ALPHA_OPAQUE : SDL_ALPHA_TRANSPARENT;
    SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, channel(16), channel(8), channel(0), opacity));
    SDL_SetSurfaceBlendMode(art.get(), plated ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect place{(size - inner) / 2, (size - inner) / 2, inner, inner};
    if (SDL_BlitSurface(art.get(), nullptr, square.get(), &place) != 0) return fail("the icon on its square");
    if (IMG_SavePNG(square.get(), output.c_str()) != 0) return fail(output);
    return 0;
}
