// Where the scene's pictures end up: in memory, or on the GPU.
#pragma once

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

    /// The rectangles, in whole pixels and apart, that the last frame drawn changed: all that a screen shows anew.
    std::vector<Rect> changed;
    /// Set by whoever drew the last frame on it, so that the next frame is told from that one on this painter only.
    std::uint64_t lastFrame = 0;
};

class SoftwarePainter : public Painter {
public:
    explicit SoftwarePainter(Pixels size) : picture_(size) {}
    /// Paints straight on those pixels, such as a window's, which must outlive it.
    SoftwarePainter(Pixels size, std::uint32_t* pixels) : picture_(Bitmap::over(size, pixels)) {}

    Pixels size() const override { return picture_.size(); }
    void clear(const Rect& area) override { picture_.fill(area, 0xFF000000); }
    void draw(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) override {
        picture_.draw(bitmap, place, tint, clip);
    }
    void drawAround(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip,
                    const Hidden& hidden) override {
        picture_.draw(bitmap, place, tint, clip, hidden);
    }
    bool keepsPicture() const override { return true; }
    const Bitmap& picture() const { return picture_; }

private:
    Bitmap picture_;
};

}  // namespace tapmoor
