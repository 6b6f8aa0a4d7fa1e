// Draws the scene.
#pragma once

#include "engine/draw/painter.h"
#include "engine/draw/studio.h"
#include "engine/scene/emitter.h"
#include "engine/scene/placement.h"
#include "engine/scene/stage.h"

namespace tapmoor {

/// From the canvas to a window of that size, in which it is centred and as large as fits.
Transform canvasToWindow(Vec2 window);

class Renderer {
public:
    explicit Renderer(const Stage& stage) : stage_(stage) {}

    void draw(Painter& painter);
    Studio& studio() { return studio_; }

private:
    void drawObject(const Placement& placed);
    void drawImage(const Placement& placed, const Image& image);
    void drawTexture(const Placement& placed, const RawImage& image);
    void drawSlider(const Placement& placed, const BarSlider& slider);
    void drawField(const Placement& placed, const TextField& field);
    void drawParticles(const Placement& placed, const Emitter& emitter);
    void drawText(const Placement& placed, std::string_view text, const TextStyle& style, Vec2 box);

    /// Pixels to the object's own pixel, while it is at rest.
    float densityOf(const Placement& placed) const { return view_.xAxis.x * placed.node->restScale; }
    /// What an image fills, in its own pixels.
    Vec2 boxOf(const Placement& placed) const;
    /// Draws a bitmap made at that density, centred on the origin of `local`.
    void put(const Placement& placed, const Bitmap& bitmap, const Transform& local = {}, Color tint = kWhite);

    const Stage& stage_;
    Studio studio_;
    std::vector<Placement> placements_;
    Painter* painter_ = nullptr;
    Transform view_;
};

}  // namespace tapmoor
