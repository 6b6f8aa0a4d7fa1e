// The pixel loops alone, on what the start screen moves each frame at 1316 by 2340: the light flare tumbling behind
// the box, and a picture that is only shifted.
#include <glm/trigonometric.hpp>

#include "engine/draw/svg.h"
#include "session.h"

namespace tapmoor {
namespace {

constexpr Pixels kFlare{1097, 1097};
constexpr Pixels kArea{1316, 1349};

Bitmap flare() {
    return rasterise(ArtLayer{assetFolder() / "art" / "fx" / "rays.svg"}, kFlare, 1);
}

Bitmap backdrop(Pixels size) {
    Bitmap backdrop(size);
    backdrop.fill(backdrop.rect(), 0xFF203048);
    return backdrop;
}

void ResampleATumblingFlare(benchmark::State& state) {
    const Bitmap rays = flare();
    Bitmap target = backdrop(kArea);
    float time = 0;
    for ([[maybe_unused]] auto iteration : state) {
        time += 1 / 60.0F;
        // Turning about its centre and tipping towards the viewer, as a picture turning in depth looks.
        const Transform place = Transform::shift(Vec2(kArea) / 2.0F) * Transform::turn(time * 40) *
                                Transform::scale({1, 0.75F + 0.25F * std::cos(time)}) * Transform::turn(time * -15) *
                                Transform::shift(-Vec2(kFlare) / 2.0F);
        target.draw(rays, place, kWhite, target.rect());
        benchmark::DoNotOptimize(target.row(kArea.y / 2));
    }
    state.counters["pixels_per_second"] =
        benchmark::Counter(static_cast<double>(kFlare.x) * kFlare.y, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ResampleATumblingFlare)->Unit(benchmark::kMillisecond);

void LayAShiftedPicture(benchmark::State& state) {
    const Bitmap rays = flare();
    Bitmap target = backdrop(kArea);
    int frame = 0;
    const Color tint = state.range(0) != 0 ? Color(1, 1, 1, 0.7F) : kWhite;
    for ([[maybe_unused]] auto iteration : state) {
        target.draw(rays, Vec2(100, 100 + (++frame % 60)), tint);
        benchmark::DoNotOptimize(target.row(kArea.y / 2));
    }
    state.counters["pixels_per_second"] =
        benchmark::Counter(static_cast<double>(kFlare.x) * kFlare.y, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LayAShiftedPicture)->ArgName("tinted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapmoor
