// The pixel loops alone, on what the start screen moves each frame at 1316 by 2340: the light flare tumbling behind
// the box, the box squashed by a tap, the coins a tap throws, a fighter lunging in a duel, and a picture that is only
// shifted. Then all that the software renderer draws in a frame of that screen, idle and tapped, and in a frame of a
// duel.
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

/// The box as a tap squashes it: wider and lower about its centre, then back.
void ResampleASquashedBox(benchmark::State& state) {
    constexpr Pixels kBox{823, 823};
    constexpr Vec2 kPiece{96, 32};
    const Bitmap box = rasterise(ArtLayer{assetFolder() / "art" / "items" / "box.svg"}, kBox, 1);
    Bitmap target = backdrop(kArea);
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const float squash = 0.1F * std::sin(static_cast<float>(++frame % 12) / 12 * 3.14159F);
        const Transform place = Transform::shift(Vec2(kArea) / 2.0F) * Transform::scale({1 + squash, 1 - squash}) *
                                Transform::shift(-Vec2(kBox) / 2.0F);
        if (state.range(0) == 0) {
            target.draw(box, place, kWhite, target.rect());
        } else {
            // In pieces, as the changed areas of a frame are drawn.
            const Rect bounds = place.boundsOf(box.rect());
            for (float y = bounds.min.y; y < bounds.max.y; y += kPiece.y) {
                for (float x = bounds.min.x; x < bounds.max.x; x += kPiece.x) {
                    target.draw(box, place, kWhite, {{x, y}, Vec2(x, y) + kPiece});
                }
            }
        }
        benchmark::DoNotOptimize(target.row(kArea.y / 2));
    }
}
BENCHMARK(ResampleASquashedBox)->ArgName("in_pieces")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The coins that taps throw, turning as they fly: small pictures, each resampled whole every frame.
/// As large as they are drawn at 1316 by 2340, or at 540 by 960.
void ResampleFlyingCoins(benchmark::State& state) {
    const Pixels coinSize(static_cast<int>(state.range(0)));
    constexpr int kCoins = 40;
    const Bitmap coin = rasterise(ArtLayer{assetFolder() / "art" / "items" / "coin.svg"}, coinSize, 1);
    Bitmap target = backdrop(kArea);
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        ++frame;
        for (int index = 0; index < kCoins; ++index) {
            const float angle = static_cast<float>(index * 37 + frame * 5);
            const int column = index % 8;
            const int row = index / 8;
            const Vec2 at(static_cast<float>(100 + column * 140) + static_cast<float>(frame % 7) * 0.37F,
                          static_cast<float>(200 + row * 160));
            const float scale = 0.64F + static_cast<float>(index % 5) * 0.09F;
            const Transform place = Transform::shift(at) * Transform::turn(angle) * Transform::scale(Vec2(scale)) *
                                    Transform::shift(-Vec2(coinSize) / 2.0F);
            target.draw(coin, place, index % 3 == 0 ? Color(1, 1, 1, 0.6F) : kWhite, target.rect());
        }
        benchmark::DoNotOptimize(target.row(kArea.y / 2));
    }
}
BENCHMARK(ResampleFlyingCoins)->ArgName("size")->Arg(101)->Arg(41)->Unit(benchmark::kMillisecond);

/// A fighter in a duel as it lunges: turned a little about its feet, and breathing; whole, or in pieces as the changed
/// areas of a frame are drawn.
void ResampleALungingFighter(benchmark::State& state) {
    constexpr Pixels kFighter{658, 740};
    const Bitmap fighter = rasterise(ArtLayer{assetFolder() / "art" / "cast" / "marvix.svg"}, kFighter, 1);
    Bitmap target = backdrop(kArea);
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const float phase = static_cast<float>(++frame % 24) / 24;
        const Transform place = Transform::shift({kArea.x / 2.0F, kArea.y - 100.0F}) * Transform::turn(13 * phase) *
                                Transform::scale({1 - 0.015F * phase, 1 + 0.035F * phase}) *
                                Transform::shift({-kFighter.x / 2.0F, -static_cast<float>(kFighter.y)});
        if (state.range(0) == 0) {
            target.draw(fighter, place, kWhite, target.rect());
        } else {
            constexpr Vec2 kPiece{96, 64};
            const Rect bounds = place.boundsOf(fighter.rect());
            for (float y = bounds.min.y; y < bounds.max.y; y += kPiece.y) {
                for (float x = bounds.min.x; x < bounds.max.x; x += kPiece.x) {
                    target.draw(fighter, place, kWhite, {{x, y}, Vec2(x, y) + kPiece});
                }
            }
        }
        benchmark::DoNotOptimize(target.row(kArea.y / 2));
    }
    state.counters["pixels_per_second"] =
        benchmark::Counter(static_cast<double>(kFighter.x) * kFighter.y, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ResampleALungingFighter)->ArgName("in_pieces")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

/// Times drawing the frames that `next` runs, after `warming` of them, each drawn as the game would.
template <class Next>
void timeFramesDrawn(benchmark::State& state, Session& session, int warming, Next&& next) {
    for (int frame = 0; frame < warming; ++frame) {
        next();
        session.draw();
    }
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        next();
        state.ResumeTiming();
        session.draw();
    }
}

/// A frame of the idle start screen in a phone-sized window, drawn into memory as the software renderer draws it:
/// only what changed since the last frame.
void DrawAnIdleStartScreen(benchmark::State& state) {
    Session session(Pixels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    session.startRich();
    timeFramesDrawn(state, session, 60, [&] { session.player.frames(); });
}
BENCHMARK(DrawAnIdleStartScreen)
    ->Args({540, 960})
    ->Args({1316, 2340})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond);

/// A frame of the start screen while the box is tapped ten times a second, drawn into memory as the software renderer
/// draws it: the box squashing, the coins it throws, and the flare behind.
void DrawATappedStartScreen(benchmark::State& state) {
    constexpr int kFramesATap = 6;
    // Long enough for the coins in the air to be as many as they get.
    constexpr int kWarming = 120;
    Session session(Pixels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    session.startRich();
    int frame = 0;
    timeFramesDrawn(state, session, kWarming, [&] {
        session.player.press("clickBox.boxClicked", frame++ % kFramesATap == 0 ? 1 : 0);
        session.player.frames();
    });
}
BENCHMARK(DrawATappedStartScreen)
    ->Args({540, 960})
    ->Args({1316, 2340})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond);

/// A frame of a duel drawn into memory as the software renderer draws it, over the ten seconds after the fight starts
/// in which Marvix fights the middle robot, as the player cost benchmark has him do.
void DrawADuel(benchmark::State& state) {
    Session session(Pixels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    session.startRich();
    for (const char* handler : {"CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked", "clickBox.selectMarvix",
                                "CanvasManager.clickMiddleBoss"}) {
        pressWhenReady(session.player, handler);
    }
    session.player.frames(30);
    session.draw();
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        session.player.frames();
        state.ResumeTiming();
        session.draw();
    }
    if (HeadlessPlayer::visible(session.player.reference("CanvasManager.nextButton")))
        state.SkipWithError("the duel was over before the frames were");
}
BENCHMARK(DrawADuel)
    ->Args({540, 960})
    ->Args({1316, 2340})
    ->ArgNames({"w", "h"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapmoor
