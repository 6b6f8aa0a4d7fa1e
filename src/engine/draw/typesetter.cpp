/*
 * Breaks, shrinks and draws text with SDL_ttf. layOut splits the text into words, measures them
 * once in shares of the font size, and tries smaller and smaller sizes on the same words until the
 * lines fit; cut takes over where the style sets a least size that isn't small enough. render
 * turns the chosen lines into one bitmap, and placeIn says where it goes. Measuring and drawing
 * share one cache of open faces.
 */
#include "engine/draw/typesetter.h"

#include <SDL_ttf.h>
#include <stdexcept>

#include "platform/text.h"

namespace tapmoor {
namespace {

/// Text is measured at this size and scaled, so that it breaks in the same places in any window.
constexpr int kMeasuringSize = 128;
constexpr float kLineHeight = 1.17F;
constexpr float kShrinkStep = 0.96F;
constexpr float kSmallestSize = 20;
constexpr std::size_t kLongestText = 1200;
constexpr std::size_t kMostFaces = 24;
constexpr const char* kEllipsis = "\u2026";

/// A word with the blanks before it. Widths are in font sizes.
struct Word {
    // Points into the text that layOut holds, so a word must not outlive it; breakLines copies
    // what it keeps.
    std::string_view withBlanks;
    std::size_t blanks;
    float width;
    bool startsParagraph;
};

struct Breaks {
    std::vector<std::string> lines;
    float width = 0;
};

/// Blanks at which a line is broken are dropped.
Breaks breakLines(const std::vector<Word>& words, float blankWidth, float limit) {
    Breaks result;
    float used = 0;
    for (const Word& word : words) {
        const float withBlanks = word.width + blankWidth * static_cast<float>(word.blanks);
        // A paragraph keeps its leading blanks. A word wider than the limit still gets its line,
        // and the width returned then tells layOut to shrink.
        if (word.startsParagraph) {
            result.lines.emplace_back(word.withBlanks);
            used = withBlanks;
        } else if (used + withBlanks > limit) {
            result.lines.emplace_back(word.withBlanks.substr(word.blanks));
            used = word.width;
        } else {
            // There is a line to add to because layOut marks the first word as starting a
            // paragraph.
            result.lines.back() += word.withBlanks;
            used += withBlanks;
        }
        result.width = std::max(result.width, used);
    }
    return result;
}

float alignment(TextStyle::Align align) {
    return static_cast<float>(align) / 2;
}

Bitmap lettering(TTF_Font* face, const std::string& line) {
    return line.empty() ? Bitmap() : Bitmap::from(TTF_RenderUTF8_Blended(face, line.c_str(), {255, 255, 255, 255}));
}

}  // namespace

Typesetter::Typesetter() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
}

Typesetter::~Typesetter() {
    // The faces must close while SDL_ttf still runs; left to the member's own destruction, they
    // would close after TTF_Quit.
    faces_.clear();
    TTF_Quit();
}

// The cache owns the face, and a later call may close it, so use the pointer at once. The outline
// is in the key because it is set on the opened face itself.
TTF_Font* Typesetter::face(const Font& font, int size, int outline) {
    const std::tuple key{&font, size, outline};
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second.get();
    if (faces_.size() >= kMostFaces) {
        std::erase_if(faces_, [](const auto& entry) { return std::get<1>(entry.first) != kMeasuringSize; });
    }

    // Read from its file as glyphs are wanted, rather than held whole in memory beside it.
    const std::filesystem::path& path = static_cast<const FontFile&>(font).file;
    SDL_RWops* const stream = SDL_RWFromFile(path.c_str(), "rb");
    TTF_Font* opened = stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
    if (opened == nullptr) throw std::runtime_error("cannot open the font " + path.string());
    // Hinting would alter widths differently at each size, and those measured at one size would
    // not scale to another.
    TTF_SetFontHinting(opened, TTF_HINTING_NONE);
    TTF_SetFontOutline(opened, outline);
    faces_[key] = {opened, TTF_CloseFont};
    return opened;
}

float Typesetter::measure(std::string_view text, const TextStyle& style, float size) {
    int width = 0;
    TTF_SizeUTF8(face(*style.font, kMeasuringSize, 0), validUtf8(text).c_str(), &width, nullptr);
    return static_cast<float>(width) * size / kMeasuringSize;
}

Typesetter::Layout Typesetter::layOut(std::string_view text, const TextStyle& style, Vec2 box) {
    const std::string whole = validUtf8(text.substr(0, characterOffset(text, kLongestText)));
    std::vector<Word> words;
    bool startsParagraph = true;
    for (std::string_view rest = whole; !rest.empty();) {
        const std::size_t blanks = std::min(rest.find_first_not_of(' '), rest.size());
        const std::size_t end = std::min(rest.find_first_of(" \n", blanks), rest.size());
        // An empty line survives as an empty word that starts a paragraph; blanks just before a
        // line end are dropped.
        if (end > blanks || startsParagraph) {
            const float width = measure(rest.substr(blanks, end - blanks), style, 1);
            words.push_back({rest.substr(0, end), blanks, width, startsParagraph});
        }
        startsParagraph = rest.substr(end).starts_with('\n');
        rest.remove_prefix(end + (startsParagraph ? 1 : 0));
    }
    // Empty lines at the end would only push the text off centre.
    while (!words.empty() && words.back().withBlanks.size() == words.back().blanks) words.pop_back();

    const float blankWidth = measure(" ", style, 1);
    const float smallest = std::min(style.smallest, style.size);
    for (float size = style.size;; size *= kShrinkStep) {
        // In font sizes, less the outline on both sides: a box 400 wide at size 40 gives 10, and
        // an outline of 0.05 leaves 9.9.
        const float limit = box.x / size - 2 * style.outline;
        Breaks breaks = breakLines(words, blankWidth, style.wrap ? limit : INFINITY);
        const float height = size * (1 + kLineHeight * (static_cast<float>(breaks.lines.size()) - 1));
        const bool fits = breaks.width <= limit && height <= box.y;
        // Cuts at the last step that isn't below the least size: from 40 with a least of 36, it
        // tries 40, 38.4 and 36.9, as 35.4 would be too small.
        if (!fits && smallest > 0 && size * kShrinkStep < smallest)
            return cut(std::move(breaks.lines), style, box, size);
        if (fits || size <= kSmallestSize) return {std::move(breaks.lines), size, breaks.width * size, !fits};
    }
}

Typesetter::Layout Typesetter::cut(std::vector<std::string> lines, const TextStyle& style, Vec2 box, float size) {
    const float limit = box.x / size - 2 * style.outline;
    // The height formula of layOut turned round: a box 100 high at size 30 gives 2.99, so two
    // lines, as three would need 100.2. One line stays however low the box is.
    const auto roomFor = static_cast<std::size_t>(std::max(1.0F, (box.y / size - 1) / kLineHeight + 1));
    const bool dropped = lines.size() > roomFor;
    lines.resize(std::min(lines.size(), roomFor));
    Layout layout{.size = size};
    for (std::string& line : lines) {
        if (measure(line, style, 1) > limit || (dropped && &line == &lines.back())) {
            while (!line.empty() && (line.back() == ' ' || measure(line + kEllipsis, style, 1) > limit)) {
                line.erase(characterOffset(line, characterCount(line) - 1));
            }
            line += kEllipsis;
        }
        layout.width = std::max(layout.width, measure(line, style, size));
    }
    layout.lines = std::move(lines);
    return layout;
}

Bitmap Typesetter::render(std::string_view text, const TextStyle& style, Vec2 box, float density) {
    const Layout layout = layOut(text, style, box);
    const int size = std::max(1, static_cast<int>(std::lround(layout.size * density)));
    // Up to 0.3 of a pixel is let go before rounding up: 2.2 gives 2 and 2.4 gives 3, while no
    // outline stays 0.
    const int outline = static_cast<int>(std::ceil(static_cast<float>(size) * style.outline - 0.3F));
    const int pitch = static_cast<int>(std::lround(static_cast<float>(size) * kLineHeight));

    std::vector<Bitmap> fills;
    Pixels extent{0, 0};
    for (const std::string& line : layout.lines) {
        const Bitmap& fill = fills.emplace_back(lettering(face(*style.font, size, 0), line));
        extent.x = std::max(extent.x, fill.size().x + 2 * outline);
        extent.y += pitch;
    }
    extent.y += 2 * outline;
    if (layout.overflows) extent = glm::min(extent, Pixels(box * density));

    Bitmap result(extent);
    const auto cornerOf = [&](std::size_t line) {
        const int spare = std::max(0, extent.x - fills[line].size().x - 2 * outline);
        return Vec2(std::floor(static_cast<float>(spare) * alignment(style.align)), pitch * static_cast<int>(line));
    };
    // All outlines go first, so that none cuts into the line above.
    for (std::size_t line = 0; line < fills.size() && outline > 0; ++line) {
        result.draw(lettering(face(*style.font, size, outline), layout.lines[line]), cornerOf(line), kInk);
    }
    for (std::size_t line = 0; line < fills.size(); ++line) {
        // Outlined lettering is larger by the outline on each side, so the fill moves in by as
        // much.
        result.draw(fills[line], cornerOf(line) + Vec2(outline), Color(Vec3(style.color), 1));
    }
    return result;
}

Vec2 Typesetter::placeIn(Vec2 box, const Bitmap& text, const TextStyle& style) {
    // Spare room of 80 gives -40, 0 or 40 for alignments of 0, 0.5 and 1.
    return (box - Vec2(text.size())) * (Vec2(alignment(style.align), alignment(style.valign)) - 0.5F);
}

}  // namespace tapmoor
