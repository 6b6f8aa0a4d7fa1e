// The way into a boss duel: the duels screen, and the four boss buttons on it.
#pragma once

#include "model/canvas_manager.h"
#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/random.h"

namespace tapmoor {

class BossEntry {
public:
    BossEntry(clickBox& box, CanvasManager& manager, Random& random, const References& scene, const Handlers& handlers);

private:
    void openDuels();
    /// Says whether the boss can be fought now; if not, points at what is missing.
    bool admit(Boss boss);
    void startDuel(Boss boss);
    void playStartSound();
    void fillHealthBars(Boss boss);
    void rollFirstShots();

    clickBox& box_;
    CanvasManager& manager_;
    Random& random_;
    Panel& canvasStart_;
    Panel& canvasDuels_;
    Panel& fightScreen_;
    ParticleSystem& tapParticle_;
    Animator& redTickets_;
    Animator& noChoose_;
    AudioSource& winorlose_;
    const AudioClip& duelsStart_;
    Image& robotImage_;
    EnumArray<Boss, const Sprite*> robots_;
    Slider& hpMiddleRobot_;
    Slider& hpSkirmer_;
};

}  // namespace tapmoor
