/*
 * Shows one advert at a time and reports through a callback how it ended. The show() call stores
 * the callback and starts the clock, update() moves it on, and end() closes the screen and
 * reports, whether time ran out or the close button was pressed.
 */
#include "engine/advert_player.h"

#include <cmath>
#include <utility>

#include "platform/log.h"

namespace tapmoor {
namespace {

constexpr float kAdvertSeconds = 5;

}  // namespace

AdvertPlayer::AdvertPlayer(Stage& stage, HandlerTable& handlers, std::function<void(std::string_view)> shown)
    : AdvertPlayer(References(stage, "Advert"), std::move(shown)) {
    Handlers(handlers, "Advert").add("close", [this] { end(AdvertResult::Skipped); });
}

AdvertPlayer::AdvertPlayer(const References& scene, std::function<void(std::string_view)> shown)
    : screen_(scene.panel("screen")),
      countdown_(scene.label("countdown")),
      progress_(scene.slider("progress")),
      shown_(std::move(shown)) {
    screen_.hide();
    progress_.setMaximum(kAdvertSeconds);
}

// A refusal is reported at once, before anything is stored, so an advert already showing keeps its
// own callback and clock.
void AdvertPlayer::show(std::string_view placement, std::function<void(AdvertResult)> done) {
    if (!isReady(placement)) {
        done(AdvertResult::Failed);
        return;
    }
    done_ = std::move(done);
    watched_ = 0;
    screen_.show();
    showTime();
    if (shown_) shown_(placement);
}

void AdvertPlayer::update(float dt) {
    watched_ += dt;
    showTime();
    nodeOf(screen_).tick(dt, true);
    if (watched_ >= kAdvertSeconds) end(AdvertResult::Finished);
}

// The first ending wins: once the screen is hidden, later calls return early. The screen is hidden
// and done_ emptied before the callback runs, so the callback may itself show another advert.
void AdvertPlayer::end(AdvertResult result) {
    if (!showing()) return;
    screen_.hide();
    nodeOf(screen_).tick(0, false);
    guarded("advert result", [done = std::exchange(done_, {}), result] { done(result); });
}

void AdvertPlayer::showTime() {
    // Rounded up, so 4.2 seconds in it still reads 1, and 0 appears only when the time is up.
    countdown_.print(static_cast<int>(std::ceil(std::max(0.0F, kAdvertSeconds - watched_))));
    progress_.setValue(watched_);
}

}  // namespace tapmoor
