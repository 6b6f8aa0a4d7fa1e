// The particle system. It has dice of its own, so that what is on screen never changes the game's rolls.
#pragma once

#include <random>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "platform/effects.h"

namespace tapmoor {

class Emitter : public ParticleSystem, public Motion {
public:
    /// The Vec2 members are ranges, from x to y.
    struct Look {
        const LayeredSprite* sprite = nullptr;
        std::vector<Color> colors;
        Trigger trigger = Trigger::None;
        float rate = 0;
        int burst = 0;
        Vec2 life{1};
        Vec2 speed{0};
        Vec2 size{0};
        Vec2 spin{0};
        float angle = 0;
        float spread = 0;
        float gravity = 0;
        float endScale = 1;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size;
        float rotation;
        float spin;
        float life;
        float age = 0;
    };

    Emitter(SceneObject& object, Look look, unsigned seed);

    const Look& look() const { return look_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void play() override { playing_ = true; }
    void stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }

    void cameIntoView() override;
    void wentOutOfView() override { particles_.clear(); }
    void tickInView(float dt) override;
    void pressed() override { emit(look_.burst); }

private:
    void emit(int count);
    float between(Vec2 range);

    Look look_;
    std::minstd_rand dice_;
    std::vector<Particle> particles_;
    /// The part of a particle that the frames so far have earned.
    float owed_ = 0;
    bool playing_ = true;
};

}  // namespace tapmoor
