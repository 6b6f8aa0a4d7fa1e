#include "menus/skin_strips.h"

#include "model/enum_array.h"

namespace tapmoor {
namespace {

/// An arrow button moves the strip to `stop`, unless the strip is beyond `limit` already. Both are world x.
struct Arrow {
    std::string_view handler;
    std::string_view image;
    float limit;
    float stop;
};

struct StripLayout {
    std::string_view strip;
    Arrow left;
    Arrow right;
    /// The left arrow lights up from `low` down, the right one from `high` up.
    float low;
    float high;
};

// clang-format off
constexpr std::array<StripLayout, 5> kStrips{{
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

void moveTo(SceneObject& strip, float x) {
    strip.setPosition({x, strip.position().y, 0});
}

}  // namespace

SkinStrips::SkinStrips(const References& scene, const Handlers& handlers)
    : strips_(mapRows(kStrips, [&](const StripLayout& layout) {
          return Strip{scene.object(layout.strip), scene.image(layout.left.image), scene.image(layout.right.image),
                       layout.low, layout.high};
      })) {
    const Handlers manager = handlers.of("CanvasManager");
    for (const StripLayout& layout : kStrips) {
        SceneObject& strip = scene.object(layout.strip);
        manager.add(layout.left.handler, [&strip, &arrow = layout.left] {
            if (strip.position().x <= arrow.limit) moveTo(strip, arrow.stop);
        });
        manager.add(layout.right.handler, [&strip, &arrow = layout.right] {
            if (strip.position().x >= arrow.limit) moveTo(strip, arrow.stop);
        });
    }
}

void SkinStrips::updateArrows() {
    for (const Strip& strip : strips_) {
        const float x = strip.object.position().x;
        if (x > strip.low && x < strip.high) continue;
        strip.leftArrow.setEnabled(x <= strip.low);
        strip.rightArrow.setEnabled(x >= strip.high);
    }
}

}  // namespace tapmoor
