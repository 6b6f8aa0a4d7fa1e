// What the benchmarks share: a game in a folder of its own, and a stopwatch.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

#include "drive/player.h"
#include "support/saves.h"
#include "support/scratch_folder.h"
#include "support/tour.h"

namespace tapmoor {

struct Session {
    /// Without noting sounds, the player costs no more than the game itself.
    explicit Session(Pixels window = {540, 960}, bool noteSounds = true)
        : player({.data = folder / "data", .noteSounds = noteSounds}), painter(window) {}

    ScratchFolder folder;
    HeadlessPlayer player;
    SoftwarePainter painter;

    void startRich() {
        saveEverything(player.prefs());
        player.start();
        player.frames(60);
    }
    void draw() { player.runtime().renderer().draw(painter); }
};

template <class Work>
double secondsFor(Work&& work) {
    const auto begun = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
}

}  // namespace tapmoor
