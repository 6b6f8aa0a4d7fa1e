/*
 * Moves each strip of cards to a fixed stop when one of its arrows is pressed, and keeps the arrow
 * images in step with where the strip stands. The numbers come from one table, and the only state
 * is the position of the scene object itself. The handlers and updateArrows() ask the same two
 * target functions, so the idle image always agrees with what a press would do.
 */
#include "menus/skin_strips.h"

#include <fmt/format.h>

#include "model/enum_array.h"

namespace tapmoor {

/// An arrow button moves the strip to `stop`, unless the strip is beyond `limit` already. Both are world x.
struct SkinStrips::Arrow {
    std::string_view handler;
    std::string_view image;
    float limit;
    float stop;
};

struct SkinStrips::Layout {
    std::string_view strip;
    Arrow left;
    Arrow right;
    /// The left arrow lights up from `low` down, the right one from `high` up.
    float low;
    float high;
};

// clang-format off
constexpr std::array<SkinStrips::Layout, SkinStrips::kStripCount> SkinStrips::kLayouts{{
    {"bokraToolbar", {"leftClickedBokra", "bokraLeft", 166.7F, 167.2F},
                     {"rightClickedBOKRA", "bokraRight", 167.2F, 166.4F}, 166.8F, 167.2F},
    {"marvixTOOLBAR", {"leftClickedMARVIX", "marvixLeft", 167.5F, 167.2F},
                      {"rightClickedMARVIX", "marvixRight", 167.0F, 166.4F}, 166.4F, 167.2F},
    {"ravikTOOLBAR", {"leftClickedRAVIK", "ravikLeft", 166.6F, 167.2F},
                     {"rightClickedRAVIK", "ravikRight", 167.2F, 166.4F}, 166.4F, 167.2F},
    {"quibiTOOLBAR", {"leftClickedQUIBI", "quibiLeft", 168.0F, 170.2F},
                     {"rightClickedQuibi", "quibiRight", 169.2F, 166.4F}, 166.0F, 167.0F},
    {"dunroTOOLBAR", {"leftClickedDUNRO", "glamkoLeft", 168.0F, 168.8F},
                     {"rightClickedDUNRO", "glamkoRight", 166.0F, 166.4F}, 166.8F, 167.0F},
}};
// clang-format on

SkinStrips::SkinStrips(const References& scene, const Handlers& handlers)
    : strips_(mapRows(kLayouts, [&](const Layout& layout) {
          const auto imagesOf = [&](const Arrow& arrow) {
              // Each arrow has a second image whose name ends in Idle, so bokraLeft goes with
              // bokraLeftIdle.
              return ArrowImages{scene.image(arrow.image), scene.image(fmt::format("{}Idle", arrow.image))};
          };
          return Strip{layout, scene.object(layout.strip), imagesOf(layout.left), imagesOf(layout.right)};
      })) {
    const Handlers manager = handlers.of("CanvasManager");
    // The handlers keep references to the elements of strips_, so this object must not be copied
    // or moved away while they are in use.
    for (const Strip& strip : strips_) {
        manager.add(strip.layout.left.handler, [&strip] { strip.moveTo(strip.leftTarget()); });
        manager.add(strip.layout.right.handler, [&strip] { strip.moveTo(strip.rightTarget()); });
    }
}

void SkinStrips::updateArrows() {
    for (const Strip& strip : strips_) {
        const float x = strip.x();
        // A target that doesn't lie on the arrow's side means the press leads nowhere. With
        // Bokra's strip at 167.2 the left target is 167.2 too, so the left idle image shows; the
        // right target is 166.4, so the right one doesn't.
        strip.left.idle.setEnabled(strip.leftTarget() <= x);
        strip.right.idle.setEnabled(strip.rightTarget() >= x);
        // Strictly between the two bounds both lights keep their last state. For Bokra the left
        // one lights at 166.8 or less and the right one at 167.2 or more.
        if (x > strip.layout.low && x < strip.layout.high) continue;
        strip.left.light.setEnabled(x <= strip.layout.low);
        strip.right.light.setEnabled(x >= strip.layout.high);
    }
}

// The left arrow raises x. Bokra's strip at 166.4 is within the limit of 166.7 and goes to 167.2,
// but at 167 it stays where it is.
float SkinStrips::Strip::leftTarget() const {
    return x() <= layout.left.limit ? layout.left.stop : x();
}

float SkinStrips::Strip::rightTarget() const {
    return x() >= layout.right.limit ? layout.right.stop : x();
}

void SkinStrips::Strip::moveTo(float target) const {
    object.setPosition({target, object.position().y, 0});
}

}  // namespace tapmoor
