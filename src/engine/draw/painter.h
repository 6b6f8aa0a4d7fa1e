// Where the scene's pictures end up: in memory, or on the GPU.
#pragma once

#include <functional>

#include "engine/draw/bitmap.h"

namespace tapmoor {

class Painter {
public:
    virtual ~Painter() = default;
    virtual Pixels size() const = 0;
    /// Fills the area, in whole pixels, with the black that lies behind everything.
    virtual void clear(const Rect& area) = 0;
    /// `place` maps the bitmap's pixels to the painter's.
    virtual void draw(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) = 0;
    /// The same, but what is hidden, which what is drawn next covers, may be left as it is.
    virtual void drawAround(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip,
                            const Hidden& /*hidden*/) {
        draw(bitmap, place, tint, clip);
    }
    /// It still holds what was last drawn on it, so that a frame need only draw what changed.
    virtual bool keepsPicture() const = 0;
    /// The most rows of an area that it draws at once; none if it draws any.
    virtual int rowsAtOnce() const { return 0; }
    /// An area, in whole pixels, is drawn between these: all of it, from the bottom up, whatever it held before.
    virtual void beginArea(const Rect& /*area*/) {}
    virtual void endArea(const Rect& /*area*/) {}

    /// The rectangles, in whole pixels and apart, that the last frame drawn changed: all that a screen shows anew.
    std::vector<Rect> changed;
    /// Set by whoever drew the last frame on it, so that the next frame is told from that one on this painter only.
    std::uint64_t lastFrame = 0;
};

/// Draws in memory, on a bitmap that keeps what is drawn on it.
class MemoryPainter : public Painter {
public:
    void clear(const Rect& area) override { drawn_.fill(area, 0xFF000000); }
    void draw(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) override {
        drawn_.draw(bitmap, place, tint, clip);
    }
    void drawAround(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip,
                    const Hidden& hidden) override {
        drawn_.draw(bitmap, place, tint, clip, hidden);
    }
    bool keepsPicture() const override { return true; }

protected:
    explicit MemoryPainter(Bitmap drawn) : drawn_(std::move(drawn)) {}

    Bitmap drawn_;
};

class SoftwarePainter : public MemoryPainter {
public:
    explicit SoftwarePainter(Pixels size) : MemoryPainter(Bitmap(size)) {}
    /// Paints straight on those pixels, such as a window's, which must outlive it.
    SoftwarePainter(Pixels size, std::uint32_t* pixels) : MemoryPainter(Bitmap::over(size, pixels)) {}

    Pixels size() const override { return drawn_.size(); }
    const Bitmap& picture() const { return drawn_; }
};

/// Draws an area at a time into a band of rows, and hands each area on as soon as it is drawn, to a screen that keeps
/// the picture itself, such as a page's canvas: a window-sized picture need not be kept twice. It draws on the band as
/// the rows of the area being drawn of a picture of its size.
class BandPainter : public MemoryPainter {
public:
    /// `hand(rows, width, area)` gets the area's rows, `width` pixels apart from the first, to change as it likes.
    using Hand = std::function<void(std::uint32_t* rows, int width, const Rect& area)>;

    BandPainter(Pixels size, int rows, Hand hand)
        : MemoryPainter(Bitmap()),
          size_(size),
          rows_(std::max(rows, 1)),
          band_(static_cast<std::size_t>(size.x) * rows_),
          hand_(std::move(hand)) {}

    Pixels size() const override { return size_; }
    int rowsAtOnce() const override { return rows_; }
    void beginArea(const Rect& area) override {
        drawn_ = Bitmap::rowsOf(size_, static_cast<int>(area.min.y), band_.data());
    }
    void endArea(const Rect& area) override { hand_(band_.data(), size_.x, area); }

private:
    Pixels size_;
    int rows_;
    std::vector<std::uint32_t> band_;
    Hand hand_;
};

}  // namespace tapmoor
