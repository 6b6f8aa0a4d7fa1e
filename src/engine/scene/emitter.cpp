#include "engine/scene/emitter.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace tapmoor {
namespace {

constexpr std::size_t kMostParticles = 120;

/// What one burst and a steady stream keep in the air at once. Room for it is made as the scene loads, so that a
/// system coming into view costs no allocation in the frame; only bursts that overlap may ask for more.
std::size_t usualMost(const Emitter::Look& look) {
    const auto stream = static_cast<std::size_t>(std::ceil(look.rate * std::max(look.life.x, look.life.y)));
    return std::min(kMostParticles, static_cast<std::size_t>(std::max(look.burst, 0)) + stream + 1);
}

}  // namespace

Emitter::Emitter(SceneObject& object, Look look, unsigned seed)
    : ParticleSystem(object), look_(std::move(look)), dice_(seed) {
    particles_.reserve(usualMost(look_));
}

void Emitter::cameIntoView() {
    playing_ = true;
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
