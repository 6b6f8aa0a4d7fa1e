// The fixture for tests that play the real game. A logged error fails the test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/player.h"
#include "support/scratch_folder.h"

namespace tapmoor {

/// Every operation of HeadlessPlayer is at hand. References without a component are those of `clickBox`.
class GameTest : public testing::Test, protected ScratchFolder, protected HeadlessPlayer {
protected:
    using Ints = std::initializer_list<std::pair<std::string_view, int>>;
    using Floats = std::initializer_list<std::pair<std::string_view, float>>;

    GameTest();
    void TearDown() override;

    /// Starts as a player who is past the first run and the news, with these values saved, and runs two frames. A game
    /// that is running is dropped first, and its save with it.
    void startWith(Ints ints = {}, Floats floats = {});
    /// Quits, stays away that long, starts again and runs two frames.
    void restart(double secondsAway = 0);

    /// Presses, then gives the game two frames to answer.
    void tap(std::string_view handler, int times = 1);
    /// Runs frames for that long.
    void wait(float seconds, float dt = kFrameSeconds);
    /// Presses, watches the advert to its end, and runs two frames.
    void watchAdvert(std::string_view handler);

    References scene() { return {runtime().stage(), "clickBox"}; }
    bool shown(std::string_view name);
    std::string text(std::string_view name);
    /// Without the component: "shopENG".
    std::string sprite(std::string_view name);
    std::string state(std::string_view name);

    /// What a save made now holds.
    int savedInt(std::string_view key);
    float savedFloat(std::string_view key);

    /// The events since the last call. Errors are kept back for TearDown, unless takeEvents() is called instead.
    Events events();

private:
    std::vector<std::string> errors_;
};

}  // namespace tapmoor
