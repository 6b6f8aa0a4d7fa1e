/*
 * Sends the popup away on two timers that one tap starts together. The first hides the canvas
 * after two seconds; the second puts the animators back at rest from three seconds on. An award
 * during that time cancels both, so the new badge stays on show.
 */
#include "menus/badge_popup.h"

namespace tapmoor {
namespace {

constexpr float kCloseSeconds = 2;
constexpr float kRestSeconds = 3;
constexpr float kDoneSeconds = 3.2F;

}  // namespace

BadgePopup::BadgePopup(const References& scene, const Handlers& handlers)
    : canvasShowBadge_(scene.panel("CanvasShowBadge")),
      backgroundBadge_(scene.image("backgroundBadge")),
      textBadgeGet_(scene.label("textBadgeGet")),
      badgeShow_(scene.animator("badgeShow")),
      transformBadge_(scene.animator("transformBadge")) {
    handlers.add("clickBackgroundBadge", [this] { clickBackgroundBadge(); });
}

void BadgePopup::clickBackgroundBadge() {
    textBadgeGet_.hide();
    backgroundBadge_.hide();
    transformBadge_.play("transform");
    badgeAdded_.start();
    checkBadgeFloat_.start();
}

void BadgePopup::update(float dt) {
    // Only an award brings the backdrop back.
    if (checkBadgeFloat_.running && backgroundBadge_.enabled()) callOffFlight();

    if (badgeAdded_.expires(dt, kCloseSeconds)) canvasShowBadge_.hide();
    // The tap hid this label, so it is restored behind the hidden canvas for the next badge.
    if (!canvasShowBadge_.enabled()) textBadgeGet_.show();

    // From 3 to 3.2 seconds the rest states are played in each frame; then the reset ends the run.
    if (!checkBadgeFloat_.advance(dt) || checkBadgeFloat_.seconds < kRestSeconds) return;
    badgeShow_.play("off");
    transformBadge_.play("off");
    if (checkBadgeFloat_.seconds >= kDoneSeconds) checkBadgeFloat_.reset();
}

// A badge won during the flight of the last one would be swept away with it, unseen.
void BadgePopup::callOffFlight() {
    badgeAdded_.reset();
    checkBadgeFloat_.reset();
    textBadgeGet_.show();
    transformBadge_.play("off");
    badgeShow_.replay("badgeShow");
}

}  // namespace tapmoor
