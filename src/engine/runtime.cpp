/*
 * Builds one running game out of the host's parts and drives it from creation to shutdown. The
 * members are built in the order the class declares them. The game comes last because it is handed
 * the stage, the handler table and the services, and for the same reason it is the first to be
 * destroyed.
 */
#include "engine/runtime.h"

namespace tapmoor {

Runtime::Runtime(const Host& host)
    : audio_(host.speakers.output),
      stage_(host.assets, host.speakers),
      adverts_(stage_, handlers_, host.advertShown),
      web_(host.clock),
      services_{.settings = host.settings,
                .random = host.random,
                .clock = host.clock,
                .preferences = host.preferences,
                .web = web_,
                .adverts = adverts_,
                .links = host.links,
                .timers = timers_,
                .restartScene = [this] { wantsRestart_ = true; }},
      game_(host.makeGame(stage_, handlers_, services_)) {
    stage_.bind(handlers_);
}

void Runtime::start() {
    guarded("start", [this] { game_->start(); });
}

Runtime::~Runtime() {
    audio_.stopAll();
}

void Runtime::frame(float dt) {
    web_.poll();
    // While an advert shows, only web replies still arrive: the timers, the game and the
    // animations all stand still.
    if (adverts_.showing()) {
        adverts_.update(dt);
        return;
    }
    timers_.advance(dt);
    guarded("frame", [&] { game_->update(dt); });
    stage_.animate(dt);
}

void Runtime::suspend() {
    touches_.cancelAll();
    if (!wantsRestart_) guarded("suspend", [this] { game_->suspend(); });
}

void Runtime::resume() {
    if (!wantsRestart_) guarded("resume", [this] { game_->resume(); });
}

}  // namespace tapmoor
