#include "engine/scene/emitter.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace tapmoor {
namespace {

constexpr std::size_t kMostParticles = 120;

}  // namespace

Emitter::Emitter(SceneObject& object, Look look, unsigned seed)
    : ParticleSystem(object), look_(std::move(look)), dice_(seed) {}

void Emitter::cameIntoView() {
    playing_ = true;
    particles_.reserve(kMostParticles);
    if (look_.trigger == Trigger::Show) emit(look_.burst);
}

void Emitter::tickInView(float dt) {
    if (playing_ && emitting()) {
        owed_ += look_.rate * dt;
        const float count = std::floor(owed_);
        owed_ -= count;
        emit(static_cast<int>(count));
    }
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity.y += look_.gravity * dt;
        particle.position += particle.velocity * dt;
        particle.rotation += particle.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

void Emitter::emit(int count) {
    constexpr Vec2 kEitherSide{-0.5F, 0.5F};
    for (; count > 0 && particles_.size() < kMostParticles; --count) {
        const float heading = glm::radians(look_.angle + look_.spread * between(kEitherSide));
        particles_.push_back({
            .position = object().size() * Vec2{between(kEitherSide), between(kEitherSide)},
            .velocity = Vec2(std::cos(heading), std::sin(heading)) * between(look_.speed),
            .color = look_.colors[dice_() % look_.colors.size()],
            .size = between(look_.size),
            .rotation = 0,
            .spin = between(look_.spin),
            .life = between(look_.life),
        });
    }
}

float Emitter::between(Vec2 range) {
    return std::lerp(range.x, range.y, std::uniform_real_distribution<float>()(dice_));
}

}  // namespace tapmoor
