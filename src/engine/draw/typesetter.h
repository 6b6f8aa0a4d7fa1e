// Sets outlined text in a box: wraps it at blanks and shrinks it until it fits.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/draw/bitmap.h"
#include "engine/scene/sprite.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace tapmoor {

class Typesetter {
public:
    struct Layout {
        std::vector<std::string> lines;
        /// The font size after shrinking, and the width of the widest line, both in canvas pixels.
        float size = 0;
        float width = 0;
        /// It doesn't fit even at the smallest size, and is cut off.
        bool overflows = false;
    };

    Typesetter();
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    Layout layOut(std::string_view text, const TextStyle& style, Vec2 box);
    /// In canvas pixels, for one line at that size.
    float measure(std::string_view text, const TextStyle& style, float size);

    /// A bitmap just large enough for the text, at `density` pixels to the canvas pixel.
    Bitmap render(std::string_view text, const TextStyle& style, Vec2 box, float density);
    /// Where the centre of such a bitmap goes, from the centre of a box that is also given in pixels.
    static Vec2 placeIn(Vec2 box, const Bitmap& text, const TextStyle& style);

private:
    /// Keeps the lines that there is room for, and ends each that is still too long in an ellipsis.
    Layout cut(std::vector<std::string> lines, const TextStyle& style, Vec2 box, float size);
    _TTF_Font* face(const Font& font, int size, int outline);

    std::map<std::tuple<const Font*, int, int>, std::shared_ptr<_TTF_Font>> faces_;
};

}  // namespace tapmoor
