// Where the scene's pictures end up: in memory, or on the GPU.
#pragma once

#include "engine/draw/bitmap.h"

namespace tapmoor {

class Painter {
public:
    virtual ~Painter() = default;
    virtual Pixels size() const = 0;
    /// `place` maps the bitmap's pixels to the painter's.
    virtual void draw(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) = 0;
};

class SoftwarePainter : public Painter {
public:
    explicit SoftwarePainter(Pixels size) : picture_(size) {}

    Pixels size() const override { return picture_.size(); }
    void draw(const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip) override {
        picture_.draw(bitmap, place, tint, clip);
    }
    const Bitmap& picture() const { return picture_; }

private:
    Bitmap picture_;
};

}  // namespace tapmoor
