// Draws the scene.
#pragma once

#include "engine/draw/enlarged_tiles.h"
#include "engine/draw/painter.h"
#include "engine/draw/stroke_diff.h"
#include "engine/draw/studio.h"
#include "engine/scene/emitter.h"
#include "engine/scene/placement.h"
#include "engine/scene/stage.h"

namespace tapmoor {

/// From the canvas to a window of that size, in which it is centred and as large as fits.
Transform canvasToWindow(Vec2 window);

/// What the bitmaps kept may take, in bytes, whatever the size of the window.
std::size_t bitmapBudget();

/// Each frame it lists the bitmaps that the scene lays on the painter, and draws again only where that list differs
/// from the last frame's on the same painter.
class Renderer {
public:
    explicit Renderer(const Stage& stage);

    /// False if nothing changed since the last frame drawn on this painter, which then needs no showing: where the
    /// painter keeps nothing of the last frame, nothing is drawn then either.
    bool draw(Painter& painter);
    /// Draws the whole frame, as if it were the painter's first, and leaves alone what the next frame is told from.
    void drawAfresh(Painter& painter);
    Studio& studio() { return studio_; }

private:
    /// Lists this frame's strokes into `strokes_`.
    void list(Painter& painter);
    /// Which stroke each tile starts from, in `covers_`.
    void findCovers();
    /// The runs of blocks that are opaque in every row from `first` to `last`, not included.
    std::span<const BlockRuns::Run> opaqueAcross(const BlockRuns& opaque, int first, int last);
    /// Where the list differs from the last one, in `tiles_`.
    void findChanges();
    /// Marks the tiles in which a stroke of a list, the `index`th, shows; `covers` is that list's.
    void mark(const Stroke& stroke, std::uint32_t index, const std::vector<std::uint32_t>& covers);
    /// Turns the changed tiles into rectangles apart, and draws those again.
    void drawChanges(Painter& painter);
    /// Draws the strokes from the `from`th on that reach the area; from the first, over black.
    void drawWithin(Painter& painter, const Rect& area, std::uint32_t from);
    /// Lays the stroke within the area, leaving alone what is hidden.
    void lay(Painter& painter, const Stroke& stroke, const Rect& area, const Hidden& hidden);
    /// What the bitmaps kept may take, the studio's and the enlarged squares' together, and then the studio's alone.
    std::size_t studioBudget() const;
    /// The stroke after the `from`th that hides the most of the area where it is opaque, with what it hides in
    /// `hiddenRows_`; if none hides much, one past the last.
    std::uint32_t findHider(const Rect& area, std::uint32_t from);
    /// What a stroke scaled along the axes hides of each row of `within`, into `rowsSpared_` from the row `top` on,
    /// and how many pixels that is.
    int sparedByScaled(const Stroke& stroke, const Rect& within, int top);
    void drawObject(const Placement& placed);
    void drawImage(const Placement& placed, const Image& image);
    void drawTexture(const Placement& placed, const RawImage& image);
    void drawSlider(const Placement& placed, const BarSlider& slider);
    void drawField(const Placement& placed, const TextField& field);
    void drawParticles(const Placement& placed, const Emitter& emitter);
    void drawText(const Placement& placed, std::string_view text, const TextStyle& style, Vec2 box);

    /// Pixels to the object's own pixel, while it is at rest.
    float densityOf(const Placement& placed) const { return view_.xAxis.x * placed.node->restScale; }
    /// Whether the image's sprite is asked for at half the size, which it is if it is one soft drawing.
    bool halves(const Placement& placed, const LayeredSprite& sprite);
    /// What an image fills, in its own pixels.
    Vec2 boxOf(const Placement& placed) const;
    /// Draws a bitmap made at that density, centred on the origin of `local`.
    void put(const Placement& placed, const Bitmap& bitmap, const Transform& local = {}, Color tint = kWhite);
    /// Lists a bitmap to be laid on the painter, unless it would change nothing there.
    void addStroke(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip);

    const Stage& stage_;
    Studio studio_;
    EnlargedTiles enlarged_;
    std::vector<Placement> placements_;
    std::vector<Stroke> strokes_;
    std::vector<Stroke> lastStrokes_;
    StrokeDiff diff_;
    /// Which tiles of the painter have to be drawn again, row by row.
    std::vector<std::uint8_t> tiles_;
    /// For each tile, one more than the index of the last stroke that covers it whole (else none), this list's and
    /// the last one's: what lies under that stroke there doesn't show.
    std::vector<std::uint32_t> covers_, lastCovers_;
    Pixels tileCount_{0};
    /// Runs of opaque blocks, as they are narrowed row by row.
    std::vector<BlockRuns::Run> across_, within_;
    /// The strokes known block by block that are only shifted or scaled and hide what lies under them where opaque.
    std::vector<std::uint32_t> hiders_;
    /// Of each row of an area, what the stroke over it hides, and the same of another stroke looked at.
    std::vector<Pixels> hiddenRows_, rowsSpared_;
    /// Where each of the painter's changed areas starts, as in `covers_`.
    std::vector<std::uint32_t> startsOf_;
    /// Areas of the painter's list of changes that reach down to the row of tiles above, and those of this row.
    std::vector<std::size_t> growing_, grown_;
    /// The frame last drawn and the size of its painter.
    std::uint64_t frame_ = 0;
    Pixels paintedSize_{0};
    Painter* painter_ = nullptr;
    Transform view_;
};

}  // namespace tapmoor
